// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/conversion_runner.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "cli/options.h"
#include "support/scratch_dir.h"

namespace halverin {
namespace {

using test::InScratchDir;

// Drives the conversion modes through RunConversion as a command line would, and checks the exit
// status, both output streams and the files left behind. Convert gathers status and texts in an
// Outcome; the file names are relative and meet the files each test puts in its scratch directory.
// Status 0 is a finished conversion, 1 a problem with the data or a file, 2 a wrong command line.
// The export's clock times depend on the zone, so tests that check them fix it with --log-zone or
// TzSetting.
const char kGood[] = "N0CALL, 14.195.00,USB,01-15-1995,14:30:05,59,first contact on 20 m\r\n";
// The empty second field is the missing frequency; the rest of the record is filled in, so it can
// still be exported.
const char kNoFrequency[] = "K1ABC,,CW,01-15-1995,14:35:00,599,\r\n";

struct Outcome {
  // No expected status is -1, so an Outcome that was not filled in fails its check.
  int status = -1;
  std::string out, err;
};

// Takes the two streams apart, so a test can tell converted data on standard output from messages
// on standard error.
Outcome Convert(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  Outcome run;
  run.status = RunConversion(args, out, err);
  run.out = out.str();
  run.err = err.str();
  return run;
}

bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// TZ for the life of the object, put back after.
class TzSetting {
 public:
  explicit TzSetting(const char* value) {
    // Copied into a string before setenv, since the pointer from getenv may not outlive a change
    // of the variable.
    if (const char* old = std::getenv("TZ")) previous_ = old;
    setenv("TZ", value, 1);
  }
  ~TzSetting() {
    if (previous_) {
      setenv("TZ", previous_->c_str(), 1);
    } else {
      // An unset TZ and an empty one mean different things, so a variable that was not there is
      // removed and not set to "".
      unsetenv("TZ");
    }
  }

