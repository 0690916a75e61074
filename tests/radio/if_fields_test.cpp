// SPDX-License-Identifier: GPL-3.0-or-later
#include "radio/if_fields.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/scenario.h"

namespace halverin {
namespace {

using test::IfAnswer;
using test::IfParts;

std::string WithoutSemicolon(const IfParts& parts) {
  std::string a = IfAnswer(parts);
  a.pop_back();
  return a;
}

// The fields the display, the tone, the memory write and the transmit key
// read, on answers of the radio's length and one longer.
TEST(IfReading, FieldsFromTheStartAndFromTheEnd) {
  struct Case {
    const char* name;
    std::string answer;
    std::string frequency_digits, channel_number, tone, switch_txrx, tone_number, txrx;
    bool empty_channel, empty_channel_for_tone;
  };
  const std::vector<Case> cases{
      {"memory channel with a tone",
       WithoutSemicolon(
           {.channel = "14", .txrx = '1', .function = '2', .tone_on = '1', .tone = "12"}),
       "1425000", "14", "1", "1", "12", "1", false, false},
      {"nothing stored",
       WithoutSemicolon({.frequency = "00000000000", .function = '2', .tone_on = '1'}), "0000000",
       "00", "1", "0", "08", "0", true, true},
      // The row's test ends at the hundreds of hertz, the tone's at the tens.
      {"500 Hz", WithoutSemicolon({.frequency = "00000000500"}), "0000050", "00", "0", "0", "08",
       "0", true, false},
      {"50 Hz", WithoutSemicolon({.frequency = "00000000050"}), "0000005", "00", "0", "0", "08",
       "0", true, true},
      {"10 kHz", WithoutSemicolon({.frequency = "00000010000"}), "0001000", "00", "0", "0", "08",
       "0", false, false},
      // One character more: what is read from the start shifts by one, what
      // is read from the end stays.
      {"one longer",
       WithoutSemicolon({.fill14 = "000000",
                         .channel = "37",
                         .txrx = '1',
                         .split = '1',
                         .tone_on = '0',
                         .tone = "21"}),
       "1425000", "03", "1", "7", "21", "1", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const IfReading f = ReadIf(c.answer);
    EXPECT_EQ(f.frequency_digits, c.frequency_digits);
    EXPECT_EQ(f.channel_number, c.channel_number);
    EXPECT_EQ(f.tone, c.tone);
    EXPECT_EQ(f.switch_txrx, c.switch_txrx);
    EXPECT_EQ(f.tone_number, c.tone_number);
    EXPECT_EQ(f.txrx, c.txrx);
    EXPECT_EQ(f.empty_channel, c.empty_channel);
    EXPECT_EQ(f.empty_channel_for_tone, c.empty_channel_for_tone);
  }
}

}  // namespace
}  // namespace halverin
