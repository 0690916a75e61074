// SPDX-License-Identifier: GPL-3.0-or-later
// Every source file says its licence in its first lines, so a file copied
// out of the tree still carries it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kSource = HALVERIN_SOURCE_DIR;
constexpr std::string_view kLicence = "SPDX-License-Identifier: GPL-3.0-or-later";

bool IsSource(const fs::path& path) {
  const auto ext = path.extension();
  return ext == ".cpp" || ext == ".h" || ext == ".sh" || path.filename() == "CMakeLists.txt";
}

// The licence line stands first, or second behind a script's #! line.
bool NamesLicence(const fs::path& path) {
  std::ifstream in(path);
  std::string line;
  for (int n = 0; n < 2 && std::getline(in, line); ++n) {
    if (line.find(kLicence) != std::string::npos) return true;
    if (n == 0 && line.rfind("#!", 0) != 0) return false;
  }
  return false;
}

std::vector<std::string> FilesWithoutLicence() {
  std::vector<std::string> missing;
  for (const char* folder : {"src", "simulator", "tests", "bench", "fuzz", "tools", "scripts"}) {
    for (const auto& entry : fs::recursive_directory_iterator(kSource / folder)) {
      if (entry.is_regular_file() && IsSource(entry.path()) && !NamesLicence(entry.path()))
        missing.push_back(fs::relative(entry.path(), kSource).string());
    }
  }
  return missing;
}

TEST(LicenceLine, EverySourceFileNamesItsLicence) {
  EXPECT_EQ(FilesWithoutLicence(), std::vector<std::string>{});
}

}  // namespace