 private:
  std::optional<std::string> previous_;
};

TEST(ConversionRunner, TheModesAreTheFirstArgumentOnly) {
  for (const char* mode : {"--export-adif", "--export-csv", "--import-csv"})
    EXPECT_TRUE(IsConversionMode(mode)) << mode;
  // Near misses: another option, a cut-off name, a name without its dashes and an empty argument.
  // The match must be on the whole word.
  for (const char* other : {"--simulate", "--export", "export-adif", ""})
    EXPECT_FALSE(IsConversionMode(other)) << other;
  const std::string usage = UsageText();
  for (const char* form :
       {"--export-adif [LOGBOOK] [-o FILE] [--format adi|adx] [--my-call CALL]",
        "--export-csv NAME.str [-o FILE]", "--import-csv FILE.csv NAME.str [--force]"})
    EXPECT_TRUE(Contains(usage, form)) << form;
}

TEST(ConversionRunner, UsageErrorsGiveStatusTwoTheReasonAndWhereTheUsageIs) {
  InScratchDir scratch;
  scratch.dir.Write("logbook.lgb", kGood);
  scratch.dir.Write("a.str", "");
  // Several cases name the input as the output. With no logbook named, "logbook.lgb" is the input,
  // so "-o logbook.lgb" must be refused, and "./logbook.lgb" too, although it is spelled
  // differently. The last case shows that --force does not lift this rule. The adi and adx pairs
  // have a --format that contradicts the file's extension.
  const std::vector<std::string> wrong[] = {
      {"--export-adif", "one.lgb", "two.lgb"},
      {"--export-adif", "--force"},
      {"--export-adif", "--bogus"},
      {"--export-adif", "-o"},
      {"--export-adif", "--my-call="},
      {"--export-adif", "--log-zone", ""},
      {"--export-adif", "--log-zone", "Mars/Base"},
      {"--export-adif", "--format", "xml"},
      {"--export-adif", "--format", "adi", "-o", "log.adx"},
      {"--export-adif", "--format", "adx", "-o", "log.adi"},
      {"--export-csv", "a.str", "--format", "adx"},
      {"--export-adif", "-o", "logbook.lgb"},
      {"--export-adif", "-o", "./logbook.lgb"},
      {"--export-csv"},
      {"--export-csv", "a.str", "--log-zone", "UTC"},
      {"--export-csv", "a.str", "-o", "a.str"},
      {"--import-csv", "a.csv"},
      {"--import-csv", "a.csv", "b.str", "-o", "c.str"},
      {"--import-csv", "a.str", "a.str", "--force"},
  };
  for (const auto& args : wrong) {
    const Outcome run = Convert(args);
    EXPECT_EQ(run.status, 2) << args.back();
    // The reason on one line, and where the usage is.
    EXPECT_TRUE(run.err.starts_with("halverin: ")) << run.err;
    EXPECT_TRUE(run.err.ends_with("\nsee halverin --help\n")) << run.err;
    // Two line ends in all: one closes the reason, the other the pointer to the usage.
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 2) << run.err;
    EXPECT_EQ(run.out, "");
  }
  // A refusal has to come before the output is opened for writing, or the cases that name their
  // input as output would have emptied these files.
  EXPECT_EQ(scratch.dir.Read("logbook.lgb"), kGood);
  EXPECT_EQ(scratch.dir.Read("a.str"), "");
}

TEST(ConversionRunner, ATzThatNamesNoZoneIsAUsageErrorUnlessLogZoneIsGiven) {
  InScratchDir scratch;
  scratch.dir.Write("logbook.lgb", kGood);
  const TzSetting tz("Nowhere/Special");
  const Outcome refused = Convert({"--export-adif"});
  EXPECT_EQ(refused.status, 2);
  EXPECT_TRUE(Contains(refused.err, "TZ=\"Nowhere/Special\"")) << refused.err;
  // Same TZ as before, but --log-zone settles the zone, so the bad variable no longer matters.
  const Outcome utc = Convert({"--export-adif", "--log-zone=UTC"});
  EXPECT_EQ(utc.status, 0) << utc.err;
  EXPECT_TRUE(Contains(utc.out, "<TIME_ON:6>143005")) << utc.out;
  // Still the value set above: a run with its own --log-zone leaves the variable as it found it.
  EXPECT_STREQ(std::getenv("TZ"), "Nowhere/Special");
}

TEST(ConversionRunner, AdifOfTheLogbookHereOnStandardOutputWithTheSummaryOnStandardError) {
  InScratchDir scratch;
  scratch.dir.Write("logbook.lgb", kGood);
  // Berlin is one hour ahead of UTC in January, so the logged 14:30:05 must come out as 133005.
  const TzSetting tz("Europe/Berlin");
  const Outcome run = Convert({"--export-adif", "--my-call", "dl9xyz"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(Contains(run.out, "<CALL:6>N0CALL <QSO_DATE:8>19950115 <TIME_ON:6>133005 "))
      << run.out;
  EXPECT_TRUE(Contains(run.out, "<STATION_CALLSIGN:6>DL9XYZ <EOR>")) << run.out;
  // The whole text is compared, so any extra notice on a run without problems would fail here.
  EXPECT_EQ(run.err,
            "halverin: logbook.lgb: records read: 1, written: 1, duplicates skipped: 0, "
            "with problems: 0, local times at a clock change: 0, spelled in ASCII: 0\n");
  EXPECT_EQ(scratch.dir.Read("logbook.lgb"), kGood);
}

TEST(ConversionRunner, AProblemRecordGivesStatusOneAndItsLineAfterTheFileIsWritten) {
  InScratchDir scratch;
  scratch.dir.Write("old.lgb", std::string(kGood) + kNoFrequency);
  const Outcome run = Convert({"--export-adif", "old.lgb", "-o", "out.adi", "--log-zone", "UTC"});
  // Status 1 does not mean that nothing was written: the output file holds both records, and the
  // status points to the message about the second.
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  // The number is the record's line in the logbook, counted from 1.
  EXPECT_TRUE(Contains(run.err, "old.lgb:2: no frequency\n")) << run.err;
  EXPECT_TRUE(Contains(scratch.dir.Read("out.adi"), "<CALL:5>K1ABC <QSO_DATE:8>19950115"));
  // The full directory list also shows that no temporary file stays behind.
  EXPECT_EQ(scratch.dir.Entries(), (std::vector<std::string>{"old.lgb", "out.adi"}));
}

TEST(ConversionRunner, ALogbookThatCannotBeReadGivesItsReasonAndStatusOne) {
  InScratchDir scratch;
  // The zone is given so that the host's TZ cannot turn the expected status 1 into a usage error.
  const Outcome missing = Convert({"--export-adif", "--log-zone", "UTC"});
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.out, "");
  EXPECT_EQ(missing.err, "halverin: cannot open logbook.lgb: No such file or directory\n");
  // A directory is a different failure from a missing name: on Linux it can be opened for reading,
  // and only the read itself fails.
  ASSERT_EQ(mkdir(scratch.dir.Path("folder.lgb").c_str(), 0755), 0);
  const Outcome folder = Convert({"--export-adif", "folder.lgb", "--log-zone", "UTC"});
  EXPECT_EQ(folder.status, 1);
  EXPECT_TRUE(Contains(folder.err, "folder.lgb")) << folder.err;
  EXPECT_EQ(scratch.dir.Entries(), std::vector<std::string>{"folder.lgb"});
}

TEST(ConversionRunner, AFailedWriteToStandardOutputIsStatusOne) {
  InScratchDir scratch;
  scratch.dir.Write("logbook.lgb", kGood);
  // A stream without a buffer is in the bad state from the start, so every write to it fails.
  // Convert brings its own streams and cannot be used here.
  std::ostream closed(nullptr);
  std::ostringstream err;
  EXPECT_EQ(RunConversion({"--export-adif", "--log-zone", "UTC"}, closed, err), 1);
  EXPECT_TRUE(Contains(err.str(), "cannot write standard output")) << err.str();
}

TEST(ConversionRunner, CsvExportAndAnImportThatReplacesAFileOnlyWhenForced) {
  InScratchDir scratch;
  const std::string memory_file =
      "0, ,05,00014025000,3,0,0,01, ,DX window\r\n" + std::string(",,,,,,,,,\r\n");
  scratch.dir.Write("dx.str", memory_file);
  const Outcome exported = Convert({"--export-csv", "dx.str"});
  EXPECT_EQ(exported.status, 0) << exported.err;
  // The name column holds eight characters, so "DX window" is cut to "DX windo"; 14025000 Hz
  // becomes 14.025000 MHz.
  EXPECT_TRUE(Contains(exported.out, "\r\n5,DX windo,14.025000,")) << exported.out;
  scratch.dir.Write("dx.csv", exported.out);

  const Outcome fresh = Convert({"--import-csv", "dx.csv", "new.str"});
  EXPECT_EQ(fresh.status, 0) << fresh.err;
  const std::string written = scratch.dir.Read("new.str");
  const std::string channel_5 = "0, ,05,00014025000,3,0,0,01, ,DX window\r\n";
  // The import writes a full file of 100 rows whatever the list holds: 99 empty ones of 13 bytes
  // and the 41 bytes of channel 5, 1328 in all.
  EXPECT_EQ(written.size(), 99 * std::string(", ,,,,,,, ,\r\n").size() + channel_5.size());
  // The full "DX window" is back, although the name column had only its first eight characters.
  // The line end in front shows that the match starts a row.
  EXPECT_TRUE(Contains(written, "\r\n" + channel_5)) << written;

  scratch.dir.Write("new.str", "keep me");
  const Outcome refused = Convert({"--import-csv", "dx.csv", "new.str"});
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(refused.err, "halverin: new.str exists; give --force to replace it\n");
  EXPECT_EQ(scratch.dir.Read("new.str"), "keep me");
  const Outcome forced = Convert({"--import-csv", "dx.csv", "new.str", "--force"});
  EXPECT_EQ(forced.status, 0) << forced.err;
  // The forced import gives the same bytes as the fresh one, with nothing left of "keep me".
  EXPECT_EQ(scratch.dir.Read("new.str"), written);
  EXPECT_EQ(scratch.dir.Entries(), (std::vector<std::string>{"dx.csv", "dx.str", "new.str"}));
}

// The zone database's names and POSIX rules; no paths, no files that are
// not zone files.
TEST(ConversionRunner, LogZoneTakesTheZoneDatabasesNamesOnly) {
  InScratchDir scratch;
  scratch.dir.Write("logbook.lgb", kGood);  // 14:30:05 on 15 January 1995
  // In a POSIX rule the sign counts hours west of Greenwich: GMT+2 is two hours behind UTC, so
  // 14:30:05 becomes 163005, and CET-1 is one hour ahead, giving 133005. New York is five hours
  // behind in January, giving 193005.
  const std::pair<const char*, const char*> taken[] = {
      {"UTC", "143005"},     {"utc", "143005"},           {"Gmt", "143005"},
      {"Etc/UTC", "143005"}, {"Europe/Berlin", "133005"}, {"America/New_York", "193005"},
      {"GMT+2", "163005"},   {"CET-1", "133005"},
  };
  for (const auto& [zone, time_on] : taken) {
    const Outcome run = Convert({"--export-adif", "--log-zone", zone});
    EXPECT_EQ(run.status, 0) << zone << ": " << run.err;
    EXPECT_TRUE(Contains(run.out, std::string("<TIME_ON:6>") + time_on)) << zone;
  }
  // The file really exists in the working directory, so "notazone" is refused for what it is and
  // not because it is missing.
  scratch.dir.Write("notazone", "not a zone\n");
  for (const char* zone : {"/etc/passwd", "/usr/share/zoneinfo/UTC", "zone.tab", "iso3166.tab",
                           "../zoneinfo/UTC", "./notazone", "notazone", "Europe", ":UTC0"}) {
    const Outcome run = Convert({"--export-adif", "--log-zone", zone});
    EXPECT_EQ(run.status, 2) << zone;
    EXPECT_TRUE(Contains(run.err, "names no time zone")) << run.err;
    EXPECT_EQ(run.out, "");
  }
}

TEST(ConversionRunner, AdxByItsNameOrByFormatAdiByDefault) {
  InScratchDir scratch;
  scratch.dir.Write("logbook.lgb", kGood);
  // The extension counts in either case, --format decides when the extension is neither adi nor
  // adx, and "-" stands for standard output. Each list ends with the output name, because the loop
  // reads it from args.back().
  const std::vector<std::string> adx[] = {
      {"--export-adif", "--log-zone", "UTC", "-o", "log.adx"},
      {"--export-adif", "--log-zone", "UTC", "-o", "LOG.ADX"},
      {"--export-adif", "--log-zone", "UTC", "--format", "adx", "-o", "log.xml"},
      {"--export-adif", "--log-zone", "UTC", "--format=adx", "-o", "-"},
  };
  for (const auto& args : adx) {
    const Outcome run = Convert(args);
    EXPECT_EQ(run.status, 0) << run.err;
    const std::string text = args.back() == "-" ? run.out : scratch.dir.Read(args.back());
    // rfind from position 0 can match only at the start, so a result of 0 means that the text
    // begins with this header.
    EXPECT_EQ(text.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ADX>", 0), 0u) << text;
  }
  const Outcome adi = Convert({"--export-adif", "--log-zone", "UTC"});
  EXPECT_EQ(adi.out.rfind("ADIF export of logbook.lgb by HALVERIN\n<ADIF_VER:5>", 0), 0u);
}

// Command-line text is the locale's UTF-8, spelled in ASCII in the file.
TEST(ConversionRunner, CommandLineTextIsTakenAsUtf8) {
  InScratchDir scratch;
  // The literal is split because the "c" after \xBC is a hex digit and would be taken into the
  // escape; the "1" after \xB6 further down is split off for the same reason.
  ASSERT_EQ(mkdir(scratch.dir
                      .Path("Logb\xC3\xBC"
                            "cher")
                      .c_str(),
                  0755),
            0);
  scratch.dir.Write(
      "Logb\xC3\xBC"
      "cher/logbook.lgb",
      kGood);
  const Outcome run = Convert({"--export-adif",
                               "Logb\xC3\xBC"
                               "cher/logbook.lgb",
                               "--my-call",
                               "d\xC3\xB6"
                               "1abc/p",
                               "--log-zone", "UTC"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out.rfind("ADIF export of Logbucher/logbook.lgb by HALVERIN\n", 0), 0u) << run.out;
  // The length 8 counts the ASCII spelling; the typed call has nine bytes, since its second letter
  // takes two in UTF-8.
  EXPECT_TRUE(Contains(run.out, "<STATION_CALLSIGN:8>DO1ABC/P <EOR>")) << run.out;
  // A changed spelling is reported with the text as typed, and the status stays 0.
  EXPECT_TRUE(Contains(run.err,
                       "--my-call \"d\xC3\xB6"
                       "1abc/p\" is written as DO1ABC/P\n"))
      << run.err;
}

TEST(ConversionRunner, AnImportThatYieldsNoChannelWritesNothingAndKeepsTheOldFile) {
  InScratchDir scratch;
  scratch.dir.Write("keep.str", "0, ,05,00014025000,3,0,0,01, ,mine\r\n");
  const std::pair<const char*, const char*> lists[] = {
      {"header only", "Location,Frequency,Mode\r\n"},
      {"separators only", "Location,Frequency,Mode\r\n,,\r\n,,\r\n"},
      {"every row refused", "Location,Frequency,Mode\r\n1,145.5,FM\r\n2,14.1,DV\r\n"},
  };
  for (const auto& [what, csv] : lists) {
    scratch.dir.Write("list.csv", csv);
    // One target is new and one exists. With --force given, the existing file is spared because
    // there is no channel to write, not because it is there.
    for (const char* target : {"new.str", "keep.str"}) {
      const Outcome run = Convert({"--import-csv", "list.csv", target, "--force"});
      EXPECT_EQ(run.status, 1) << what;
      EXPECT_TRUE(
          Contains(run.err, std::string("no channel to write; ") + target + " is left as it was"))
          << run.err;
    }
    EXPECT_EQ(scratch.dir.Read("keep.str"), "0, ,05,00014025000,3,0,0,01, ,mine\r\n") << what;
    EXPECT_EQ(scratch.dir.Entries(), (std::vector<std::string>{"keep.str", "list.csv"})) << what;
  }
}

// The memory utilities open a file by a typed name of at most 8
// characters, ".str" added; a file named otherwise is written, with a word.
TEST(ConversionRunner, ANameTheUtilitiesCannotOpenIsWrittenWithAWarning) {
  InScratchDir scratch;
  scratch.dir.Write("list.csv", "Location,Frequency,Mode\r\n1,14.1,CW\r\n");
  // The second text is the expected part of the warning, empty where none may appear. Eight
  // characters still fit; DXCHANNELS has ten and is cut to DXCHANNE. An extension in capitals, a
  // second dot or no extension also bring the warning.
  const std::pair<const char*, const char*> names[] = {
      {"DXCHANS.str", ""},
      {"12345678.str", ""},
      {"DXCHANNELS.str", "(typing DXCHANNELS opens DXCHANNE.str)"},
      {"dx.STR", "cannot open dx.STR"},
      {"dx.csv.str", "cannot open dx.csv.str"},
      {"dx", "cannot open dx"},
  };
  for (const auto& [name, warning] : names) {
    const Outcome run = Convert({"--import-csv", "list.csv", name});
    EXPECT_EQ(run.status, 0) << name << ": " << run.err;
    // Checked both ways: a warning must appear where one is listed and must be absent where the
    // text is empty. The next check alone would not do, since an empty text is found in any
    // string.
    EXPECT_EQ(Contains(run.err, "warning"), *warning != '\0') << run.err;
    EXPECT_TRUE(Contains(run.err, warning)) << run.err;
    // The row is the same under each name, with 14.1 MHz as 00014100000 Hz: the warning does not
    // hold back the file.
    EXPECT_TRUE(Contains(scratch.dir.Read(name), "0, ,01,00014100000,3,0,0,01, ,\r\n")) << name;
  }
}

TEST(ConversionRunner, AnImportThatIsNoChannelListWritesNothing) {
  InScratchDir scratch;
  scratch.dir.Write("notes.csv", "just,some,text\r\n");
  // No --force is needed, as x.str does not exist; the heading row alone decides the refusal.
  const Outcome run = Convert({"--import-csv", "notes.csv", "x.str"});
  EXPECT_EQ(run.status, 1);
  EXPECT_TRUE(Contains(run.err, "no Location column")) << run.err;
  EXPECT_EQ(scratch.dir.Entries(), std::vector<std::string>{"notes.csv"});
}

}  // namespace
}  // namespace halverin
