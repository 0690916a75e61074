// The files the conversions write, read back by readers other programs use:
// an ADIF parser from the npm registry (when node and npm are there) and
// Python's csv module (when python3 is).
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

#include "convert/adif_export.h"
#include "convert/csv_export.h"
#include "convert/local_time.h"
#include "core/memory_table.h"
#include "memory/memory_file.h"
#include "support/scratch_dir.h"

namespace halverin {
namespace {

namespace fs = std::filesystem;
using test::ScratchDir;

const fs::path kScripts = fs::path(HALVERIN_SOURCE_DIR) / "tests" / "convert";
constexpr char kAdifReader[] = "adif-parser-ts@0.7.7";

std::string Quoted(const std::string& text) { return "'" + text + "'"; }

// What the command prints on standard output; nothing when it fails.
std::optional<std::string> Output(const std::string& command) {
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return std::nullopt;
  std::string out;
  std::array<char, 4096> buffer;
  for (std::size_t n; (n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0;)
    out.append(buffer.data(), n);
  return pclose(pipe) == 0 ? std::optional<std::string>(out) : std::nullopt;
}

bool Found(const char* tool) {
  return Output("command -v " + std::string(tool) + " >/dev/null 2>&1").has_value();
}

// The reader's node_modules beside the test program in the build tree,
// installed once; nothing when the registry cannot be reached.
std::optional<fs::path> AdifReaderModules() {
  const fs::path home = fs::read_symlink("/proc/self/exe").parent_path() / "adif-reader";
  const fs::path modules = home / "node_modules";
  if (fs::exists(modules / "adif-parser-ts" / "package.json")) return modules;
  const fs::path scratch = home.string() + ".tmp-" + std::to_string(getpid());
  fs::create_directories(scratch);
  const bool installed =
      Output("cd " + Quoted(scratch.string()) +
             " && timeout 180 npm install --no-audit --no-fund --no-save --silent " + kAdifReader +
             " >/dev/null 2>&1")
          .has_value();
  std::error_code error;
  if (installed) fs::rename(scratch, home, error);  // another test run may have won the race
  fs::remove_all(scratch, error);
  if (fs::exists(modules / "adif-parser-ts" / "package.json")) return modules;
  return std::nullopt;
}

TEST(ExternalReaders, AnAdifParserFromNpmReadsEveryFieldAsWritten) {
  if (!Found("node") || !Found("npm")) GTEST_SKIP() << "node or npm is not installed";
  const std::optional<fs::path> modules = AdifReaderModules();
  if (!modules) GTEST_SKIP() << "could not install " << kAdifReader << " from the npm registry";

  const std::string logbook =
      "N0CALL, 14.195.00,USB,01-15-1995,14:30:05,59,first contact on 20 m\r\n"
      "DL1ABC,  7.030.00,CW,03-31-2024,02:30:00,579,Gr\x81\xE1"
      "e \xC4\xC4 <EOR> 20\xF8\r\n"
      "K1ABC,,FSK,10-27-2024,02:30:00,599,no frequency\r\n"
      "N0CALL, 14.195.00,USB,01-15-1995,14:30:05,59,first contact on 20 m\r\n";
  std::string adif;
  {
    const ZoneInForce zone(std::string("Europe/Berlin"));
    adif = ExportAdif(logbook, {"logbook.lgb", "DL9XYZ"}, 1'767'225'600).text;
  }
  ScratchDir dir;
  dir.Write("log.adi", adif);
  const std::optional<std::string> read =
      Output("node " + Quoted((kScripts / "adif_reader_check.js").string()) + " " +
             Quoted(modules->string()) + " " + Quoted(dir.Path("log.adi")));
  ASSERT_TRUE(read) << "the ADIF reader failed on:\n" << adif;
  EXPECT_EQ(*read, "header adif_ver=3.1.4|programid=HALVERIN|programversion=" HALVERIN_VERSION
                   "|created_timestamp=20260101 000000\n"
                   "call=N0CALL|qso_date=19950115|time_on=133005|band=20m|freq=14.19500|mode=SSB|"
                   "submode=USB|rst_sent=59|comment=first contact on 20 m|station_callsign=DL9XYZ\n"
                   "call=DL1ABC|qso_date=20240331|time_on=013000|band=40m|freq=7.03000|mode=CW|"
                   "rst_sent=579|comment=Grüße ── <EOR> 20°|station_callsign=DL9XYZ\n"
                   "call=K1ABC|qso_date=20241027|time_on=003000|mode=RTTY|rst_sent=599|"
                   "comment=no frequency|station_callsign=DL9XYZ\n");
}

TEST(ExternalReaders, PythonsCsvModuleReadsTheChannelListAsWritten) {
  if (!Found("python3")) GTEST_SKIP() << "python3 is not installed";
  MemoryTable table;
  table[0] = {"0", "", "00", "00000030000", "1", "0", "0", "01", "", "lowest"};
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
  table[99] = {"0", "", "99", "00007050000", "6", "0", "0", "38", "", ""};
  ScratchDir dir;
  dir.Write("list.csv", ExportCsv(MemoryFileText(table), "list.str").text);
  const std::optional<std::string> read =
      Output("python3 " + Quoted((kScripts / "csv_reader_check.py").string()) + " " +
             Quoted(dir.Path("list.csv")) + " 2>&1");
  ASSERT_TRUE(read) << "Python's csv module failed on the file";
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
          "Mode='LSB'|TStep='5.00'|Comment='lowest'\n"
          "Location='5'|Name='DX windo'|Frequency='14.025000'|Offset='0.000000'|"
          "rToneFreq='67.0'|cToneFreq='67.0'|" +
          rest +
          "Mode='CW'|TStep='5.00'|Skip='S'|Comment='DX window'\n"
          "Location='7'|Name='say \"hi\"'|Frequency='29.600000'|Offset='0.000000'|Tone='Tone'|"
          "rToneFreq='100.0'|cToneFreq='100.0'|" +
          rest +
          "Mode='FM'|TStep='5.00'|Comment='say \"hi\" über'\n"
          "Location='99'|Frequency='7.050000'|Offset='0.000000'|rToneFreq='250.3'|"
          "cToneFreq='250.3'|" +
          rest + "Mode='RTTY'|TStep='5.00'\n");
}

}  // namespace
}  // namespace halverin
