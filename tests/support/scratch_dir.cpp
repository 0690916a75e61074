// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/scratch_dir.h"

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace halverin::test {

namespace fs = std::filesystem;

// Gives a test its own directory under the system's temporary one and deletes it with its contents
// when the object ends. Write, Read and Entries all work inside it. Trouble in making, writing or
// reading throws, so a test stops there and does not go on with wrong data.
ScratchDir::ScratchDir() {
  std::string pattern = (fs::temp_directory_path() / "halverin-test-XXXXXX").string();
  // mkdtemp replaces the X's in the string itself, so pattern holds the real path afterwards.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a scratch directory");
  path_ = pattern;
}

ScratchDir::~ScratchDir() {
  std::error_code ignored;
  // The error_code form reports trouble without a filesystem exception, which must not leave a
  // destructor.
  fs::remove_all(path_, ignored);
}

std::string ScratchDir::Path(std::string_view name) const {
  // The name must be relative: joining an absolute one would drop the directory in front.
  return (fs::path(path_) / name).string();
}

void ScratchDir::Write(std::string_view name, std::string_view bytes) const {
  std::ofstream out(Path(name), std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Also catches a failed open, since the stream then stays in its failed state through the write.
  if (!out) throw std::runtime_error("cannot write " + Path(name));
}

std::string ScratchDir::Read(std::string_view name) const {
  std::ifstream in(Path(name), std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + Path(name));
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<std::string> ScratchDir::Entries() const {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(path_))
    names.push_back(entry.path().filename().string());
  // Directory iteration has no fixed order; sorting lets tests compare the list directly.
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace halverin::test
