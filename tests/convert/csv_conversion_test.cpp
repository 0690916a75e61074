// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "convert/csv_export.h"
#include "convert/csv_import.h"
#include "core/memory_table.h"
#include "memory/memory_file.h"
#include "platform/failure.h"

namespace halverin {
namespace {

MemoryRecord Channel(const std::string& channel, const std::string& frequency,
                     const std::string& mode, const std::string& lockout,
                     const std::string& tone_encode, const std::string& tone_number,
                     const std::string& notes) {
  // The ten fields stand in the order of a memory file line. The three the callers don't choose
  // are fixed at "0", empty and empty, so a test that needs one of them sets it afterwards by
  // name.
  return {"0", "", channel, frequency, mode, lockout, tone_encode, tone_number, "", notes};
}

// Every field a CHIRP row can carry, each value a channel may hold.
MemoryTable EveryCarriedField() {
  // Frequencies are eleven digits in hertz. Channels 00 and 99 sit on the two ends of the range,
  // 30 kHz and 30 MHz, and the gaps between the slots used make sure that a channel's number, not
  // its place in the list, decides where it returns.
  MemoryTable table;
  table[0] = Channel("00", "00000030000", "1", "0", "0", "01", "lowest");
  table[1] = Channel("01", "00003700000", "1", "1", "0", "01", "LSB, locked out");
  table[2] = Channel("02", "00014195000", "2", "0", "1", "01", "USB with tone 1");
  table[3] = Channel("03", "00007030010", "3", "0", "0", "12", "");
  // The note is split after \x81 because the b of the next word would otherwise be taken as a
  // further hex digit.
  table[4] = Channel("04", "00029620000", "4", "1", "1", "38",
                     "Repeater \x81"
                     "ber \xC4\xC4 n\xF8rd");
  table[5] = Channel("05", "00001885000", "5", "0", "0", "20", "say \"hi\" to the AM net");
  // The 70 characters are far longer than the eight that fit the Name column, so the note can only
  // come back whole through the Comment.
  table[6] = Channel("06", "00014080000", "6", "0", "1", "08", std::string(70, 'x'));
  table[57] = Channel("57", "00010106010", "2", "0", "0", "01", "to 10 Hz");
  table[99] = Channel("99", "00030000000", "4", "0", "1", "32", "highest, 203.5 Hz");
  return table;
}

// Texts are compared instead of tables, so whatever MemoryFileText does to a field on writing is
// done on both sides. The empty message list matters as much as the bytes: a change that was
// reported would still be a change.
TEST(CsvRoundTrip, MemoryFileToCsvAndBackGivesTheSameBytes) {
  const std::string original = MemoryFileText(EveryCarriedField());
  const CsvExport csv = ExportCsv(original, "all.str");
  EXPECT_FALSE(csv.report.problems) << csv.report.summary;
  const CsvImport back = ImportCsv(csv.text, "all.csv");
  EXPECT_FALSE(back.report.problems) << back.report.summary;
  EXPECT_EQ(back.report.messages, std::vector<std::string>{});
  EXPECT_EQ(MemoryFileText(back.table), original);
}

TEST(CsvExport, ChirpColumnsOneRowPerChannelInUse) {
  // The Name is the first eight characters of the note, "DX window" giving "DX windo", while the
  // Comment carries it whole and in UTF-8. The tone frequencies are filled in even when the
  // encoder is off, 67.0 for tone number 01; the Tone column tells whether it is used. A
  // locked-out channel gets the Skip mark S.
  MemoryTable table;
  table[5] = Channel("05", "00014025000", "3", "0", "0", "01", "DX window");
  table[7] = Channel("07", "00029600000", "4", "1", "1", "12",
                     "Repeater \x81"
                     "ber");
  const CsvExport csv = ExportCsv(MemoryFileText(table), "dx.str");
  EXPECT_EQ(
      csv.text,
      "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,DtcsPolarity,"
      "RxDtcsCode,CrossMode,Mode,TStep,Skip,Power,Comment,URCALL,RPT1CALL,RPT2CALL,DVCODE\r\n"
      "5,DX windo,14.025000,,0.000000,,67.0,67.0,023,NN,023,Tone->Tone,CW,5.00,,100W,DX window,,,,"
      "\r\n"
      "7,Repeater,29.600000,,0.000000,Tone,100.0,100.0,023,NN,023,Tone->Tone,FM,5.00,S,100W,"
      "Repeater über,,,,\r\n");
  EXPECT_EQ(csv.report.summary,
            "dx.str: channels read: 2, written: 2, skipped: 0, written without something: 0");
}

// Two outcomes are kept apart: a record without a usable channel, frequency or mode is skipped,
// while a split flag or an unknown tone costs only that detail. Of the five channels here three
// are skipped and two written, and the same two count as written without something.
TEST(CsvExport, WhatARowCannotCarryIsReportedWithTheLine) {
  MemoryTable table;
  table[2] = Channel("02", "00014025000", "3", "0", "0", "01", "");
  table[2].split = "1";
  table[3] = Channel("03", "", "3", "0", "0", "01", "no frequency");
  table[4] = Channel("04", "00014025000", "7", "0", "0", "01", "CW-R");
  // The slot is 5 but the channel field says "5x". The export goes by the field in the text, as a
  // file edited by hand may hold anything there.
  table[5] = Channel("5x", "00014025000", "3", "0", "0", "01", "");
  table[6] = Channel("06", "00014025000", "3", "0", "1", "39", "no such tone");
  const CsvExport csv = ExportCsv(MemoryFileText(table), "odd.str");
  EXPECT_EQ(csv.report.messages,
            (std::vector<std::string>{
                "odd.str:3: the split flag has no column; written without it",
                "odd.str:4: frequency \"\" does not parse; skipped",
                "odd.str:5: mode \"7\" is not 1 to 6; skipped",
                "odd.str:6: channel \"5x\" is not 00 to 99; skipped",
                "odd.str:7: tone number \"39\" is not 01 to 38; written without tone",
            }));
  EXPECT_TRUE(csv.report.problems);
  EXPECT_EQ(csv.report.summary,
            "odd.str: channels read: 5, written: 2, skipped: 3, written without something: 2");
}

TEST(CsvExport, ARecordCutShortIsReportedAndTheWholeOnesWritten) {
  // The second record stops after its fourth field and has no line end. Channel and frequency are
  // readable, yet it must not be written from them.
  const std::string text =
      MemoryFileLine(Channel("00", "00014025000", "3", "0", "0", "01", "")) + "0, ,01,00014025000";
  const CsvExport csv = ExportCsv(text, "cut.str");
  EXPECT_EQ(csv.report.messages,
            std::vector<std::string>{"cut.str:2: only 4 of the ten fields; skipped"});
  EXPECT_TRUE(csv.report.problems);
  // The row is looked for together with the line end before it, so the match can only be at the
  // start of a row. The Name between the two commas is empty because the note is.
  EXPECT_NE(csv.text.find("\r\n0,,14.025000,"), std::string::npos) << csv.text;
  EXPECT_EQ(csv.text.find("\r\n1,"), std::string::npos) << csv.text;
}

// A 1Ah with more channels after it ends nothing: every channel is
// written, the byte named; one that only line ends follow is no word.
TEST(CsvExport, AStray1AhIsNamedAndTheChannelsAfterItWritten) {
  const std::string first = MemoryFileLine(Channel("00", "00014025000", "3", "0", "0", "01", ""));
  const std::string second = MemoryFileLine(Channel("01", "00007025000", "3", "0", "0", "01", ""));
  const CsvExport csv = ExportCsv(first + "\x1A" + second + "\x1A\r\n", "dos.str");
  EXPECT_EQ(csv.report.messages,
            std::vector<std::string>{
                "dos.str:2: a 1Ah (DOS end-of-file) byte before more data; skipped"});
  // A message alone does not make a problem: the stray byte is named, but no channel was lost or
  // changed by it.
  EXPECT_FALSE(csv.report.problems);
  EXPECT_NE(csv.text.find("\r\n1,,7.025000,"), std::string::npos) << csv.text;
}

// A channel list typed into a spreadsheet: columns in another order, some
// missing, and rows the radio cannot take.
const char kHandWritten[] =
    "Location, name ,Frequency,Mode,Tone,rToneFreq,Skip,Comment,Duplex,Offset\r\n"  // 1
    "1,Home,14.195,USB,,,,,,\r\n"                                                   // 2
    "100,Far,14.2,USB,,,,,,\r\n"                                                    // 3
    "2,Low,0.0299,AM,,,,,,\r\n"                                                     // 4
    "3,High,30.00001,AM,,,,,,\r\n"                                                  // 5
    "4,VHF,145.500,FM,,,,,,\r\n"                                                    // 6
    "5,Digi,14.074,DV,,,,,,\r\n"                                                    // 7
    "6,Dup,7.1,LSB,,,,,,\r\n"                                                       // 8
    "6,Dup2,7.2,LSB,,,,,,\r\n"                                                      // 9
    "7,Bad,7.1.2,CW,,,,,,\r\n"                                                      // 10
    "-1,Neg,7.0,CW,,,,,,\r\n"                                                       // 11
    "\r\n"                                                                          // 12
    "8,Rep,29.62,nfm,Tone,88.5,S,\"Repeater, \"\"north\"\"\r\nsite\",-,0.1\r\n"     // 13-14
    "9,Top,30.000000,CW,,,,,,\r\n"                                                  // 15
    "10,Bottom,0.030,cw,,,,,,\r\n"                                                  // 16
    "11,Odd tone,29.6,FM,Tone,69.3,,,,\r\n"                                         // 17
    "12,ThisNameIsLong,21.3,RTTY,DTCS,,,,,\r\n"                                     // 18
    "13,,3.6,LSB,,,,\xE2\x82\xAC rate,,\r\n";                                       // 19

TEST(CsvImport, BadRowsAreSkippedAndReportedWithTheirLines) {
  const CsvImport imported = ImportCsv(kHandWritten, "hand.csv");
  EXPECT_EQ(imported.report.messages,
            (std::vector<std::string>{
                "hand.csv:3: location \"100\" is not a channel 0 to 99; skipped",
                "hand.csv:4: frequency 0.0299 MHz is outside 0.03 to 30 MHz; skipped",
                "hand.csv:5: frequency 30.00001 MHz is outside 0.03 to 30 MHz; skipped",
                "hand.csv:6: frequency 145.500 MHz is outside 0.03 to 30 MHz; skipped",
                "hand.csv:7: mode \"DV\" is not one the radio has; skipped",
                "hand.csv:9: channel 6 was already given on line 8; skipped",
                "hand.csv:10: frequency \"7.1.2\" does not parse; skipped",
                "hand.csv:11: location \"-1\" is not a channel 0 to 99; skipped",
                "hand.csv:13: the transmit offset (Duplex -) is not kept; characters the PC set "
                "lacks became \"?\" in the note; a comma in the note became a blank",
                "hand.csv:17: tone 69.3 Hz is not one the radio has; taken without tone",
                "hand.csv:18: tone mode \"DTCS\" is not one the radio has; taken without tone",
                "hand.csv:19: characters the PC set lacks became \"?\" in the note",
            }));
  EXPECT_TRUE(imported.report.problems);
  EXPECT_EQ(imported.report.summary,
            "hand.csv: rows read: 16, channels written: 8, rows skipped: 8, channels changed: 4");
}

// Reads the same list as the test before, this time for what the good rows become. A Name serves
// as the note when the Comment is empty, as with "Home", and modes match without regard to case,
// so "nfm" gives 4 and "cw" gives 3.
TEST(CsvImport, TheRowsTakenBecomeTheChannelsOfTheirLocation) {
  const MemoryTable table = ImportCsv(kHandWritten, "hand.csv").table;
  MemoryTable expected;
  expected[1] = Channel("01", "00014195000", "2", "0", "0", "01", "Home");
  // Two rows claim channel 6. The first one given stays, with 7.1 MHz, and the second must not
  // overwrite it.
  expected[6] = Channel("06", "00007100000", "1", "0", "0", "01", "Dup");
  expected[8] = Channel("08", "00029620000", "4", "1", "1", "08", "Repeater, \"north\"??site");
  // The line break inside the quoted Comment is two characters, CR and LF, so it turns into two
  // question marks. The comma may stand here because MemoryFileText writes both tables before they
  // are compared.
  expected[9] = Channel("09", "00030000000", "3", "0", "0", "01", "Top");
  expected[10] = Channel("10", "00000030000", "3", "0", "0", "01", "Bottom");
  // A tone the radio lacks leaves the encoder off and the number at 01, the same pair a row
  // without any tone gets.
  expected[11] = Channel("11", "00029600000", "4", "0", "0", "01", "Odd tone");
  expected[12] = Channel("12", "00021300000", "6", "0", "0", "01", "ThisNameIsLong");
  expected[13] = Channel("13", "00003600000", "1", "0", "0", "01", "? rate");
  EXPECT_EQ(MemoryFileText(table), MemoryFileText(expected));
}

// One row and what must come of it. Message and line are independent: a row can be taken in
// silence, taken with a message, refused with one, or passed over with neither.
struct ImportRowCase {
  const char* what;
  const char* row;      // under the header "Location,Name,Frequency,Duplex,Mode,Comment"
  // Holds the text after "row.csv:2: ", which the test puts in front itself.
  const char* message;  // what is listed for line 2; empty: nothing
  // Written without its line end, which the test adds when a channel is expected.
  const char* line;     // the channel's line in the memory file; empty: no channel
};

// GoogleTest finds this by its name and the argument's type, and prints the case by its words.
// Without it a failing case would be shown as the raw bytes of four pointers.
void PrintTo(const ImportRowCase& c, std::ostream* os) { *os << c.what; }

// Empty, as the cases need no common setup; it ties the parameter type to the test.
class CsvImportRows : public testing::TestWithParam<ImportRowCase> {};

TEST_P(CsvImportRows, WhatChangesIsListedWithTheLine) {
  const ImportRowCase& c = GetParam();
  const CsvImport imported = ImportCsv(
      std::string("Location,Name,Frequency,Duplex,Mode,Comment\r\n") + c.row + "\r\n", "row.csv");
  const std::vector<std::string> expected =
      *c.message ? std::vector<std::string>{std::string("row.csv:2: ") + c.message}
                 : std::vector<std::string>{};
  EXPECT_EQ(imported.report.messages, expected);
  // A row of separators alone gives no message, but an import that ends without a single channel
  // is a problem as well, hence the second half of the condition.
  EXPECT_EQ(imported.report.problems, *c.message || !*c.line);
  // The lines of all slots in use are joined, so a channel that landed in a second slot or under
  // another number shows up in the comparison too.
  std::string lines;
  for (int slot = 0; slot < kMemoryFileSlots; ++slot)
    if (!imported.table[slot].channel.empty()) lines += MemoryFileLine(imported.table[slot]);
  EXPECT_EQ(lines, *c.line ? std::string(c.line) + "\r\n" : std::string());
  EXPECT_EQ(imported.channels, *c.line ? 1 : 0);
}

// Some expectations worked out: 14.074005 MHz lies halfway between two 10 Hz steps and goes up to
// 14,074,010 Hz. "a, b" becomes "a  b" with two blanks, the comma's and the one that was there. Of
// the quotes in "hi" only the first changes, as it alone opens the note. A Name agrees with the
// Comment when it is any start of it, compared with regard to case.
INSTANTIATE_TEST_SUITE_P(
    Changes, CsvImportRows,
    testing::Values(
        ImportRowCase{"as exported", "5,DX windo,14.025000,,CW,DX window", "",
                      "0, ,05,00014025000,3,0,0,01, ,DX window"},
        ImportRowCase{"a comma in the Comment", "5,\"a, b\",14.025,,CW,\"a, b\"",
                      "a comma in the note became a blank", "0, ,05,00014025000,3,0,0,01, ,a  b"},
        ImportRowCase{"a Comment opening with a quote", "5,,14.025,,CW,\"\"\"hi\"\" there\"",
                      "the note's opening \" became '",
                      "0, ,05,00014025000,3,0,0,01, ,'hi\" there"},
        ImportRowCase{"Duplex off", "5,,14.025,off,CW,",
                      "Duplex off (no transmitting) is not kept; the channel transmits",
                      "0, ,05,00014025000,3,0,0,01, ,"},
        ImportRowCase{"a Duplex CHIRP lacks", "5,,14.025,x,CW,",
                      "Duplex \"x\" is none CHIRP knows; taken as simplex",
                      "0, ,05,00014025000,3,0,0,01, ,"},
        ImportRowCase{"a Name edited in CHIRP", "5,DX 20m,14.025,,CW,DX window",
                      "Name \"DX 20m\" is not the start of the Comment; the note is the Comment",
                      "0, ,05,00014025000,3,0,0,01, ,DX window"},
        ImportRowCase{"a Name without a Comment", "5,DX 20m,14.025,,CW,", "",
                      "0, ,05,00014025000,3,0,0,01, ,DX 20m"},
        // Radios keep names of their own lengths: any start of the Comment
        // is the Name CHIRP gives it.
        ImportRowCase{"a Name of 6, the Comment's start", "5,DX win,14.025,,CW,DX window", "",
                      "0, ,05,00014025000,3,0,0,01, ,DX window"},
        ImportRowCase{"a Name of 2, the Comment's start", "5,DX,14.025,,CW,DX window", "",
                      "0, ,05,00014025000,3,0,0,01, ,DX window"},
        ImportRowCase{"a Name of 12, the Comment's start",
                      "5,Repeater Nor,29.62,,FM,Repeater North", "",
                      "0, ,05,00029620000,4,0,0,01, ,Repeater North"},
        ImportRowCase{"a Name as long as the Comment", "5,DX window,14.025,,CW,DX window", "",
                      "0, ,05,00014025000,3,0,0,01, ,DX window"},
        ImportRowCase{"a Name longer than the Comment", "5,DX windows,14.025,,CW,DX window",
                      "Name \"DX windows\" is not the start of the Comment; the note is the "
                      "Comment",
                      "0, ,05,00014025000,3,0,0,01, ,DX window"},
        ImportRowCase{"a Name in capitals", "5,DX WIN,14.025,,CW,DX window",
                      "Name \"DX WIN\" is not the start of the Comment; the note is the Comment",
                      "0, ,05,00014025000,3,0,0,01, ,DX window"},
        ImportRowCase{"a frequency to the hertz", "5,,14.074001,,USB,",
                      "frequency 14.074001 MHz rounded to 14.07400 MHz, the radio's 10 Hz steps",
                      "0, ,05,00014074000,2,0,0,01, ,"},
        ImportRowCase{"5 Hz rounds up", "5,,14.074005,,USB,",
                      "frequency 14.074005 MHz rounded to 14.07401 MHz, the radio's 10 Hz steps",
                      "0, ,05,00014074010,2,0,0,01, ,"},
        ImportRowCase{"a whole Location as a spreadsheet writes it", "5.0,,14.025,,CW,", "",
                      "0, ,05,00014025000,3,0,0,01, ,"},
        ImportRowCase{"a Location with a fraction", "5.5,,14.025,,CW,",
                      "location \"5.5\" is not a channel 0 to 99; skipped", ""},
        ImportRowCase{"a Location ending in a point", "5.,,14.025,,CW,",
                      "location \"5.\" is not a channel 0 to 99; skipped", ""},
        ImportRowCase{"separators only", ",,,,,", "", ""},
        ImportRowCase{"separators and blanks", " , ,,  ,,", "", ""},
        ImportRowCase{"separators and tabs", "\t,\t ,,,,", "", ""},
        ImportRowCase{"fields padded with tabs", "\t5\t,,\t14.025,,CW\t,", "",
                      "0, ,05,00014025000,3,0,0,01, ,"}));

// Spreadsheets pad a table with rows of bare commas. They count neither as read nor as skipped,
// and since one channel was taken they cause no problem either.
TEST(CsvImport, RowsOfSeparatorsUnderTheTableAreNoRows) {
  const CsvImport imported =
      ImportCsv("Location,Frequency,Mode\r\n1,14.1,CW\r\n,,\r\n,,\r\n , ,\r\n", "sheet.csv");
  EXPECT_EQ(imported.report.messages, std::vector<std::string>{});
  EXPECT_FALSE(imported.report.problems);
  EXPECT_EQ(imported.report.summary,
            "sheet.csv: rows read: 1, channels written: 1, rows skipped: 0, channels changed: 0");
}

// CHIRP keeps a row whose first field opens with "#" as a comment, above
// the header or between the channels, and writes it back; it holds no
// channel, so it is passed over, neither read nor skipped. Line numbers
// still count it.
TEST(CsvImport, CommentLinesArePassedOverAsChirpDoes) {
  struct Case {
    const char* what;
    const char* csv;
    std::vector<std::string> messages;
    const char* summary;
  };
  // The mark is looked for after the quotes are taken off, so "# a, b" in quotes is a comment,
  // even behind a BOM. It has to be the very first character: " #2" is an ordinary row, whose
  // Location is then trimmed to "#2" and refused.
  const Case cases[] = {
      {"a comment above the header",
       "# exported from CHIRP\r\nLocation,Frequency,Mode\r\n1,14.1,CW\r\n2,7.1,LSB\r\n",
       {},
       "c.csv: rows read: 2, channels written: 2, rows skipped: 0, channels changed: 0"},
      {"comments above and between",
       "#one\r\n#two, with a comma\r\nLocation,Frequency,Mode\r\n1,14.1,CW\r\n# 20 m "
       "above, 40 m below\r\n2,7.1,LSB\r\n#end\r\n",
       {},
       "c.csv: rows read: 2, channels written: 2, rows skipped: 0, channels changed: 0"},
      {"a comment CHIRP wrote quoted, and a BOM before it",
       "\xEF\xBB\xBF\"# a, b\"\r\nLocation,Frequency,Mode\r\n1,14.1,CW\r\n\"#x\",y,z\r\n"
       "2,7.1,LSB\r\n",
       {},
       "c.csv: rows read: 2, channels written: 2, rows skipped: 0, channels changed: 0"},
      {"line numbers count the comments",
       "#c\r\nLocation,Frequency,Mode\r\n#c\r\n1,14.1,CW\r\n2,7.1,DV\r\n",
       {"c.csv:5: mode \"DV\" is not one the radio has; skipped"},
       "c.csv: rows read: 2, channels written: 1, rows skipped: 1, channels changed: 0"},
      {"a # after a blank opens no comment",
       "Location,Frequency,Mode\r\n1,14.1,CW\r\n #2,7.1,LSB\r\n",
       {"c.csv:3: location \"#2\" is not a channel 0 to 99; skipped"},
       "c.csv: rows read: 2, channels written: 1, rows skipped: 1, channels changed: 0"},
  };
  for (const Case& c : cases) {
    const CsvImport imported = ImportCsv(c.csv, "c.csv");
    EXPECT_EQ(imported.report.messages, c.messages) << c.what;
    EXPECT_EQ(imported.report.summary, c.summary) << c.what;
    // Channel 1 holds 14.1 MHz in each of the cases, so this shows that the header was found and
    // the comments did not shift the columns.
    EXPECT_EQ(imported.table[1].frequency, "00014100000") << c.what;
  }
}

// A spreadsheet's "Unicode text" and UTF-16 CSV: refused by their name, with
// what to do instead, rather than as a file without the columns.
TEST(CsvImport, AUtf16FileIsNamedAsSuchInTheRefusal) {
  const std::string header = "Location,Frequency,Mode\r\n1,14.1,CW\r\n";
  // For ASCII text UTF-16 is the same byte with a zero beside it, after it in little-endian and
  // before it in big-endian order.
  std::string little, big;
  for (const char c : header) {
    // The braces build a string of exactly these two characters, zero included. A plain literal
    // would end at the zero.
    little += std::string{c, '\0'};
    big += std::string{'\0', c};
  }
  // The text is a std::string, not a pointer, because it is full of zero bytes and a C string
  // would end at the first one. The cases without a mark can be told apart only by where those
  // zeros stand.
  const struct {
    const char* what;
    std::string csv;
    const char* form;
  } cases[] = {
      {"little-endian with its mark", "\xFF\xFE" + little, "UTF-16LE"},
      {"big-endian with its mark", "\xFE\xFF" + big, "UTF-16BE"},
      {"little-endian without a mark", little, "UTF-16LE"},
      {"big-endian without a mark", big, "UTF-16BE"},
  };
  for (const auto& c : cases) {
    try {
      // The import has to throw. If it returns, the next line records the failure and the loop
      // still goes on to the other forms.
      ImportCsv(c.csv, "wide.csv");
      ADD_FAILURE() << "taken: " << c.what;
    } catch (const Failure& failure) {
      EXPECT_EQ(std::string(failure.what()),
                std::string("wide.csv is ") + c.form +
                    " text; save it as CSV in UTF-8 (CHIRP's own form) and import that")
          << c.what;
    }
  }
}

TEST(CsvImport, ToneSquelchKeepsItsToneAsTheEncoder) {
  // With TSQL the tone is taken from cToneFreq, not rToneFreq: 103.5 Hz is number 13, whereas 88.5
  // would have given 08. The two columns differ on purpose, so that reading the wrong one fails.
  // The lines end in a bare LF, which must be read as well.
  const CsvImport imported = ImportCsv(
      "Location,Frequency,Mode,Tone,rToneFreq,cToneFreq\n3,29.62,FM,TSQL,88.5,103.5\n", "tsql.csv");
  EXPECT_EQ(imported.table[3].toneEncode, "1");
  EXPECT_EQ(imported.table[3].toneNumber, "13");
  EXPECT_EQ(imported.report.messages,
            std::vector<std::string>{"tsql.csv:2: tone squelch taken as the tone encoder alone"});
}

// An empty file, one without Location, one without Mode, and one whose first row is already a
// channel. In the last, that row stands where the column names should, so none of the needed ones
// is found. These are thrown as a Failure, while a bad row is only reported.
TEST(CsvImport, AFileWithoutTheNeededColumnsIsNoChannelList) {
  for (const char* text : {"", "Name,Frequency,Mode\r\nx,14.1,CW\r\n",
                           "Location,Frequency\r\n1,14.1\r\n", "1,Home,14.195,USB\r\n"}) {
    try {
      ImportCsv(text, "no.csv");
      ADD_FAILURE() << "taken: " << text;
    } catch (const Failure& failure) {
      // rfind with position 0 looks at the start of the text only, so this checks that the message
      // opens with the file's name and leaves its wording free.
      EXPECT_EQ(std::string(failure.what()).rfind("no.csv", 0), 0u) << failure.what();
    }
  }
}

}  // namespace
}  // namespace halverin
