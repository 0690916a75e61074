// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The POSIX file calls the text-file operations share, each giving back the
// errno that stopped it (0 for success) so the caller can clean up first.
#include <sys/types.h>

#include <cstddef>
#include <string>
#include <string_view>

namespace halverin {

// Closes on destruction; an error of that late close is of no use to anyone.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() { Close(); }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  FileDescriptor(FileDescriptor&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
  FileDescriptor& operator=(FileDescriptor&&) = delete;

  int get() const { return fd_; }
  // Hands the descriptor over: it is no longer closed here.
  void Release() { fd_ = -1; }
  bool valid() const { return fd_ >= 0; }
  int Close();

 private:
  int fd_;
};

// Appends to `out` until the end of the file or until `out` holds `limit` bytes.
int ReadUpTo(int fd, std::size_t limit, std::string& out);
int ReadAt(int fd, off_t offset, std::size_t count, std::string& out);
int WriteAllAt(int fd, std::string_view text, off_t offset);

// A path with a NUL byte would name another file than the one typed.
void RefuseNulInPath(const std::string& path);

}  // namespace halverin
