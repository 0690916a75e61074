// SPDX-License-Identifier: GPL-3.0-or-later
// The files the conversions write, read back by readers other programs use:
// two ADIF readers from the npm registry (when node and npm are there),
// Python's csv module and XML parser, xmllint, and a check of the rules
// CHIRP applies to a channel list.
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

#include "convert/adif_export.h"
#include "convert/adif_forms.h"
#include "convert/csv_export.h"
#include "convert/local_time.h"
#include "core/memory_table.h"
#include "memory/memory_file.h"
#include "support/scratch_dir.h"

namespace halverin {
namespace {

namespace fs = std::filesystem;
using test::ScratchDir;

// The scripts are run from the source tree, whose path the build passes in as a macro; they are
// not copied beside the test program.
const fs::path kScripts = fs::path(HALVERIN_SOURCE_DIR) / "tests" / "convert";
// The versions are pinned because the tests compare what these readers print word for word. The
// text goes into the npm command unquoted, so that the blank separates two arguments.
constexpr char kAdifReaders[] = "adif-parser-ts@0.7.7 tcadif@2.4.0";

// Single quotes keep the shell from expanding anything in a path. The text must not hold a single
// quote itself, which would end the quoting early.
std::string Quoted(const std::string& text) { return "'" + text + "'"; }

// What the command prints on standard output; nothing when it fails.
std::optional<std::string> Output(const std::string& command) {
  // popen hands the command to the shell, so redirections and && work in it. Only standard output
  // comes through the pipe; callers redirect standard error where they want it compared or
  // silenced.
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return std::nullopt;
  std::string out;
  std::array<char, 4096> buffer;
  // Reading goes on until the pipe is at its end, before pclose waits for the command; a command
  // still writing would otherwise be cut off. The length is passed along, so zero bytes in the
  // output are kept.
  for (std::size_t n; (n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0;)
    out.append(buffer.data(), n);
  // pclose gives the exit status, and anything but zero discards the text read so far. A checker
  // that prints some records and then fails therefore counts as failed, not as a partial answer.
  return pclose(pipe) == 0 ? std::optional<std::string>(out) : std::nullopt;
}

// The answer is in the exit status alone. The output goes to /dev/null, so success is an optional
// that holds an empty string.
bool Found(const char* tool) {
  return Output("command -v " + std::string(tool) + " >/dev/null 2>&1").has_value();
}

// The reader's node_modules beside the test program in the build tree,
// installed once; nothing when the registry cannot be reached. npm's cache
// and logs stay in the build tree too, out of the user's home.
bool BothInstalled(const fs::path& modules) {
  // Both packages are asked for, so an install that brought only one of them is not taken for
  // complete.
  return fs::exists(modules / "adif-parser-ts" / "package.json") &&
         fs::exists(modules / "tcadif" / "package.json");
}

std::optional<fs::path> AdifReaderModules() {
  // The link names the running program itself, so the place does not depend on the directory the
  // tests are started from.
  const fs::path home = fs::read_symlink("/proc/self/exe").parent_path() / "adif-readers";
  const fs::path modules = home / "node_modules";
  if (BothInstalled(modules)) return modules;
  // The process id gives each test run a directory of its own, so two runs at once don't install
  // into each other's files.
  const fs::path scratch = home.string() + ".tmp-" + std::to_string(getpid());
  const fs::path cache = home.string() + "-npm-cache";
  fs::create_directories(scratch);
  // npm works inside the scratch directory and is stopped after 180 seconds, so that an
  // unreachable registry ends in a skipped test instead of a hanging one.
  const bool installed =
      Output("cd " + Quoted(scratch.string()) + " && npm_config_update_notifier=false" +
             " timeout 180 npm install --no-audit --no-fund --no-save --silent --cache " +
             Quoted(cache.string()) + " " + kAdifReaders + " >/dev/null 2>&1")
          .has_value();
  std::error_code error;
  // Scratch and target lie side by side, so the move is a single rename and another run never sees
  // a half-filled directory. If the other run was first, the target is not empty, the rename fails
  // and its error is ignored on purpose.
  if (installed) fs::rename(scratch, home, error);  // another test run may have won the race
  fs::remove_all(scratch, error);
  // What counts is whether the packages are there now, not whether this run installed them: the
  // run that lost the race uses the winner's copy.
  if (BothInstalled(modules)) return modules;
  return std::nullopt;
}

// A logbook with what the readers trip over: PC letters, box lines and a
// degree sign in the notes, a tag's text in them, a contact outside every
// band, and a duplicate. (A contact without a frequency is listed as a
// problem and has no BAND or FREQ, which a strict reader refuses.)
const std::string kOddLogbook =
    "N0CALL, 14.195.00,USB,01-15-1995,14:30:05,59,first contact on 20 m\r\n"
    "DL1ABC,  7.030.00,CW,03-31-2024,02:30:00,579,Gr\x81\xE1"
    "e \xC4\xC4 <EOR> 20\xF8 & <b>\r\n"
    "WWV, 15.000.00,AM,06-01-2024,12:00:00,,time signal\r\n"
    "K1ABC, 14.080.00,FSK,10-27-2024,02:30:00,599,on the repeated hour\r\n"
    "N0CALL, 14.195.00,USB,01-15-1995,14:30:05,59,first contact on 20 m\r\n";

std::string Exported(AdifForm form) {
  // The zone must stay in force until ExportAdif returns, as the logbook's times are local and are
  // turned into UTC during the export.
  const ZoneInForce zone(std::string("Europe/Berlin"));
  // The fixed time is 2026-01-01 00:00:00 UTC, which the header check expects as
  // created_timestamp; the current time would make the output differ on each run. The station call
  // is given in lower case and must come out as DL9XYZ.
  return ExportAdif(kOddLogbook,
                    {"Logb\xC3\xBC"
                     "cher/logbook.lgb",
                     "dl9xyz", form},
                    1'767'225'600)
      .text;
}

// Fields sorted by name, as the checks print them.
const std::string kRecordsRead =
    "band=20m|call=N0CALL|comment=first contact on 20 m|freq=14.19500|mode=SSB|qso_date=19950115|"
    "rst_sent=59|station_callsign=DL9XYZ|submode=USB|time_on=133005\n"
    "band=40m|call=DL1ABC|comment=Grusse -- <EOR> 20deg & <b>|freq=7.03000|mode=CW|"
    "qso_date=20240331|rst_sent=579|station_callsign=DL9XYZ|time_on=013000\n"
    "call=WWV|comment=time signal|freq=15.00000|mode=AM|qso_date=20240601|"
    "station_callsign=DL9XYZ|time_on=100000\n"
    "band=20m|call=K1ABC|comment=on the repeated hour|freq=14.08000|mode=RTTY|qso_date=20241027|"
    "rst_sent=599|station_callsign=DL9XYZ|time_on=003000\n";

// The version comes from the build as a string literal and is joined to its neighbours by the
// compiler, so this text follows a new version by itself.
const std::string kHeaderRead =
    "header adif_ver=3.1.4|created_timestamp=20260101 000000|programid=HALVERIN|"
    "programversion=" HALVERIN_VERSION "\n";

// Four records are expected from five lines, as the duplicate goes out once. The times show the
// Berlin clock: 14:30:05 in January is 13:30:05 UTC, 12:00 in June is 10:00, the skipped 02:30 in
// March is 01:30 and the repeated 02:30 in October is 00:30. WWV's 15 MHz lies in no band, so that
// record has a freq but no band.
TEST(ExternalReaders, TwoAdifReadersFromNpmReadTheAdiFileAsUtf8Text) {
  // Missing tools or an unreachable registry skip the test instead of failing it, so the suite can
  // run on a machine without them.
  if (!Found("node") || !Found("npm")) GTEST_SKIP() << "node or npm is not installed";
  const std::optional<fs::path> modules = AdifReaderModules();
  if (!modules) GTEST_SKIP() << "could not install " << kAdifReaders << " from the npm registry";

  const std::string adif = Exported(AdifForm::Adi);
  // In pure ASCII a field's length is the same in bytes and in characters, so it can't matter
  // which of the two a reader counts.
  for (const char c : adif)
    ASSERT_TRUE(c == '\n' || (c >= 32 && c <= 126)) << "not printable ASCII: " << int(c);
  ScratchDir dir;
  dir.Write("log.adi", adif);
  const std::optional<std::string> read =
      Output("node " + Quoted((kScripts / "adif_reader_check.js").string()) + " " +
             Quoted(modules->string()) + " " + Quoted(dir.Path("log.adi")));
  ASSERT_TRUE(read) << "an ADIF reader failed on:\n" << adif;
  // Both readers must give the same header and records. The text is built once and expected twice,
  // so neither can differ from the other unnoticed.
  EXPECT_EQ(*read, "== adif-parser-ts\n" + kHeaderRead + kRecordsRead + "== tcadif\n" +
                       kHeaderRead + kRecordsRead);
}

// The check can fail: a length that counts UTF-8 bytes makes the character
// counting reader run past the end of the record, and tcadif refuses the
// letters the String fields may not hold.
TEST(ExternalReaders, TheAdifReadersRefuseWhatTheStandardForbidsInAdi) {
  if (!Found("node") || !Found("npm")) GTEST_SKIP() << "node or npm is not installed";
  const std::optional<fs::path> modules = AdifReaderModules();
  if (!modules) GTEST_SKIP() << "could not install " << kAdifReaders << " from the npm registry";
  const std::string header = "<ADIF_VER:5>3.1.4 <EOH>\n";
  const std::string good =
      "<CALL:3>K1A <QSO_DATE:8>20240101 <TIME_ON:4>1200 <BAND:3>20m <MODE:2>CW <EOR>\n";
  ScratchDir dir;
  // The comment has four characters but six bytes and is declared with 6. A reader that counts
  // characters takes two more than the field holds and runs into the <EOR>. The good record behind
  // it gives such a reader something to run on into.
  dir.Write("bytes.adi",
            header +
                "<CALL:3>K1A <QSO_DATE:8>20240101 <TIME_ON:4>1200 <BAND:3>20m <MODE:2>CW "
                "<COMMENT:6>Gr\xC3\xBC\xC3\x9F <EOR>\n" +
                good);
  // The form is correct here and only the value is wrong: 11m is not in ADIF's list of bands.
  dir.Write("band.adi", header +
                            "<CALL:3>K1A <QSO_DATE:8>20240101 <TIME_ON:4>1200 "
                            "<BAND:3>11m <MODE:2>AM <EOR>\n");
  const std::string check = "node " + Quoted((kScripts / "adif_reader_check.js").string()) + " " +
                            Quoted(modules->string()) + " ";
  EXPECT_FALSE(Output(check + Quoted(dir.Path("bytes.adi")) + " 2>/dev/null"));
  EXPECT_FALSE(Output(check + Quoted(dir.Path("band.adi")) + " 2>/dev/null"));
  // The same command has to succeed on a correct file. Without this, the two refusals above would
  // also pass if node or the script could not run at all.
  dir.Write("good.adi", header + good);
  EXPECT_TRUE(Output(check + Quoted(dir.Path("good.adi"))));
}

TEST(ExternalReaders, TheAdxFileIsXmlByAdxsRulesWithTheNotesAsWritten) {
  if (!Found("python3")) GTEST_SKIP() << "python3 is not installed";
  const std::string adx = Exported(AdifForm::Adx);
  ScratchDir dir;
  dir.Write("log.adx", adx);
  // xmllint is an extra: where it is missing the test goes on, as the Python script parses the XML
  // too.
  if (Found("xmllint")) {
    EXPECT_TRUE(Output("xmllint --noout " + Quoted(dir.Path("log.adx")))) << adx;
  }
  const std::optional<std::string> read =
      Output("python3 " + Quoted((kScripts / "adx_check.py").string()) + " " +
             Quoted(dir.Path("log.adx")));
  ASSERT_TRUE(read) << adx;
  std::string records = kRecordsRead;
  const std::string ascii = "comment=Grusse -- <EOR> 20deg & <b>|";
  // The ADX holds the note a second time in its own letters, in a field that sorts right behind
  // comment. It is inserted into one record only, because the other notes are plain ASCII and need
  // no such field.
  records.insert(records.find(ascii) + ascii.size(), "comment_intl=Grüße ── <EOR> 20° & <b>|");
  EXPECT_EQ(*read, kHeaderRead + records);
}

// Each rule of the check, broken once.
TEST(ExternalReaders, TheAdxCheckRefusesWhatAdxForbids) {
  if (!Found("python3")) GTEST_SKIP() << "python3 is not installed";
  // The HEADER is left open, so that a case can either close it or first put a faulty element
  // inside.
  const std::string head =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ADX><HEADER><ADIF_VER>3.1.4</ADIF_VER>";
  const std::pair<const char*, std::string> bad[] = {
      {"another root", "<?xml version=\"1.0\"?><ADIF><HEADER/><RECORDS/></ADIF>"},
      {"no header", "<?xml version=\"1.0\"?><ADX><RECORDS/></ADX>"},
      {"no version", "<?xml version=\"1.0\"?><ADX><HEADER/><RECORDS/></ADX>"},
      {"a letter in a String field",
       head + "</HEADER><RECORDS><RECORD><COMMENT>Grüße</COMMENT></RECORD></RECORDS></ADX>"},
      {"a line break in an _INTL field",
       head +
           "</HEADER><RECORDS><RECORD><COMMENT_INTL>a\nb</COMMENT_INTL></RECORD></RECORDS></ADX>"},
      {"an application field as an element",
       head + "</HEADER><RECORDS><RECORD><APP_X_Y>1</APP_X_Y></RECORD></RECORDS></ADX>"},
      {"an APP without its program",
       head + "</HEADER><RECORDS><RECORD><APP FIELDNAME=\"Y\" TYPE=\"S\">1</APP></RECORD>"
              "</RECORDS></ADX>"},
      {"a USERDEF without its number",
       head + "<USERDEF TYPE=\"S\">EXTRA</USERDEF></HEADER><RECORDS/></ADX>"},
      {"a field in lower case",
       head + "</HEADER><RECORDS><RECORD><call>K1A</call></RECORD></RECORDS></ADX>"},
      {"a record field in the header", head + "<CALL>K1A</CALL></HEADER><RECORDS/></ADX>"},
      {"not XML", head + "</HEADER><RECORDS><RECORD><CALL>K1A</RECORD></RECORDS></ADX>"},
      {"a date before 1930",
       head + "</HEADER><RECORDS><RECORD><QSO_DATE>19291231</QSO_DATE></RECORD></RECORDS></ADX>"},
      {"no such day",
       head + "</HEADER><RECORDS><RECORD><QSO_DATE>20230229</QSO_DATE></RECORD></RECORDS></ADX>"},
      {"a time of 24 hours",
       head + "</HEADER><RECORDS><RECORD><TIME_ON>240000</TIME_ON></RECORD></RECORDS></ADX>"},
  };
  ScratchDir dir;
  // Each text overwrites the same file, and a case passes when the script exits with an error. The
  // name of the case is printed on failure, since the script's own message is thrown away.
  for (const auto& [what, text] : bad) {
    dir.Write("bad.adx", text);
    EXPECT_FALSE(Output("python3 " + Quoted((kScripts / "adx_check.py").string()) + " " +
                        Quoted(dir.Path("bad.adx")) + " 2>/dev/null"))
        << what;
  }
  // The counterpart that must pass stays close to the limits: 19300101 is the day after the
  // refused 19291231, the time has four digits instead of six, and the APP element has the program
  // name that a bad case lacks.
  dir.Write("good.adx", head +
                            "<APP PROGRAMID=\"P\" FIELDNAME=\"F\" TYPE=\"S\">x</APP>"
                            "</HEADER><RECORDS><RECORD><CALL>K1A</CALL><COMMENT_INTL>Grüße"
                            "</COMMENT_INTL><QSO_DATE>19300101</QSO_DATE><TIME_ON>2359</TIME_ON>"
                            "</RECORD></RECORDS></ADX>");
  EXPECT_EQ(Output("python3 " + Quoted((kScripts / "adx_check.py").string()) + " " +
                   Quoted(dir.Path("good.adx"))),
            "header adif_ver=3.1.4|app=x\ncall=K1A|comment_intl=Grüße|qso_date=19300101|"
            "time_on=2359\n");
}

// A logbook edited by hand, on a clock kept on UTC: a time that does not
// read on a day before ADIF's dates, a leap second, a tag typed for a call,
// modes typed by hand and control bytes in the notes. The ADX keeps to
// ADIF's types; the contact with the tag for a call is not in it.
const std::string kHandEditedLogbook =
    "K1ABC, 14.195.00,SSB,01-01-1929,24:00:00,59,before ADIF's dates\r\n"
    "W1AW,  7.030.00,CW-R,06-01-2024,23:59:60,599,a leap second\r\n"
    "<EOR>, 14.195.00,USB,06-01-2024,12:00:00,59,a tag for a call\r\n"
    "G4ABC, 14.080.00,RTTY,06-01-2024,12:00:00,599,a\ttab\x01 and \xE1\r\n";

TEST(ExternalReaders, AHandEditedLogbooksAdxKeepsToAdifsTypes) {
  if (!Found("python3")) GTEST_SKIP() << "python3 is not installed";
  // On UTC local time and exported time are the same, so the expected values can be read straight
  // off the logbook.
  const ZoneInForce zone(std::string("UTC"));
  const std::string adx =
      ExportAdif(kHandEditedLogbook, {"logbook.lgb", "", AdifForm::Adx}, 1'767'225'600).text;
  ScratchDir dir;
  dir.Write("log.adx", adx);
  // A value that does not fit its type is left out alone and the rest of the contact stays: the
  // first loses date and time, the leap second costs W1AW only its time. The contact whose call is
  // a tag is gone altogether, so four lines give three records. The tab and the \x01 each become a
  // blank, which makes two before "and".
  EXPECT_EQ(Output("python3 " + Quoted((kScripts / "adx_check.py").string()) + " " +
                   Quoted(dir.Path("log.adx"))),
            kHeaderRead +
                "band=20m|call=K1ABC|comment=before ADIF's dates|freq=14.19500|mode=SSB|"
                "rst_sent=59\n"
                "band=40m|call=W1AW|comment=a leap second|freq=7.03000|mode=CW|"
                "qso_date=20240601|rst_sent=599\n"
                "band=20m|call=G4ABC|comment=a tab  and ss|comment_intl=a tab  and ß|"
                "freq=14.08000|mode=RTTY|qso_date=20240601|rst_sent=599|time_on=120000\n")
      << adx;
}

// Modes typed by hand go out as modes of ADIF's list, which tcadif checks.
TEST(ExternalReaders, HandTypedModesAreModesTheAdifReadersTake) {
  if (!Found("node") || !Found("npm")) GTEST_SKIP() << "node or npm is not installed";
  const std::optional<fs::path> modules = AdifReaderModules();
  if (!modules) GTEST_SKIP() << "could not install " << kAdifReaders << " from the npm registry";
  const ZoneInForce zone(std::string("UTC"));
  // The options are left at their defaults, so no station call is given and the expected records
  // have no station_callsign. The reports and notes are empty in the logbook and likewise appear
  // as no field at all.
  const std::string adi = ExportAdif(
                              "K1A, 14.195.00,SSB,06-01-2024,12:00:00,,\r\n"
                              "K1B, 14.080.00,rtty,06-01-2024,12:00:00,,\r\n"
                              "K1C, 14.030.00,CW-R,06-01-2024,12:00:00,,\r\n"
                              "K1D, 14.080.00,FSK-R,06-01-2024,12:00:00,,\r\n",
                              {}, 1'767'225'600)
                              .text;
  ScratchDir dir;
  dir.Write("modes.adi", adi);
  // SSB stays without a submode, as the log does not say which sideband. Lower case is accepted,
  // and the -R of the two reverse modes is dropped: CW-R becomes CW, and FSK-R becomes RTTY.
  const std::string records =
      "band=20m|call=K1A|freq=14.19500|mode=SSB|qso_date=20240601|time_on=120000\n"
      "band=20m|call=K1B|freq=14.08000|mode=RTTY|qso_date=20240601|time_on=120000\n"
      "band=20m|call=K1C|freq=14.03000|mode=CW|qso_date=20240601|time_on=120000\n"
      "band=20m|call=K1D|freq=14.08000|mode=RTTY|qso_date=20240601|time_on=120000\n";
  EXPECT_EQ(Output("node " + Quoted((kScripts / "adif_reader_check.js").string()) + " " +
                   Quoted(modules->string()) + " " + Quoted(dir.Path("modes.adi"))),
            "== adif-parser-ts\n" + kHeaderRead + records + "== tcadif\n" + kHeaderRead + records)
      << adi;
}

TEST(ExternalReaders, PythonsCsvModuleReadsTheChannelListAsWritten) {
  if (!Found("python3")) GTEST_SKIP() << "python3 is not installed";
  MemoryTable table;
  table[0] = {"0", "", "00", "00000030000", "1", "0", "0", "01", "", "lowest"};
  // The blanks around the note are gone in the expected output, and the Name is cut from the
  // trimmed text: "DX windo", not "  DX win".
  table[5] = {"0", "", "05", "00014025000", "3", "1", "0", "01", "", "  DX window  "};
  table[7] = {"0",
              "",
              "07",
              "00029600000",
              "4",
              "0",
              "1",
              "12",
              "",
              "say \"hi\" \x81"
              "ber"};
  // An empty note leaves both Name and Comment empty, and the expected line for channel 99 shows
  // neither, as the script prints only fields that hold something.
  table[99] = {"0", "", "99", "00007050000", "6", "0", "0", "38", "", ""};
  ScratchDir dir;
  dir.Write("list.csv", ExportCsv(MemoryFileText(table), "list.str").text);
  // Standard error is joined to the output, so a warning from Python would show up in the
  // comparison too.
  const std::optional<std::string> read =
      Output("python3 " + Quoted((kScripts / "csv_reader_check.py").string()) + " " +
             Quoted(dir.Path("list.csv")) + " 2>&1");
  ASSERT_TRUE(read) << "Python's csv module failed on the file";
  // These columns are the same in every row of the export, so they are written down once and put
  // between the parts that differ.
  const std::string rest =
      "DtcsCode='023'|DtcsPolarity='NN'|RxDtcsCode='023'|CrossMode='Tone->Tone'|";
  EXPECT_EQ(
      *read,
      "header Location|Name|Frequency|Duplex|Offset|Tone|rToneFreq|cToneFreq|DtcsCode|"
      "DtcsPolarity|RxDtcsCode|CrossMode|Mode|TStep|Skip|Power|Comment|URCALL|RPT1CALL|"
      "RPT2CALL|DVCODE\n"
      "Location='0'|Name='lowest'|Frequency='0.030000'|Offset='0.000000'|rToneFreq='67.0'|"
      "cToneFreq='67.0'|" +
          rest +
          "Mode='LSB'|TStep='5.00'|Power='100W'|Comment='lowest'\n"
          "Location='5'|Name='DX windo'|Frequency='14.025000'|Offset='0.000000'|"
          "rToneFreq='67.0'|cToneFreq='67.0'|" +
          rest +
          "Mode='CW'|TStep='5.00'|Skip='S'|Power='100W'|Comment='DX window'\n"
          "Location='7'|Name='say \"hi\"'|Frequency='29.600000'|Offset='0.000000'|Tone='Tone'|"
          "rToneFreq='100.0'|cToneFreq='100.0'|" +
          rest +
          "Mode='FM'|TStep='5.00'|Power='100W'|Comment='say \"hi\" über'\n"
          "Location='99'|Frequency='7.050000'|Offset='0.000000'|rToneFreq='250.3'|"
          "cToneFreq='250.3'|" +
          rest + "Mode='RTTY'|TStep='5.00'|Power='100W'\n");
}

TEST(ExternalReaders, TheChannelListKeepsTheRulesCurrentChirpLoadsBy) {
  if (!Found("python3")) GTEST_SKIP() << "python3 is not installed";
  MemoryTable table;
  table[0] = {"0", "", "00", "00000030000", "1", "0", "0", "01", "", "lowest"};
  // The note holds both quotes and a comma, the two characters that matter to CSV quoting, and the
  // channel is locked out, so the Skip column is filled as well.
  table[7] = {"0",
              "",
              "07",
              "00029600000",
              "4",
              "1",
              "1",
              "12",
              "",
              "say \"hi\", \x81"
              "ber"};
  table[99] = {"0", "", "99", "00007050000", "6", "0", "0", "38", "", ""};
  ScratchDir dir;
  dir.Write("list.csv", ExportCsv(MemoryFileText(table), "list.str").text);
  const std::string check = "python3 " + Quoted((kScripts / "chirp_csv_check.py").string()) + " ";
  // The script is expected to print no more than the number of channels it accepted. All three
  // must be counted; one that was dropped would make the line differ.
  EXPECT_EQ(Output(check + Quoted(dir.Path("list.csv")) + " 2>&1"), "channels 3\n");
}

// The check can fail: each rule it holds, broken once.
TEST(ExternalReaders, TheChirpCheckRefusesWhatChirpRefuses) {
  if (!Found("python3")) GTEST_SKIP() << "python3 is not installed";
  // Nine columns. A row needs a field for each, which the short row below breaks by ending after
  // the Mode.
  const std::string header = "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,Mode,Power\r\n";
  // The check is stricter than the program's own import: a Location of "1.0" is refused here,
  // although ImportCsv takes "5.0" for channel 5.
  const std::pair<const char*, const char*> rows[] = {
      {"empty Power", "1,a,14.1,,0.0,,88.5,CW,"},
      {"Power in another unit", "1,a,14.1,,0.0,,88.5,CW,100mW"},
      {"a Location with a fraction", "1.0,a,14.1,,0.0,,88.5,CW,100W"},
      {"no Location", ",a,14.1,,0.0,,88.5,CW,100W"},
      {"a Duplex CHIRP lacks", "1,a,14.1,x,0.0,,88.5,CW,100W"},
      {"a mode CHIRP lacks", "1,a,14.1,,0.0,,88.5,SSB,100W"},
      {"a tone mode CHIRP lacks", "1,a,14.1,,0.0,DCS,88.5,CW,100W"},
      {"seven decimals", "1,a,14.1000001,,0.0,,88.5,CW,100W"},
      {"a short row", "1,a,14.1,,0.0,,88.5,CW"},
  };
  ScratchDir dir;
  const std::string check = "python3 " + Quoted((kScripts / "chirp_csv_check.py").string()) + " ";
  for (const auto& [what, row] : rows) {
    dir.Write("bad.csv", header + row + "\r\n");
    EXPECT_FALSE(Output(check + Quoted(dir.Path("bad.csv")) + " 2>/dev/null")) << what;
  }
  // A header with no rows is refused as well, so an export that lost its channels can't pass the
  // check.
  dir.Write("none.csv", header);
  EXPECT_FALSE(Output(check + Quoted(dir.Path("none.csv")) + " 2>/dev/null"));
  // This file shows what is still allowed beside the refusals: Duplex off, Offset and Tone left
  // empty, and a Power in watts with or without the W. It also proves that the failures above come
  // from the rows and not from the script failing to start.
  dir.Write("good.csv", header + "1,a,14.1,off,0.0,Tone,88.5,CW,100\r\n2,b,7.1,,,,88.5,LSB,5W\r\n");
  EXPECT_EQ(Output(check + Quoted(dir.Path("good.csv"))), "channels 2\n");
}

}  // namespace
}  // namespace halverin
