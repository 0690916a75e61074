// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "cli/options.h"
#include "platform/listen_address.h"

namespace halverin {
namespace {

TEST(RigctldOption, AbsentMeansNothingListens) {
  EXPECT_FALSE(ParseOptions({}).options.rigctld);
  EXPECT_FALSE(ParseOptions({"--simulate"}).options.rigctld);
}

TEST(RigctldOption, AloneItListensOnTheLoopbackAtTheUsualPort) {
  // The word after --rigctld may be its value, but here it is another option: it must be left for
  // the parser to read, and the default address used.
  const ParsedOptions parsed = ParseOptions({"--rigctld", "--simulate"});
  ASSERT_EQ(parsed.error, "");
  EXPECT_EQ(parsed.options.rigctld, (ListenAddress{"127.0.0.1", 4532}));
  EXPECT_TRUE(parsed.options.simulate);
  EXPECT_EQ(ParseOptions({"--rigctld"}).options.rigctld, (ListenAddress{"127.0.0.1", 4532}));
}

TEST(RigctldOption, APortAloneStaysOnTheLoopback) {
  EXPECT_EQ(ParseOptions({"--rigctld", "4600"}).options.rigctld,
            (ListenAddress{"127.0.0.1", 4600}));
  // The value may be joined with an equals sign or stand as the next word; both forms must give
  // the same kind of result.
  EXPECT_EQ(ParseOptions({"--rigctld=4601"}).options.rigctld, (ListenAddress{"127.0.0.1", 4601}));
}

TEST(RigctldOption, AnotherAddressMustBeGivenOutright) {
  EXPECT_EQ(ParseOptions({"--rigctld", "0.0.0.0:4532"}).options.rigctld,
            (ListenAddress{"0.0.0.0", 4532}));
  EXPECT_EQ(ParseOptions({"--rigctld=192.168.1.5:4534"}).options.rigctld,
            (ListenAddress{"192.168.1.5", 4534}));
}

TEST(RigctldOption, BadValuesAreRefused) {
  // The values lie just outside the range (0 and 65536), overflow a 32-bit number, lack one part
  // of the address, or use a host name where only dotted IPv4 is taken.
  for (const char* value : {"0", "65536", "45x", "", ":4532", "localhost:4532", "1.2.3:4532",
                            "1.2.3.4:", "1.2.3.4:0", "-1", "99999999999"}) {
    // The equals sign ties even "" and "-1" to the option as its value. ParseListenAddress must
    // refuse the same values when called directly.
    EXPECT_NE(ParseOptions({std::string("--rigctld=") + value}).error, "") << value;
    EXPECT_FALSE(ParseListenAddress(value)) << value;
  }
}

// The error names the part that is wrong: a bad port is no address's fault.
TEST(RigctldOption, TheRefusalNamesThePartThatIsWrong) {
  const struct {
    std::string value;
    std::string error;
  } cases[] = {
      {"99999", "--rigctld wants a port number from 1 to 65535, not \"99999\""},
      {"1.2.3.4:0", "--rigctld wants a port number from 1 to 65535, not \"0\""},
      {"1.2.3.4:", "--rigctld wants a port number from 1 to 65535, not \"\""},
      {"localhost:4532",
       "--rigctld wants a dotted IPv4 address before the port, such as 127.0.0.1, not "
       "\"localhost\""},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseOptions({"--rigctld=" + c.value}).error, c.error);
}

TEST(RigctldOption, UsageNamesItAndWarns) {
  const std::string usage = UsageText();
  EXPECT_NE(usage.find("--rigctld [ADDR:]PORT"), std::string::npos);
  // The usage text must keep this warning, since the option opens a port that others may connect
  // to.
  EXPECT_NE(usage.find("no authentication"), std::string::npos);
}

}  // namespace
}  // namespace halverin
