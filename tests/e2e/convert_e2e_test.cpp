// SPDX-License-Identifier: GPL-3.0-or-later
// The real binary's conversion modes with no terminal at all: standard input,
// output and error are files, as in a script or a cron job.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace halverin::e2e {
namespace {

namespace fs = std::filesystem;

// The program is run through the shell in a fresh temporary directory for each test. Write lays
// down its input, Run leaves its output and errors there as the files out and err, and Read
// fetches them through ReadFile. Each Run overwrites out and err, so they must be read before the
// next one. A file that cannot be opened reads as an empty string.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

class ConvertWithoutTerminal : public testing::Test {
 protected:
  ConvertWithoutTerminal() {
    // mkdtemp writes the chosen name over the X's, so this has to be a writable array.
    char name[] = "/tmp/halverin-e2e-convertXXXXXX";
    dir_ = mkdtemp(name);
  }
  ~ConvertWithoutTerminal() override { fs::remove_all(dir_); }

  void Write(const std::string& name, const std::string& bytes) {
    // The temporary stream closes at the end of the statement, so the bytes are on disk before Run
    // starts.
    std::ofstream(dir_ / name, std::ios::binary) << bytes;
  }

  // Runs the program in the directory with TZ set; the exit status.
  int Run(const std::string& args, const std::string& tz) {
    // The shell splits args at blanks, so one string can carry several arguments.
    const std::string command = "cd '" + dir_.string() + "' && TZ=" + tz +
                                " '" HALVERIN_BINARY "' " + args + " </dev/null >out 2>err";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  std::string Read(const std::string& name) { return ReadFile(dir_ / name); }

 private:
  fs::path dir_;
};

TEST_F(ConvertWithoutTerminal, TheLogbookAsAdifAndTheChannelsThroughCsv) {
  const std::string logbook = "N0CALL, 14.195.00,USB,01-15-1995,14:30:05,59,first\r\n";
  Write("logbook.lgb", logbook);
  // 14:30:05 in New York in January is five hours behind UTC, hence 193005.
  EXPECT_EQ(Run("--export-adif --my-call N0XYZ", "America/New_York"), 0) << Read("err");
  EXPECT_NE(Read("out").find("<CALL:6>N0CALL <QSO_DATE:8>19950115 <TIME_ON:6>193005 "),
            std::string::npos)
      << Read("out");
  EXPECT_EQ(Read("logbook.lgb"), logbook);

  const std::string memory_file = "0, ,05,00014025000,3,0,0,01, ,DX window\r\n";
  Write("dx.str", memory_file);
  EXPECT_EQ(Run("--export-csv dx.str -o dx.csv", "UTC"), 0) << Read("err");
  EXPECT_EQ(Run("--import-csv dx.csv back.str", "UTC"), 0) << Read("err");
  // Record 05 is the sixth, after five of 13 bytes each, so it starts at byte 65.
  EXPECT_EQ(Read("back.str").substr(13 * 5, memory_file.size()), memory_file);
  // back.str exists by now, and the same import ends with 1.
  EXPECT_EQ(Run("--import-csv dx.csv back.str", "UTC"), 1);
  EXPECT_EQ(Run("--export-csv", "UTC"), 2);
  EXPECT_TRUE(Read("err").ends_with("\nsee halverin --help\n")) << Read("err");
}

// The logbook's PC letters and a contact outside the bands, as ADI and ADX.
TEST_F(ConvertWithoutTerminal, AdiInAsciiAdxWithTheNotesAndTheOutOfBandContactListed) {
  // In the PC character set \x81 is ü and \xE1 is ß; ASCII spells them u and ss, which makes
  // "Grusse" 6 long.
  Write("logbook.lgb",
        "DL1ABC,  7.030.00,CW,03-31-2024,12:00:00,579,Gr\x81\xE1"
        "e\r\n"
        "WWV, 15.000.00,AM,06-01-2024,12:00:00,,time\r\n");
  EXPECT_EQ(Run("--export-adif -o log.adi", "UTC"), 1);
  const std::string adi = Read("log.adi");
  EXPECT_NE(adi.find("<COMMENT:6>Grusse <EOR>"), std::string::npos) << adi;
  EXPECT_NE(adi.find("<CALL:3>WWV <QSO_DATE:8>20240601 <TIME_ON:6>120000 <FREQ:8>15.00000 "),
            std::string::npos)
      << adi;
  // A byte above 126 fails whether char is signed or not.
  for (const char c : adi) EXPECT_TRUE(c == '\n' || (c >= 32 && c <= 126)) << int(c);
  const std::string err = Read("err");
  EXPECT_NE(err.find("logbook.lgb:1: spelled in ASCII: COMMENT \"Grusse\"\n"), std::string::npos)
      << err;
  EXPECT_NE(err.find("logbook.lgb:2: frequency 15.00000 MHz lies in no band ADIF names; "
                     "written without BAND\n"),
            std::string::npos)
      << err;
  EXPECT_EQ(Run("--export-adif -o log.adx", "UTC"), 1);
  EXPECT_NE(Read("log.adx").find("<COMMENT_INTL>Grüße</COMMENT_INTL>"), std::string::npos)
      << Read("log.adx");
}

}  // namespace
}  // namespace halverin::e2e
