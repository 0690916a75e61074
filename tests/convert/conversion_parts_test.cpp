// SPDX-License-Identifier: GPL-3.0-or-later
// The pieces the conversions are built from: texts of frequencies, times
// and characters, and the local clock against UTC.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "convert/ascii_text.h"
#include "convert/frequency_texts.h"
#include "convert/local_time.h"
#include "convert/log_timestamp.h"
#include "convert/pc_text.h"
#include "support/well_formed_utf8.h"

namespace halverin {
namespace {

// The sweep fixes the promise the rest of the ASCII conversion rests on: a PC byte never turns
// into nothing or into another unprintable byte, so a text can't lose a place without a trace.
// Bytes that are printable ASCII already must map to themselves alone.
TEST(AsciiText, EveryPcByteHasAPrintableAsciiSpelling) {
  // The counter is an int because an unsigned char would wrap from 255 back to 0 and the loop
  // would never end.
  for (int byte = 0; byte < 256; ++byte) {
    const std::string_view spelling = AsciiForPcByte(static_cast<unsigned char>(byte));
    ASSERT_FALSE(spelling.empty()) << byte;
    for (const char c : spelling) EXPECT_TRUE(c >= 32 && c <= 126) << byte;
    if (byte >= 32 && byte <= 126) {
      EXPECT_EQ(spelling, std::string(1, static_cast<char>(byte)));
    }
  }
}

TEST(AsciiText, TheLettersLoseTheirMarksAndSignsBecomeWords) {
  // Spellings may be longer than the one byte they stand for, as with 0xE1 giving "ss" or 0xAB
  // giving "1/2", so the ASCII text can outgrow its source. Control bytes become a blank, while a
  // sign without a spelling, such as 0xA8, becomes a question mark.
  const std::pair<unsigned char, const char*> cases[] = {
      {0x82, "e"},   {0x8E, "A"}, {0x99, "O"},  {0x9A, "U"},  {0x81, "u"}, {0xE1, "ss"},
      {0xF8, "deg"}, {0xA4, "n"}, {0x91, "ae"}, {0x92, "AE"}, {0x87, "c"}, {0xAB, "1/2"},
      {0xF1, "+/-"}, {0xE6, "u"}, {0xC4, "-"},  {0xB3, "|"},  {0xC5, "+"}, {0xDB, "#"},
      {0x00, " "},   {0x09, " "}, {0x1A, " "},  {0x7F, " "},  {0xFF, " "}, {0xA8, "?"},
  };
  // The cast makes a failure print the byte as a number; streamed as it is, it would appear as a
  // raw character.
  for (const auto& [byte, spelling] : cases) EXPECT_EQ(AsciiForPcByte(byte), spelling) << int(byte);
}

TEST(AsciiText, PcTextAndUtf8TextBySameTable) {
  struct Case {
    std::string in;
    bool utf8;
    const char* out;
    bool changed;
  };
  // Some literals are cut in two after a hex escape because C++ reads as many hex digits as
  // follow: "\xE1e" would be one escape, not the byte E1 and the letter e. The tab case shows that
  // changed means a different text, not a different length.
  const Case cases[] = {
      {"Gr\x81\xE1"
       "e 20\xF8",
       false, "Grusse 20deg", true},
      {"plain, text", false, "plain, text", false},
      {"tab\there", false, "tab here", true},
      {"Gr\xC3\xBC\xC3\x9F"
       "e 20\xC2\xB0",
       true, "Grusse 20deg", true},
      {"d\xC3\xB6"
       "1abc/p",
       true, "do1abc/p", true},
      {"Logb\xC3\xBC"
       "cher/a.lgb",
       true, "Logbucher/a.lgb", true},
      {"\xE2\x82\xAC 5", true, "? 5", true},        // the euro sign: not in the PC set
      {"bad \xFF byte", true, "bad ? byte", true},  // not UTF-8
      {"K1ABC", true, "K1ABC", false},
  };
  for (const Case& c : cases) {
    const AsciiText ascii = c.utf8 ? AsciiFromUtf8(c.in) : AsciiFromPc(c.in);
    EXPECT_EQ(ascii.text, c.out) << c.in;
    EXPECT_EQ(ascii.changed, c.changed) << c.in;
  }
}

TEST(FrequencyTexts, MegahertzAsTypedIntoASpreadsheet) {
  // Digits past the hertz are rounded, half upwards: 7.0500005 MHz is 7,050,000.5 Hz and gives
  // 7,050,001, while 7.05000049 gives 7,050,000. The whole text has to be a number, so a trailing
  // blank, a sign, a comma or an exponent refuses it.
  const std::pair<const char*, std::optional<long>> cases[] = {
      {"14.195", 14'195'000},    {"7.050000", 7'050'000}, {"7.0500005", 7'050'001},
      {"7.05000049", 7'050'000}, {".5", 500'000},         {"30", 30'000'000},
      {"0.030", 30'000},         {"", std::nullopt},      {".", std::nullopt},
      {"14,195", std::nullopt},  {"1.2.3", std::nullopt}, {"-1", std::nullopt},
      {"14.195 ", std::nullopt}, {"1e6", std::nullopt},
  };
  for (const auto& [text, hertz] : cases) EXPECT_EQ(HertzFromMegahertz(text), hertz) << text;
}

TEST(FrequencyTexts, LogbookTextsAsTheDisplayWritesThem) {
  // The last digit of a log text counts 10 Hz. "14.195.00" therefore reads as 1,419,500 steps, or
  // 14,195,000 Hz, and "3000" without points as 30,000 Hz. With points, both groups must be
  // complete, which is why "14.195" is refused here although HertzFromMegahertz takes it.
  const std::pair<const char*, std::optional<long>> cases[] = {
      {"14.195.00", 14'195'000},
      {"0.100.00", 100'000},
      {".100.00", 100'000},
      {"3000", 30'000},
      {"", std::nullopt},
      {"0", std::nullopt},
      {"14.195", std::nullopt},
      {"14.195.0", std::nullopt},
      {"1234.195.00", std::nullopt},
      {"14-195-00", std::nullopt},
      {"14.1a5.00", std::nullopt},
  };
  for (const auto& [text, hertz] : cases) EXPECT_EQ(HertzFromLogText(text), hertz) << text;
}

TEST(FrequencyTexts, MegahertzWithAFixedNumberOfPlaces) {
  EXPECT_EQ(MegahertzText(14'195'000, 5), "14.19500");
  EXPECT_EQ(MegahertzText(14'195'010, 6), "14.195010");
  EXPECT_EQ(MegahertzText(30'000, 6), "0.030000");
  // Rounding to five places would carry all the way up and give 30.00000, a frequency the value
  // never reached.
  EXPECT_EQ(MegahertzText(29'999'999, 5), "29.99999");  // cut, not rounded
}

TEST(LogTimestamp, OnlyRealDatesAndTimesOfTheLoggedForm) {
  // The two leap days test both sides of the century rule: 2000 divides by 400 and has a 29
  // February, 1900 does not.
  for (const char* good : {"01-15-1995", "02-29-2000", "02-29-2024", "12-31-9999"})
    EXPECT_TRUE(ParseLogDate(good)) << good;
  for (const char* bad : {"", "1-15-1995", "13-01-2024", "00-10-2024", "02-29-1900", "04-31-2024",
                          "01/15/1995", "01-15-95", "01-15-1995 ", "ab-cd-efgh"})
    EXPECT_FALSE(ParseLogDate(bad)) << bad;
  // 15 can't be a month, so this date also proves that the month comes first.
  const CivilTime day = *ParseLogDate("01-15-1995");
  EXPECT_EQ(day.year, 1995);
  EXPECT_EQ(day.month, 1);
  EXPECT_EQ(day.day, 15);
  // ParseLogTime takes the day as well and returns both in one CivilTime. The assertion below has
  // to come before the fields are read through the optional.
  const std::optional<CivilTime> time = ParseLogTime("23:59:59", day);
  ASSERT_TRUE(time);
  // The three fields are packed into one decimal number, 23 * 10000 + 59 * 100 + 59 = 235959, so
  // one comparison checks them together.
  EXPECT_EQ(time->hour * 10000 + time->minute * 100 + time->second, 235959);
  for (const char* bad : {"24:00:00", "12:60:00", "12:00:60", "12:00", "1:00:00", "12.00.00", ""})
    EXPECT_FALSE(ParseLogTime(bad, day)) << bad;
}

TEST(PcText, EveryPrintableByteComesBackFromItsUtf8Form) {
  std::string all;
  // Byte 127 is left out along with the control bytes below 32, which leaves 223 bytes that must
  // survive the way to UTF-8 and back.
  for (int byte = 32; byte < 256; ++byte)
    if (byte != 127) all.push_back(static_cast<char>(byte));
  EXPECT_TRUE(test::WellFormedUtf8(Utf8FromPc(all)));
  const PcText back = PcFromUtf8(Utf8FromPc(all));
  EXPECT_EQ(back.text, all);
  EXPECT_FALSE(back.lossy);
}

TEST(PcText, CharactersThePcSetLacksBecomeQuestionMarks) {
  EXPECT_EQ(PcFromUtf8("Grüße").text,
            "Gr\x81\xE1"
            "e");
  // Beside characters it lacks: overlong forms, surrogates, past U+10FFFF.
  for (const char* lacking : {"€", "\xFF", "a\xC3", "\t", "\xE2\x82", "\xE0\x81\x81", "\xC1\x81",
                              "\xF0\x80\x81\x81", "\xED\xA0\x80", "\xF4\x90\x80\x80"}) {
    // The overlong forms E0 81 81, C1 81 and F0 80 81 81 would all decode to the letter A if only
    // their payload bits were read, so a lenient decoder would return "A" here with no loss
    // reported. Both the flag and the question mark are checked.
    const PcText pc = PcFromUtf8(lacking);
    EXPECT_TRUE(pc.lossy) << lacking;
    EXPECT_NE(pc.text.find('?'), std::string::npos) << lacking;
  }
}

TEST(LocalTime, ZonesTheMachineKnows) {
  // Besides zone names, the rule strings POSIX allows in TZ count as known. Their sign runs
  // against common use: "<+03>-3" is a clock three hours ahead of UTC.
  for (const char* known : {"UTC", "Europe/Berlin", ":Europe/Berlin", "America/New_York", "EST5EDT",
                            "CET-1CEST,M3.5.0,M10.5.0/3", "<+03>-3"})
    EXPECT_TRUE(KnownZone(known)) << known;
  // The second name would climb out of the zone directory to a file that does exist, so finding a
  // file is not enough. "ab1" fails as a rule because POSIX wants at least three letters in the
  // abbreviation.
  for (const char* unknown : {"Mars/Base", "Europe/../../etc/passwd", "Berlin", "+1", "ab1"})
    EXPECT_FALSE(KnownZone(unknown)) << unknown;
}

TEST(LocalTime, ZoneInForceIsPutBackAfterwards) {
  // The value is copied into a string at once because the pointer from getenv may no longer hold
  // once the environment is changed. The optional keeps an unset TZ apart from an empty one.
  const char* before = std::getenv("TZ");
  const std::optional<std::string> saved =
      before ? std::optional<std::string>(before) : std::nullopt;
  {
    // The inner block ends this object's life before TZ is read again below. Tokyo is nine hours
    // ahead, so 09:00 on the 1st is 00:00 UTC the same day: 1 * 100 + 0 = 100.
    const ZoneInForce zone(std::string("Asia/Tokyo"));
    EXPECT_EQ(ZoneName(), "Asia/Tokyo");
    const CivilTime utc = UtcFields(LocalToUtc({2024, 1, 1, 9, 0, 0}).utc);
    EXPECT_EQ(utc.day * 100 + utc.hour, 100);
  }
  const char* after = std::getenv("TZ");
  EXPECT_EQ(after ? std::optional<std::string>(after) : std::nullopt, saved);
}

// A local time with the zone it is read in, the kind of clock change expected there and the UTC it
// must give.
struct ZoneCase {
  const char* zone;
  CivilTime local;
  ClockChange change;
  CivilTime utc;
};

// Both doubtful kinds use the offset in force before the change. Berlin's skipped 02:00 is read at
// +1 and gives 01:00 UTC; the repeated 02:59:59 is read at +2, its first pass, and gives 00:59:59.
// On Lord Howe the skipped 02:15 at +10:30 falls on the day before, 15:45 UTC.
TEST(LocalTime, ClockChangesOfEveryKind) {
  const ZoneCase cases[] = {
      // A whole hour skipped and repeated.
      {"Europe/Berlin", {2024, 3, 31, 2, 0, 0}, ClockChange::Skipped, {2024, 3, 31, 1, 0, 0}},
      {"Europe/Berlin",
       {2024, 10, 27, 2, 59, 59},
       ClockChange::Repeated,
       {2024, 10, 27, 0, 59, 59}},
      {"Europe/Berlin", {2024, 10, 27, 3, 0, 0}, ClockChange::None, {2024, 10, 27, 2, 0, 0}},
      // Half an hour, on the other side of the world.
      {"Australia/Lord_Howe",
       {2024, 10, 6, 2, 15, 0},
       ClockChange::Skipped,
       {2024, 10, 5, 15, 45, 0}},
      {"Australia/Lord_Howe",
       {2024, 4, 7, 1, 45, 0},
       ClockChange::Repeated,
       {2024, 4, 6, 14, 45, 0}},
      // A zone without clock changes.
      {"UTC", {2024, 3, 31, 2, 30, 0}, ClockChange::None, {2024, 3, 31, 2, 30, 0}},
  };
  for (const ZoneCase& c : cases) {
    // The zone is set anew for each case and must stay alive through LocalToUtc, which reads the
    // local time by it.
    const ZoneInForce zone{std::string(c.zone)};
    const UtcInstant instant = LocalToUtc(c.local);
    const CivilTime utc = UtcFields(instant.utc);
    // Despite the name this is no count of seconds but the fields written one after another, such
    // as 20240331010000. That exceeds 32 bits, hence the LL on the first factor, which widens the
    // whole chain.
    const auto seconds = [](const CivilTime& t) {
      return ((((t.year * 100LL + t.month) * 100 + t.day) * 100 + t.hour) * 100 + t.minute) * 100 +
             t.second;
    };
    EXPECT_EQ(instant.change, c.change) << c.zone << " " << seconds(c.local);
    EXPECT_EQ(seconds(utc), seconds(c.utc)) << c.zone << " " << seconds(c.local);
  }
}

}  // namespace
}  // namespace halverin
