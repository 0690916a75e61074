// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A directory of its own for one test, removed with everything in it.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace halverin::test {

class ScratchDir {
 public:
  ScratchDir();
  ~ScratchDir();
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  const std::string& path() const { return path_; }
  std::string Path(std::string_view name) const;
  void Write(std::string_view name, std::string_view bytes) const;
  std::string Read(std::string_view name) const;
  // The names of the entries, sorted: what an operation left behind.
  std::vector<std::string> Entries() const;

 private:
  std::string path_;
};

// The current directory for the life of the object: the program reads and
// writes its files there.
class InScratchDir {
 public:
  InScratchDir() { std::filesystem::current_path(dir.path()); }
  ~InScratchDir() {
    std::error_code ignored;
    std::filesystem::current_path(previous_, ignored);
  }
  InScratchDir(const InScratchDir&) = delete;
  InScratchDir& operator=(const InScratchDir&) = delete;

  ScratchDir dir;

 private:
  std::filesystem::path previous_ = std::filesystem::current_path();
};

}  // namespace halverin::test
