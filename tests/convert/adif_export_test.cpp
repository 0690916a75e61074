// SPDX-License-Identifier: GPL-3.0-or-later
#include "convert/adif_export.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "convert/local_time.h"

namespace halverin {
namespace {

// Feeds short comma-separated logbooks to ExportAdif and compares the text and the report that
// come back. Table cases go through Export, which puts a time zone in force, runs the conversion
// and cuts what follows the header into single records. AdifRecords holds lines that convert
// without a problem, AdifClockChanges those that are reported but are no problem, and AdifProblems
// those that are one. Tests of the header text and of the ADX form call ExportAdif directly,
// because Export can split only the ADI form. The time of creation is passed in as this constant,
// so the header does not depend on the day the tests run.
constexpr std::time_t kNewYear2026 = 1'767'225'600;  // 2026-01-01 00:00:00 UTC

// What the tests look at once the header is cut away: the body split into records, next to the
// report the converter gave for the same run.
struct Exported {
  std::vector<std::string> records;  // each without its " <EOR>"
  // messages and problems are separate things: a clock change or a respelling in ASCII adds a
  // message and leaves problems false, so a test that cares has to check both.
  ConversionReport report;
};

// Runs one logbook through the ADI form and takes the result apart. It returns a value, and
// gtest's ASSERT macros work only in functions returning void, so failures here are EXPECTs and
// the loop needs its own way out.
Exported Export(const std::string& logbook, const std::optional<std::string>& zone,
                const AdifOptions& options = {}) {
  // ExportAdif takes no zone argument; the zone reaches it through this object. It has to be a
  // named variable made before the export, as a temporary would be gone again before the
  // conversion ran.
  const ZoneInForce in_force(zone);
  AdifExport adif = ExportAdif(logbook, options, kNewYear2026);
  Exported out{{}, adif.report};
  // Records start after the header's end mark. Its six characters, line end included, are the 6
  // added below.
  const std::size_t body = adif.text.find("<EOH>\n");
  EXPECT_NE(body, std::string::npos);
  // Each pass takes one record and moves behind its end mark, so the loop ends exactly when the
  // text does. Anything left over after the last mark makes another pass, finds no mark and fails
  // the test. An empty body gives no records.
  for (std::size_t at = body + 6; at < adif.text.size();) {
    // The mark is searched with its leading blank and its line end, seven characters in all, which
    // is the 7 added to step over it. The blank belongs to the mark, so the expected records in
    // the tables end without one.
    const std::size_t end = adif.text.find(" <EOR>\n", at);
    EXPECT_NE(end, std::string::npos) << adif.text;
    // The expectation above only records the failure and goes on. Without this break, end + 7
    // would wrap round to a small number and the loop would start again near the top of the text.
    if (end == std::string::npos) break;
    out.records.push_back(adif.text.substr(at, end - at));
    at = end + 7;
  }
  return out;
}

// An empty logbook still gives a complete header, and nothing after it. The whole text is
// compared, so a change in the order of the header fields or in a line end shows here.
TEST(AdifExport, HeaderNamesTheVersionTheProgramAndWhenItWasMade) {
  const AdifExport adif = ExportAdif("", {}, kNewYear2026);
  // The number in each tag counts the characters of its value: 5 for 3.1.4, 15 for "20260101
  // 000000". The version's length is worked out from the macro, less one for the terminating zero
  // that sizeof includes, so a new version number needs no edit here.
  EXPECT_EQ(adif.text,
            "ADIF export of logbook.lgb by HALVERIN\n"
            "<ADIF_VER:5>3.1.4\n"
            "<PROGRAMID:8>HALVERIN\n"
            "<PROGRAMVERSION:" +
                std::to_string(sizeof(HALVERIN_VERSION) - 1) +
                ">" HALVERIN_VERSION
                "\n"
                "<CREATED_TIMESTAMP:15>20260101 000000\n"
                "<EOH>\n");
}

// One logbook line and the one record it must become. The line carries no line end, as the test
// adds it.
struct RecordCase {
  // Shown by gtest when the case fails; it plays no part in the conversion.
  const char* what;
  const char* line;
  // The zone the logbook's clock was kept in, as a zone name or as a POSIX rule. Dates and times
  // in the record are always UTC, so this decides how far they move.
  const char* zone;
  const char* record;
};

// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of the type.
// Without it a failing case would be printed as the raw bytes of its pointers.
void PrintTo(const RecordCase& c, std::ostream* os) { *os << c.what; }

class AdifRecords : public testing::TestWithParam<RecordCase> {};

// The whole record is compared, not parts of it. That pins the order of the fields and each
// length, and also that an empty report or empty notes leave no tag behind.
TEST_P(AdifRecords, OneLineGivesThisRecord) {
  const RecordCase& c = GetParam();
  const Exported out = Export(std::string(c.line) + "\r\n", std::string(c.zone));
  // Fatal, unlike the checks after it: with no record, reading the first element would be
  // undefined.
  ASSERT_EQ(out.records.size(), 1u);
  EXPECT_EQ(out.records[0], c.record);
  EXPECT_FALSE(out.report.problems) << out.report.summary;
}

// The six modes a line can name here. USB and LSB become SSB with the sideband as SUBMODE, FSK
// becomes RTTY, and CW, FM and AM stay. The frequency is written as MHz, kHz and tens of hertz, so
// " 3.700.00" loses its blank and second point and comes out as 3.70000, seven characters. The CW
// case also has a call in small letters, which goes out in capitals, and a leap day.
INSTANTIATE_TEST_SUITE_P(
    Modes, AdifRecords,
    testing::Values(RecordCase{"usb",
                               "N0CALL, 14.195.00,USB,01-15-1995,14:30:05,59,first contact on 20 m",
                               "UTC",
                               "<CALL:6>N0CALL <QSO_DATE:8>19950115 <TIME_ON:6>143005 <BAND:3>20m "
                               "<FREQ:8>14.19500 <MODE:3>SSB <SUBMODE:3>USB <RST_SENT:2>59 "
                               "<COMMENT:21>first contact on 20 m"},
                    RecordCase{"lsb", "G4ABC,  3.700.00,LSB,01-15-1995,23:59:59,57,", "UTC",
                               "<CALL:5>G4ABC <QSO_DATE:8>19950115 <TIME_ON:6>235959 <BAND:3>80m "
                               "<FREQ:7>3.70000 <MODE:3>SSB <SUBMODE:3>LSB <RST_SENT:2>57"},
                    RecordCase{"cw", "ja1xyz,  7.030.10,CW,02-29-2024,00:00:00,599,", "UTC",
                               "<CALL:6>JA1XYZ <QSO_DATE:8>20240229 <TIME_ON:6>000000 <BAND:3>40m "
                               "<FREQ:7>7.03010 <MODE:2>CW <RST_SENT:3>599"},
                    RecordCase{"fm", "W1AW, 29.600.00,FM,07-04-2001,12:00:00,59,simplex", "UTC",
                               "<CALL:4>W1AW <QSO_DATE:8>20010704 <TIME_ON:6>120000 <BAND:3>10m "
                               "<FREQ:8>29.60000 <MODE:2>FM <RST_SENT:2>59 <COMMENT:7>simplex"},
                    RecordCase{"am", "VE3XX,  1.885.00,AM,12-31-1999,18:00:00,5/9,", "UTC",
                               "<CALL:5>VE3XX <QSO_DATE:8>19991231 <TIME_ON:6>180000 <BAND:4>160m "
                               "<FREQ:7>1.88500 <MODE:2>AM <RST_SENT:3>5/9"},
                    RecordCase{"fsk is rtty", "OH2BH, 14.080.00,FSK,06-01-2010,08:15:00,599,",
                               "UTC",
                               "<CALL:5>OH2BH <QSO_DATE:8>20100601 <TIME_ON:6>081500 <BAND:3>20m "
                               "<FREQ:8>14.08000 <MODE:4>RTTY <RST_SENT:3>599"}));

// Modes typed into the logbook by hand: SSB with no sideband known, ADIF's
// own RTTY, and the reverse modes as the radio's display names them.
INSTANTIATE_TEST_SUITE_P(
    HandTypedModes, AdifRecords,
    testing::Values(RecordCase{"ssb without a sideband", "K1A, 14.195.00,SSB,01-01-2000,00:00:00,,",
                               "UTC",
                               "<CALL:3>K1A <QSO_DATE:8>20000101 <TIME_ON:6>000000 <BAND:3>20m "
                               "<FREQ:8>14.19500 <MODE:3>SSB"},
                    RecordCase{"ssb in lower case", "K1A, 14.195.00,ssb,01-01-2000,00:00:00,,",
                               "UTC",
                               "<CALL:3>K1A <QSO_DATE:8>20000101 <TIME_ON:6>000000 <BAND:3>20m "
                               "<FREQ:8>14.19500 <MODE:3>SSB"},
                    RecordCase{"rtty", "K1A, 14.080.00,RTTY,01-01-2000,00:00:00,,", "UTC",
                               "<CALL:3>K1A <QSO_DATE:8>20000101 <TIME_ON:6>000000 <BAND:3>20m "
                               "<FREQ:8>14.08000 <MODE:4>RTTY"},
                    RecordCase{"cw-r is cw", "K1A, 14.030.00,CW-R,01-01-2000,00:00:00,,", "UTC",
                               "<CALL:3>K1A <QSO_DATE:8>20000101 <TIME_ON:6>000000 <BAND:3>20m "
                               "<FREQ:8>14.03000 <MODE:2>CW"},
                    RecordCase{"fsk-r is rtty", "K1A, 14.080.00,FSK-R,01-01-2000,00:00:00,,", "UTC",
                               "<CALL:3>K1A <QSO_DATE:8>20000101 <TIME_ON:6>000000 <BAND:3>20m "
                               "<FREQ:8>14.08000 <MODE:4>RTTY"}));

// Both edges belong to the band: 14.000.00 and 14.350.00 are still 20m, while the OutOfBand cases
// put 14.350.01, ten hertz higher, in no band. The last case has nothing but blanks before its
// first point; the MHz are then zero and FREQ gets a leading 0, as in 0.47200.
INSTANTIATE_TEST_SUITE_P(
    BandEdges, AdifRecords,
    testing::Values(RecordCase{"20 m lower edge", "K1A, 14.000.00,CW,01-01-2000,00:00:00,,", "UTC",
                               "<CALL:3>K1A <QSO_DATE:8>20000101 <TIME_ON:6>000000 <BAND:3>20m "
                               "<FREQ:8>14.00000 <MODE:2>CW"},
                    RecordCase{"20 m upper edge", "K1A, 14.350.00,CW,01-01-2000,00:00:00,,", "UTC",
                               "<CALL:3>K1A <QSO_DATE:8>20000101 <TIME_ON:6>000000 <BAND:3>20m "
                               "<FREQ:8>14.35000 <MODE:2>CW"},
                    RecordCase{"10 m upper edge", "K1A, 29.700.00,CW,01-01-2000,00:00:00,,", "UTC",
                               "<CALL:3>K1A <QSO_DATE:8>20000101 <TIME_ON:6>000000 <BAND:3>10m "
                               "<FREQ:8>29.70000 <MODE:2>CW"},
                    RecordCase{"30 m upper edge", "K1A, 10.150.00,CW,01-01-2000,00:00:00,,", "UTC",
                               "<CALL:3>K1A <QSO_DATE:8>20000101 <TIME_ON:6>000000 <BAND:3>30m "
                               "<FREQ:8>10.15000 <MODE:2>CW"},
                    RecordCase{"160 m lower edge", "K1A,  1.800.00,CW,01-01-2000,00:00:00,,", "UTC",
                               "<CALL:3>K1A <QSO_DATE:8>20000101 <TIME_ON:6>000000 <BAND:4>160m "
                               "<FREQ:7>1.80000 <MODE:2>CW"},
                    RecordCase{"below 1 MHz", "K1A,   .472.00,CW,01-01-2000,00:00:00,,", "UTC",
                               "<CALL:3>K1A <QSO_DATE:8>20000101 <TIME_ON:6>000000 <BAND:4>630m "
                               "<FREQ:7>0.47200 <MODE:2>CW"}));

// Byte 129 is u with diaeresis, 154 its capital, 225 sharp s, 196 a box line,
// 248 the degree sign: all spelled in ASCII.
INSTANTIATE_TEST_SUITE_P(
    PcCharacters, AdifRecords,
    testing::Values(RecordCase{"notes",
                               "DL1ABC, 14.195.00,USB,01-15-1995,14:30:05,59,Gr\x81\xE1"
                               "e \xC4 20\xF8",
                               "UTC",
                               "<CALL:6>DL1ABC <QSO_DATE:8>19950115 <TIME_ON:6>143005 <BAND:3>20m "
                               "<FREQ:8>14.19500 <MODE:3>SSB <SUBMODE:3>USB <RST_SENT:2>59 "
                               "<COMMENT:14>Grusse - 20deg"},
                    RecordCase{"call and report",
                               "D\x9A"
                               "1X, 14.195.00,USB,01-15-1995,14:30:05,5\xF8,",
                               "UTC",
                               "<CALL:4>DU1X <QSO_DATE:8>19950115 <TIME_ON:6>143005 <BAND:3>20m "
                               "<FREQ:8>14.19500 <MODE:3>SSB <SUBMODE:3>USB <RST_SENT:4>5deg"}));

// Berlin's clocks went forward at 02:00 on 31 March 2024 and back at 03:00
// on 27 October 2024.
INSTANTIATE_TEST_SUITE_P(
    TimeZones, AdifRecords,
    testing::Values(RecordCase{"Berlin winter", "K1A, 14.000.00,CW,01-15-2024,12:00:00,,",
                               "Europe/Berlin",
                               "<CALL:3>K1A <QSO_DATE:8>20240115 <TIME_ON:6>110000 <BAND:3>20m "
                               "<FREQ:8>14.00000 <MODE:2>CW"},
                    RecordCase{"Berlin summer, before midnight UTC",
                               "K1A, 14.000.00,CW,07-01-2024,01:30:00,,", "Europe/Berlin",
                               "<CALL:3>K1A <QSO_DATE:8>20240630 <TIME_ON:6>233000 <BAND:3>20m "
                               "<FREQ:8>14.00000 <MODE:2>CW"},
                    RecordCase{"Berlin, just before the jump",
                               "K1A, 14.000.00,CW,03-31-2024,01:59:59,,", "Europe/Berlin",
                               "<CALL:3>K1A <QSO_DATE:8>20240331 <TIME_ON:6>005959 <BAND:3>20m "
                               "<FREQ:8>14.00000 <MODE:2>CW"},
                    RecordCase{"Berlin, just after the jump",
                               "K1A, 14.000.00,CW,03-31-2024,03:00:00,,", "Europe/Berlin",
                               "<CALL:3>K1A <QSO_DATE:8>20240331 <TIME_ON:6>010000 <BAND:3>20m "
                               "<FREQ:8>14.00000 <MODE:2>CW"},
                    RecordCase{"the same clock kept on UTC",
                               "K1A, 14.000.00,CW,03-31-2024,02:30:00,,", "UTC",
                               "<CALL:3>K1A <QSO_DATE:8>20240331 <TIME_ON:6>023000 <BAND:3>20m "
                               "<FREQ:8>14.00000 <MODE:2>CW"},
                    RecordCase{"New York, west of UTC", "K1A, 14.000.00,CW,12-31-2023,20:00:00,,",
                               "America/New_York",
                               "<CALL:3>K1A <QSO_DATE:8>20240101 <TIME_ON:6>010000 <BAND:3>20m "
                               "<FREQ:8>14.00000 <MODE:2>CW"},
                    RecordCase{"a POSIX rule", "K1A, 14.000.00,CW,07-01-2024,12:00:00,,",
                               "CET-1CEST,M3.5.0,M10.5.0/3",
                               "<CALL:3>K1A <QSO_DATE:8>20240701 <TIME_ON:6>100000 <BAND:3>20m "
                               "<FREQ:8>14.00000 <MODE:2>CW"}));

// A line whose local time has no single UTC time. There is no zone member because the test puts
// Europe/Berlin in force for all of them.
struct ClockChangeCase {
  const char* line;
  const char* record;
  const char* message;
};

// There is no separate description in this type, so the logbook line itself names the case in
// gtest's output.
void PrintTo(const ClockChangeCase& c, std::ostream* os) { *os << c.line; }

class AdifClockChanges : public testing::TestWithParam<ClockChangeCase> {};

// The choice made for such a time is told to the user in a message and counted in the summary, but
// the record is complete and problems stays false.
TEST_P(AdifClockChanges, TakenTheStandardWayAndCountedButNoProblem) {
  const ClockChangeCase& c = GetParam();
  const Exported out = Export(std::string(c.line) + "\r\n", "Europe/Berlin");
  ASSERT_EQ(out.records.size(), 1u);
  EXPECT_EQ(out.records[0], c.record);
  // Comparing the whole vector also proves that no second message was given for the line.
  EXPECT_EQ(out.report.messages, std::vector<std::string>{c.message});
  EXPECT_FALSE(out.report.problems);
  EXPECT_NE(out.report.summary.find("local times at a clock change: 1"), std::string::npos)
      << out.report.summary;
}

// Both times are reckoned with the offset in force before the change. On 31 March that is winter
// time, one hour ahead of UTC, so 02:30 becomes 01:30 UTC although no clock in Berlin showed it.
// On 27 October it is summer time, two hours ahead, so 02:30 becomes 00:30 UTC; the second 02:30
// of that night, an hour later, is not the one chosen.
INSTANTIATE_TEST_SUITE_P(
    Berlin, AdifClockChanges,
    testing::Values(
        ClockChangeCase{"K1A, 14.000.00,CW,03-31-2024,02:30:00,,",
                        "<CALL:3>K1A <QSO_DATE:8>20240331 <TIME_ON:6>013000 <BAND:3>20m "
                        "<FREQ:8>14.00000 <MODE:2>CW",
                        "logbook.lgb:1: 03-31-2024 02:30:00 does not exist in Europe/Berlin (the "
                        "clock jumped over it); taken as 01:30:00 UTC"},
        ClockChangeCase{"K1A, 14.000.00,CW,10-27-2024,02:30:00,,",
                        "<CALL:3>K1A <QSO_DATE:8>20241027 <TIME_ON:6>003000 <BAND:3>20m "
                        "<FREQ:8>14.00000 <MODE:2>CW",
                        "logbook.lgb:1: 10-27-2024 02:30:00 occurs twice in Europe/Berlin (the "
                        "clock was set back); the first, 00:30:00 UTC, is taken"}));

// A line with something wrong in it, what can still be exported of it and the one message it must
// give.
struct ProblemCase {
  const char* what;
  const char* line;
  const char* zone;
  const char* record;  // empty: not exported
  // The full text, starting with the logbook's name and line number. Several complaints about one
  // line are joined by semicolons into this single message.
  const char* message;
};

void PrintTo(const ProblemCase& c, std::ostream* os) { *os << c.what; }

class AdifProblems : public testing::TestWithParam<ProblemCase> {};

TEST_P(AdifProblems, ExportedWithTheGoodFieldsAndListedWithItsLine) {
  const ProblemCase& c = GetParam();
  const Exported out =
      Export(std::string("K1A, 14.000.00,CW,01-01-2000,00:00:00,,\r\n") + c.line + "\r\n",
             std::string(c.zone));
  // The good first line always gives a record, so one record means that the bad line was left out
  // and two that it was exported.
  ASSERT_EQ(out.records.size(), std::string(c.record).empty() ? 1u : 2u);
  // Only an exported line has a second record to compare. For the others the count above has
  // already settled the matter.
  if (out.records.size() == 2) {
    EXPECT_EQ(out.records[1], c.record);
  }
  EXPECT_EQ(out.report.messages, std::vector<std::string>{c.message});
  EXPECT_TRUE(out.report.problems);
  // The summary counts lines, not complaints: a line whose message joins several of them still
  // counts as 1.
  EXPECT_NE(out.report.summary.find("with problems: 1"), std::string::npos) << out.report.summary;
}

// Shows which fields fall together. Without a readable frequency BAND goes too, as it is derived
// from it, and without a date the time is dropped as well. A bad time is different: on a UTC clock
// the logged date is the UTC date and stays, but in Berlin 00:30 on the 15th is still the 14th in
// UTC, so the date cannot be known and is left out. A surplus comma splits the notes, and the
// pieces are joined again with it, giving "one,two".
INSTANTIATE_TEST_SUITE_P(
    BadInput, AdifProblems,
    testing::Values(
        ProblemCase{"empty frequency", "K1ABC,,CW,01-15-2024,12:00:00,599,hi", "UTC",
                    "<CALL:5>K1ABC <QSO_DATE:8>20240115 <TIME_ON:6>120000 <MODE:2>CW "
                    "<RST_SENT:3>599 <COMMENT:2>hi",
                    "logbook.lgb:2: no frequency"},
        ProblemCase{"frequency in another form", "K1ABC,14.195,CW,01-15-2024,12:00:00,,", "UTC",
                    "<CALL:5>K1ABC <QSO_DATE:8>20240115 <TIME_ON:6>120000 <MODE:2>CW",
                    "logbook.lgb:2: frequency \"14.195\" does not parse"},
        ProblemCase{"date in another order", "K1ABC, 14.195.00,CW,2024-01-15,12:00:00,,", "UTC",
                    "<CALL:5>K1ABC <BAND:3>20m <FREQ:8>14.19500 <MODE:2>CW",
                    "logbook.lgb:2: date \"2024-01-15\" does not parse"},
        ProblemCase{"no such day", "K1ABC, 14.195.00,CW,02-29-2023,12:00:00,,", "UTC",
                    "<CALL:5>K1ABC <BAND:3>20m <FREQ:8>14.19500 <MODE:2>CW",
                    "logbook.lgb:2: date \"02-29-2023\" does not parse"},
        ProblemCase{"bad time, clock on UTC: the date still holds",
                    "K1ABC, 14.195.00,CW,01-15-2024,24:00:00,,", "UTC",
                    "<CALL:5>K1ABC <QSO_DATE:8>20240115 <BAND:3>20m <FREQ:8>14.19500 <MODE:2>CW",
                    "logbook.lgb:2: time \"24:00:00\" does not parse"},
        ProblemCase{"bad time, local clock: the UTC date is unknown",
                    "K1ABC, 14.195.00,CW,01-15-2024,12:60:00,,", "Europe/Berlin",
                    "<CALL:5>K1ABC <BAND:3>20m <FREQ:8>14.19500 <MODE:2>CW",
                    "logbook.lgb:2: time \"12:60:00\" does not parse"},
        ProblemCase{"unknown mode", "K1ABC, 14.195.00,PSK31,01-15-2024,12:00:00,,", "UTC",
                    "<CALL:5>K1ABC <QSO_DATE:8>20240115 <TIME_ON:6>120000 <BAND:3>20m "
                    "<FREQ:8>14.19500",
                    "logbook.lgb:2: mode \"PSK31\" is not known"},
        ProblemCase{"no mode (logged while the radio was tuning)",
                    "K1ABC, 14.195.00,,01-15-2024,12:00:00,,", "UTC",
                    "<CALL:5>K1ABC <QSO_DATE:8>20240115 <TIME_ON:6>120000 <BAND:3>20m "
                    "<FREQ:8>14.19500",
                    "logbook.lgb:2: no mode"},
        ProblemCase{"short line", "K1ABC, 14.195.00,CW", "UTC",
                    "<CALL:5>K1ABC <BAND:3>20m <FREQ:8>14.19500 <MODE:2>CW",
                    "logbook.lgb:2: fewer than seven fields; no date"},
        ProblemCase{"comma typed into the notes by hand",
                    "K1ABC, 14.195.00,CW,01-15-2024,12:00:00,599,one,two", "UTC",
                    "<CALL:5>K1ABC <QSO_DATE:8>20240115 <TIME_ON:6>120000 <BAND:3>20m "
                    "<FREQ:8>14.19500 <MODE:2>CW <RST_SENT:3>599 <COMMENT:7>one,two",
                    "logbook.lgb:2: more than seven fields; the rest is kept in the comment"},
        ProblemCase{"no call sign", "   , 14.195.00,CW,01-15-2024,12:00:00,599,", "UTC", "",
                    "logbook.lgb:2: no call sign; not exported"}));

// What stands where the call sign should, in a logbook edited by hand: the
// marks of ADIF's tags, a sign the ASCII spelling turns into them, or a
// text pasted in whole. None goes out as a call.
INSTANTIATE_TEST_SUITE_P(
    NoCall, AdifProblems,
    testing::Values(
        ProblemCase{"a tag for a call", "<EOR>, 14.195.00,CW,01-15-2024,12:00:00,599,", "UTC", "",
                    "logbook.lgb:2: call sign \"<EOR>\" holds \"<\" or \">\", which no call sign "
                    "does; not exported"},
        ProblemCase{"a greater-than inside", "K1>ABC, 14.195.00,CW,01-15-2024,12:00:00,,", "UTC",
                    "",
                    "logbook.lgb:2: call sign \"K1>ABC\" holds \"<\" or \">\", which no call sign "
                    "does; not exported"},
        ProblemCase{"a sign spelled << in ASCII",
                    "K1\xAE"
                    "A, 14.195.00,CW,01-15-2024,12:00:00,,",
                    "UTC", "",
                    "logbook.lgb:2: call sign \"K1«A\" holds \"<\" or \">\", which no call sign "
                    "does; not exported"},
        ProblemCase{"33 characters", "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA,,CW,01-15-2024,12:00:00,,",
                    "UTC", "",
                    "logbook.lgb:2: no frequency; a call sign of 33 characters, longer than any "
                    "call sign (32 at most); not exported"},
        ProblemCase{"31 characters, 33 in ASCII",
                    "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAA\xAB, 14.195.00,CW,01-15-2024,12:00:00,,", "UTC",
                    "",
                    "logbook.lgb:2: a call sign of 33 characters, longer than any call sign (32 at "
                    "most); not exported"}));

// The longest call accepted: 4 characters of prefix, 25 letters and 3 of suffix make 32. The
// NoCall cases refuse 33, so the two tables together fix the limit.
INSTANTIATE_TEST_SUITE_P(
    LongestCall, AdifRecords,
    testing::Values(RecordCase{
        "32 characters", "VE3/AAAAAAAAAAAAAAAAAAAAAAAAA/MM, 14.195.00,CW,01-15-2024,12:00:00,,",
        "UTC",
        "<CALL:32>VE3/AAAAAAAAAAAAAAAAAAAAAAAAA/MM <QSO_DATE:8>20240115 <TIME_ON:6>120000 "
        "<BAND:3>20m <FREQ:8>14.19500 <MODE:2>CW"}));

// A long line without a comma is one field, the call sign, and nothing else. The message gives its
// length instead of its text, since quoting it would put a megabyte into the report. The contacts
// on the lines before and after it must come through.
TEST(AdifExport, AMegabyteOfJunkOnOneLineIsNoCall) {
  // Two to the twentieth, the 1048576 that the message below names.
  const std::string junk(std::size_t{1} << 20, 'x');
  const Exported out = Export("K1A, 14.000.00,CW,01-01-2000,00:00:00,,\r\n" + junk +
                                  "\r\nK1B, 14.000.00,CW,01-01-2000,00:00:00,,\r\n",
                              "UTC");
  ASSERT_EQ(out.records.size(), 2u);
  // Searching backwards from position 0 can match only at the start, so this asks whether the
  // record begins with K1B's call. That is the third line, found intact behind the junk.
  EXPECT_EQ(out.records[1].rfind("<CALL:3>K1B ", 0), 0u) << out.records[1];
  EXPECT_EQ(out.report.messages,
            std::vector<std::string>{
                "logbook.lgb:2: fewer than seven fields; no date; no frequency; no mode; a call "
                "sign of 1048576 characters, longer than any call sign (32 at most); not "
                "exported"});
  EXPECT_TRUE(out.report.problems);
  // The refused line is counted as read but not as written, hence 3 and 2.
  EXPECT_NE(out.report.summary.find("records read: 3, written: 2"), std::string::npos)
      << out.report.summary;
}

// ADIF's dates start with 1930 in UTC: the first second of that year is a
// date, the second before it is not, wherever the logbook's clock was.
INSTANTIATE_TEST_SUITE_P(
    FirstYear, AdifRecords,
    testing::Values(RecordCase{"first second of 1930 in UTC",
                               "K1ABC, 14.195.00,CW,01-01-1930,00:00:00,,", "UTC",
                               "<CALL:5>K1ABC <QSO_DATE:8>19300101 <TIME_ON:6>000000 "
                               "<BAND:3>20m <FREQ:8>14.19500 <MODE:2>CW"},
                    RecordCase{"1929 west of Greenwich, 1930 in UTC",
                               "K1ABC, 14.195.00,CW,12-31-1929,23:30:00,,", "America/New_York",
                               "<CALL:5>K1ABC <QSO_DATE:8>19300101 <TIME_ON:6>043000 "
                               "<BAND:3>20m <FREQ:8>14.19500 <MODE:2>CW"}));

// The year is judged after the conversion to UTC, while the message quotes the date as it was
// logged. Half past midnight on 01-01-1930 in Berlin is 23:30 on 31 December 1929 in UTC, so date
// and time are both left out. At the other end, 23:00 in New York on 12-31-9999 is 04:00 UTC on
// the first day of the year 10000, which no longer fits four digits. The name FirstYear can serve
// twice because gtest joins it to the fixture's name.
INSTANTIATE_TEST_SUITE_P(
    FirstYear, AdifProblems,
    testing::Values(
        ProblemCase{"last second of 1929 in UTC", "K1ABC, 14.195.00,CW,12-31-1929,23:59:59,,",
                    "UTC", "<CALL:5>K1ABC <BAND:3>20m <FREQ:8>14.19500 <MODE:2>CW",
                    "logbook.lgb:2: date \"12-31-1929\" is before ADIF's first year, 1930"},
        ProblemCase{"1930 east of Greenwich, 1929 in UTC",
                    "K1ABC, 14.195.00,CW,01-01-1930,00:30:00,,", "Europe/Berlin",
                    "<CALL:5>K1ABC <BAND:3>20m <FREQ:8>14.19500 <MODE:2>CW",
                    "logbook.lgb:2: date \"01-01-1930\" is before ADIF's first year, 1930"},
        // Without a time the date goes out alone on a clock kept on UTC:
        // under the same rule.
        ProblemCase{"1929, a clock on UTC, the hour after midnight",
                    "K1ABC, 14.195.00,CW,01-01-1929,24:00:00,,", "UTC",
                    "<CALL:5>K1ABC <BAND:3>20m <FREQ:8>14.19500 <MODE:2>CW",
                    "logbook.lgb:2: time \"24:00:00\" does not parse; date \"01-01-1929\" is "
                    "before ADIF's first year, 1930"},
        ProblemCase{"1929, a clock on UTC, a leap second",
                    "K1ABC, 14.195.00,CW,12-31-1929,23:59:60,,", "UTC",
                    "<CALL:5>K1ABC <BAND:3>20m <FREQ:8>14.19500 <MODE:2>CW",
                    "logbook.lgb:2: time \"23:59:60\" does not parse; date \"12-31-1929\" is "
                    "before ADIF's first year, 1930"},
        ProblemCase{"1930, a clock on UTC, a leap second",
                    "K1ABC, 14.195.00,CW,01-01-1930,23:59:60,,", "UTC",
                    "<CALL:5>K1ABC <QSO_DATE:8>19300101 <BAND:3>20m <FREQ:8>14.19500 <MODE:2>CW",
                    "logbook.lgb:2: time \"23:59:60\" does not parse"},
        // Four digits of year at the other end.
        ProblemCase{"9999 west of Greenwich, 10000 in UTC",
                    "K1ABC, 14.195.00,CW,12-31-9999,23:00:00,,", "America/New_York",
                    "<CALL:5>K1ABC <BAND:3>20m <FREQ:8>14.19500 <MODE:2>CW",
                    "logbook.lgb:2: date \"12-31-9999\" is after ADIF's last year, 9999"}));

// The counterpart to the New York case above: the same day on a UTC clock stays within four digits
// and is exported in full.
INSTANTIATE_TEST_SUITE_P(LastYear, AdifRecords,
                         testing::Values(RecordCase{"last second of 9999 in UTC",
                                                    "K1ABC, 14.195.00,CW,12-31-9999,23:59:59,,",
                                                    "UTC",
                                                    "<CALL:5>K1ABC <QSO_DATE:8>99991231 "
                                                    "<TIME_ON:6>235959 <BAND:3>20m "
                                                    "<FREQ:8>14.19500 <MODE:2>CW"}));

// Frequencies outside every band ADIF names: a reader that checks BAND
// refuses a record without it, so each is listed.
INSTANTIATE_TEST_SUITE_P(
    OutOfBand, AdifProblems,
    testing::Values(
        ProblemCase{
            "just above 20 m", "K1A, 14.350.01,CW,01-01-2000,00:00:00,,", "UTC",
            "<CALL:3>K1A <QSO_DATE:8>20000101 <TIME_ON:6>000000 <FREQ:8>14.35001 <MODE:2>CW",
            "logbook.lgb:2: frequency 14.35001 MHz lies in no band ADIF names; written "
            "without BAND"},
        ProblemCase{
            "just below 20 m", "K1A, 13.999.99,CW,01-01-2000,00:00:00,,", "UTC",
            "<CALL:3>K1A <QSO_DATE:8>20000101 <TIME_ON:6>000000 <FREQ:8>13.99999 <MODE:2>CW",
            "logbook.lgb:2: frequency 13.99999 MHz lies in no band ADIF names; written "
            "without BAND"},
        ProblemCase{
            "WWV", "WWV, 15.000.00,AM,01-01-2000,00:00:00,,", "UTC",
            "<CALL:3>WWV <QSO_DATE:8>20000101 <TIME_ON:6>000000 <FREQ:8>15.00000 <MODE:2>AM",
            "logbook.lgb:2: frequency 15.00000 MHz lies in no band ADIF names; written "
            "without BAND"},
        ProblemCase{
            "citizens band", "CB1, 27.185.00,AM,01-01-2000,00:00:00,,", "UTC",
            "<CALL:3>CB1 <QSO_DATE:8>20000101 <TIME_ON:6>000000 <FREQ:8>27.18500 <MODE:2>AM",
            "logbook.lgb:2: frequency 27.18500 MHz lies in no band ADIF names; written "
            "without BAND"},
        ProblemCase{"medium wave", "BC1,   .530.00,AM,01-01-2000,00:00:00,,", "UTC",
                    "<CALL:3>BC1 <QSO_DATE:8>20000101 <TIME_ON:6>000000 <FREQ:7>0.53000 <MODE:2>AM",
                    "logbook.lgb:2: frequency 0.53000 MHz lies in no band ADIF names; written "
                    "without BAND"},
        ProblemCase{"below 100 kHz, as the display writes it", "K1A, 3000,CW,01-01-2000,00:00:00,,",
                    "UTC",
                    "<CALL:3>K1A <QSO_DATE:8>20000101 <TIME_ON:6>000000 <FREQ:7>0.03000 <MODE:2>CW",
                    "logbook.lgb:2: frequency 0.03000 MHz lies in no band ADIF names; written "
                    "without BAND"}));

// The free text before the first tag contains the logbook's name. A reader takes the first <EOH>
// it meets as the end of the header, so a name holding one would cut the header short; its angle
// brackets are written as parentheses.
TEST(AdifExport, AFileNameCannotOpenATagInTheHeaderText) {
  const AdifExport adif = ExportAdif("", {"<EOH>.lgb", ""}, kNewYear2026);
  // Anchored at position 0 and running on into the next tag, so the altered name has to stand
  // exactly where the header's first line puts it.
  EXPECT_EQ(adif.text.rfind("ADIF export of (EOH).lgb by HALVERIN\n<ADIF_VER:5>", 0), 0u);
}

// A line is skipped only if it repeats an earlier one exactly. The second line here differs from
// the first by a single blank after the notes and is kept as a contact of its own.
TEST(AdifExport, ExactDuplicateLinesAreExportedOnce) {
  const std::string line = "N0CALL, 14.195.00,USB,01-15-1995,14:30:05,59,first\r\n";
  const std::string other = "N0CALL, 14.195.00,USB,01-15-1995,14:30:05,59,first \r\n";
  // The repeats come after the differing line, so a comparison with only the line before would
  // miss the first of them. Four lines read, two skipped, two written.
  const Exported out = Export(line + other + line + line, "UTC");
  EXPECT_EQ(out.records.size(), 2u);
  EXPECT_FALSE(out.report.problems);
  // The complete summary, so the order and wording of the counts are fixed here; the other tests
  // look for single parts of it.
  EXPECT_EQ(out.report.summary,
            "logbook.lgb: records read: 4, written: 2, duplicates skipped: 2, with problems: 0, "
            "local times at a clock change: 0, spelled in ASCII: 0");
}

// A 1Ah ends the data only where nothing but filler follows it; one with a
// contact after it is named, and the contact read.
TEST(AdifExport, LinesCountEveryLineEndAndTheDataEndAtAByte1AWithNothingAfterIt) {
  const std::string good = "K1A, 14.000.00,CW,01-01-2000,00:00:00,,";
  const std::string marked = good + "\n\r\n   \r" + "K1B,,CW,01-01-2000,00:00:00,," + "\r\n\x1A";
  const Exported ended = Export(marked + " \t\r\n\0\x1A", "UTC");
  EXPECT_EQ(ended.records.size(), 2u);
  EXPECT_EQ(ended.report.messages, std::vector<std::string>{"logbook.lgb:4: no frequency"});
  const Exported extended = Export(marked + "K1C,,CW,01-01-2000,00:00:00,,\r\n", "UTC");
  EXPECT_EQ(extended.records.size(), 3u);
  EXPECT_EQ(extended.report.messages,
            (std::vector<std::string>{
                "logbook.lgb:4: no frequency",
                "logbook.lgb:5: a 1Ah (DOS end-of-file) byte before more data; skipped",
                "logbook.lgb:5: no frequency"}));
}

// ADI keeps to ASCII, ADX adds the notes as written; either way each
// record respelled is listed and counted.
TEST(AdifExport, TextRespelledInAsciiIsListedAndAdxKeepsTheNotes) {
  // The literals are split after \x9A and \xE1 because a hex escape takes in every hex digit that
  // follows, and both the 1 and the e are hex digits. The second contact has plain notes, to show
  // that it gets no message and no twin field.
  const std::string logbook =
      "D\x9A"
      "1X, 14.195.00,USB,01-15-1995,14:30:05,59,Gr\x81\xE1"
      "e & <b>\r\n"
      "K1A, 14.000.00,CW,01-01-2000,00:00:00,,plain\r\n";
  // Both exports below run under this one zone, so the two forms differ only through their
  // options.
  const ZoneInForce zone(std::string("UTC"));
  const AdifExport adi = ExportAdif(logbook, {}, kNewYear2026);
  // The first two options have to be spelled out to reach the third, the form. An empty station
  // call means that no such field is written.
  const AdifExport adx = ExportAdif(logbook, {"logbook.lgb", "", AdifForm::Adx}, kNewYear2026);
  EXPECT_NE(adi.text.find("<CALL:4>DU1X "), std::string::npos) << adi.text;
  // In ADI the length in the tag says where the value ends, so the notes may hold angle brackets
  // as they are: "Grusse & <b>" is 12 characters. ADX is XML and has to escape them.
  EXPECT_NE(adi.text.find("<COMMENT:12>Grusse & <b> <EOR>"), std::string::npos) << adi.text;
  // The international fields may hold text beyond ASCII and belong to ADX alone, so not even the
  // name may turn up in the ADI text.
  EXPECT_EQ(adi.text.find("_INTL"), std::string::npos) << adi.text;
  // The call is respelled in ADX too; only the notes have a twin that keeps the original letters.
  EXPECT_NE(adx.text.find("      <CALL>DU1X</CALL>\n"), std::string::npos) << adx.text;
  EXPECT_NE(adx.text.find("      <COMMENT>Grusse &amp; &lt;b&gt;</COMMENT>\n"
                          "      <COMMENT_INTL>Grüße &amp; &lt;b&gt;</COMMENT_INTL>\n"),
            std::string::npos)
      << adx.text;
  // Notes that were ASCII to begin with are not written twice.
  EXPECT_EQ(adx.text.find("COMMENT_INTL>plain"), std::string::npos) << adx.text;
  EXPECT_EQ(adi.report.messages,
            std::vector<std::string>{
                "logbook.lgb:1: spelled in ASCII: CALL \"DU1X\"; COMMENT \"Grusse & <b>\""});
  // The ADX message adds that the notes were kept as written. The call gets no such remark,
  // because its original spelling is not in the file.
  EXPECT_EQ(adx.report.messages,
            std::vector<std::string>{"logbook.lgb:1: spelled in ASCII: CALL \"DU1X\"; COMMENT "
                                     "\"Grusse & <b>\" (COMMENT_INTL keeps the notes as written)"});
  // Respelling is no problem in either form, and both count one record, although two of its fields
  // were changed.
  for (const AdifExport* out : {&adi, &adx}) {
    EXPECT_FALSE(out->report.problems);
    EXPECT_NE(out->report.summary.find("spelled in ASCII: 1"), std::string::npos);
  }
}

// A control byte in the notes (a tab, a form feed, DEL) is a blank in both
// the COMMENT and its twin, never the glyph a PC screen draws for it; notes
// whose only change is such a byte need no twin.
TEST(AdifExport, ControlBytesInTheNotesAreBlanksInCommentAndCommentIntl) {
  // Notes as bytes of the PC character set, and the two spellings expected of them: plain ASCII
  // and with the original letters.
  struct Case {
    const char* notes;
    const char* comment;
    const char* intl;  // empty: none written
  };
  // Each control byte turns into one blank and none is dropped or merged. In the second case 01h
  // and 02h and the typed blank give three blanks in front, and those are kept. In the third the
  // tab changes in both spellings alike, so the two are the same and the twin is left out.
  const Case cases[] = {
      {"a\tb\x0C"
       "c\x7F"
       "d \x81",
       "a b c d u", "a b c d ü"},
      {"\x01\x02 smile \xE1", "   smile ss", "   smile ß"},
      {"tab\there", "tab here", ""},
  };
  const ZoneInForce zone(std::string("UTC"));
  for (const Case& c : cases) {
    const std::string logbook =
        std::string("K1A, 14.000.00,CW,01-01-2000,00:00:00,,") + c.notes + "\r\n";
    const AdifExport adx = ExportAdif(logbook, {"logbook.lgb", "", AdifForm::Adx}, kNewYear2026);
    // Opening and closing tag are part of the search, so a blank too many or too few at either end
    // of the notes fails the test.
    const std::string comment = std::string("<COMMENT>") + c.comment + "</COMMENT>\n";
    EXPECT_NE(adx.text.find(comment), std::string::npos) << c.notes << "\n" << adx.text;
    const std::string intl = std::string("<COMMENT_INTL>") + c.intl + "</COMMENT_INTL>\n";
    // Tests the first character: an empty string stands for a twin that must not be written.
    if (*c.intl) {
      EXPECT_NE(adx.text.find(intl), std::string::npos) << c.notes << "\n" << adx.text;
    } else {
      // Looks for the bare name, so a twin with any content, even an empty one, is caught.
      EXPECT_EQ(adx.text.find("COMMENT_INTL"), std::string::npos) << c.notes << "\n" << adx.text;
    }
  }
}

// The user's own call is handled like the other station's: put in capitals, with its length
// counted, 8 for DL9XYZ/P. It comes last in the record.
TEST(AdifExport, StationCallSignOnEveryRecordWhenGiven) {
  const Exported out =
      Export("K1A, 14.000.00,CW,01-01-2000,00:00:00,,\r\n", "UTC", {"old.lgb", "dl9xyz/p"});
  ASSERT_EQ(out.records.size(), 1u);
  EXPECT_EQ(out.records[0],
            "<CALL:3>K1A <QSO_DATE:8>20000101 <TIME_ON:6>000000 <BAND:3>20m <FREQ:8>14.00000 "
            "<MODE:2>CW <STATION_CALLSIGN:8>DL9XYZ/P");
  // The logbook's name from the options heads the summary, in place of the default logbook.lgb
  // that the other tests see.
  EXPECT_EQ(out.report.summary.rfind("old.lgb: ", 0), 0u);
}

}  // namespace
}  // namespace halverin
