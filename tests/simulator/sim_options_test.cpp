// SPDX-License-Identifier: GPL-3.0-or-later
#include "simulator/sim_options.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace halverin::sim {
namespace {

using std::chrono::milliseconds;

// Hands ParseSimOptions the command line as a list of words and checks the SimOptions it returns,
// or the std::invalid_argument it throws for input it cannot use. Reply delays are given in
// milliseconds and the operator interval in seconds, but both are stored as milliseconds. The
// tests cover the defaults, the exact limits, all options together and a table of bad input.
TEST(SimOptions, NoOptionsPlayTheRadioAtOnceAndQuietly) {
  const SimOptions options = ParseSimOptions({});
  EXPECT_FALSE(options.pace);
  EXPECT_EQ(options.reply_delay, milliseconds(0));
  EXPECT_FALSE(options.operator_interval.has_value());
  EXPECT_EQ(options.log_path, "");
  EXPECT_EQ(options.model_code, "010");
  EXPECT_FALSE(options.help);
  EXPECT_FALSE(options.version);
}

TEST(SimOptions, TheLimitsThemselvesAreTakenAndNamedWhenPassed) {
  EXPECT_EQ(ParseSimOptions({"--reply-delay", "60000"}).reply_delay, milliseconds(60000));
  // Seconds become milliseconds, 3600 * 1000. Comparing the optional directly also fails cleanly
  // if no interval was set.
  EXPECT_EQ(ParseSimOptions({"--operator", "3600"}).operator_interval, milliseconds(3'600'000));
  EXPECT_EQ(ParseSimOptions({"--operator", "0.05"}).operator_interval, milliseconds(50));
  // EXPECT_THROW would check the exception's type only; catching it by hand lets the test compare
  // the message, which names the option, both limits and the rejected text.
  try {
    ParseSimOptions({"--operator", "0.01"});
    FAIL() << "took 0.01";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "--operator wants a number from 0.05 to 3600, not \"0.01\"");
  }
}

// "--help" stands in the middle on purpose: the options after it must still be read.
TEST(SimOptions, EveryOptionIsTaken) {
  const SimOptions options =
      ParseSimOptions({"--pace", "--reply-delay", "40", "--operator", "2.5", "--log", "/tmp/x.log",
                       "--model-code", "009", "--help", "--stats", "/tmp/x.stats", "--no-passband",
                       "--no-memory-read", "--version"});
  EXPECT_TRUE(options.pace);
  EXPECT_EQ(options.reply_delay, milliseconds(40));
  EXPECT_EQ(options.operator_interval, milliseconds(2500));
  EXPECT_EQ(options.log_path, "/tmp/x.log");
  EXPECT_EQ(options.stats_path, "/tmp/x.stats");
  // Kept as text, so the leading zeros survive.
  EXPECT_EQ(options.model_code, "009");
  EXPECT_TRUE(options.no_passband);
  EXPECT_TRUE(options.no_memory_read);
  EXPECT_TRUE(options.help);
  EXPECT_TRUE(options.version);
  EXPECT_TRUE(ParseSimOptions({"-h"}).help);
}

// Each case is a whole argument list, so that an option with its value missing can be written as a
// list of one word.
class BadOptions : public testing::TestWithParam<std::vector<std::string>> {};

TEST_P(BadOptions, AreRefusedWithAMessage) {
  EXPECT_THROW(ParseSimOptions(GetParam()), std::invalid_argument);
}

// 60001 and 3601 lie just past the limits. 9e15 milliseconds fits a 64-bit count but is 9e21
// nanoseconds, beyond the 9.2e18 such a count can hold. "nan" compares false with both limits, so
// a test for too small or too large alone would let it through. A model code needs three digits.
INSTANTIATE_TEST_SUITE_P(Cases, BadOptions,
                         testing::Values(std::vector<std::string>{"--reply-delay"},
                                         std::vector<std::string>{"--reply-delay", "-3"},
                                         std::vector<std::string>{"--reply-delay", "10ms"},
                                         std::vector<std::string>{"--operator", "x"},
                                         std::vector<std::string>{"--operator", "0"},
                                         // Large enough to overflow the clock: the loop would spin.
                                         std::vector<std::string>{"--reply-delay", "1e300"},
                                         std::vector<std::string>{"--reply-delay", "9e15"},
                                         std::vector<std::string>{"--reply-delay", "60001"},
                                         std::vector<std::string>{"--reply-delay", "inf"},
                                         std::vector<std::string>{"--operator", "1e300"},
                                         std::vector<std::string>{"--operator", "3601"},
                                         std::vector<std::string>{"--operator", "nan"},
                                         std::vector<std::string>{"--model-code", "10"},
                                         std::vector<std::string>{"--model-code", "0a9"},
                                         std::vector<std::string>{"--log"},
                                         std::vector<std::string>{"--stats"},
                                         std::vector<std::string>{"--frob"}));

}  // namespace
}  // namespace halverin::sim
