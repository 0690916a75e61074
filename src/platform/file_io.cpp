// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/file_io.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/failure.h"

namespace halverin {
namespace {

constexpr std::size_t kChunk = 16 * 1024;

// A write past the process's file size limit ("ulimit -f") would end the
// program by a signal; ignored, the write fails as on a full disk instead.
// Only for the write, so a shell started later gets the usual signal.
class FileSizeSignalIgnored {
 public:
  FileSizeSignalIgnored() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGXFSZ, &ignore, &previous_);
  }
  ~FileSizeSignalIgnored() { sigaction(SIGXFSZ, &previous_, nullptr); }
  FileSizeSignalIgnored(const FileSizeSignalIgnored&) = delete;
  FileSizeSignalIgnored& operator=(const FileSizeSignalIgnored&) = delete;

 private:
  struct sigaction previous_ {};
};

}  // namespace

int FileDescriptor::Close() {
  if (fd_ < 0) return 0;
  const int result = close(fd_);
  fd_ = -1;
  // After EINTR Linux has closed the descriptor already; nothing was lost.
  return result != 0 && errno != EINTR ? errno : 0;
}

int ReadUpTo(int fd, std::size_t limit, std::string& out) {
  char buffer[kChunk];
  while (out.size() < limit) {
    const ssize_t n = read(fd, buffer, std::min(kChunk, limit - out.size()));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    if (n == 0) break;
    out.append(buffer, static_cast<std::size_t>(n));
  }
  return 0;
}

int ReadAt(int fd, off_t offset, std::size_t count, std::string& out) {
  char buffer[kChunk];
  while (count > 0) {
    const ssize_t n = pread(fd, buffer, std::min(kChunk, count), offset);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    if (n == 0) break;
    out.append(buffer, static_cast<std::size_t>(n));
    offset += n;
    count -= static_cast<std::size_t>(n);
  }
  return 0;
}

int WriteAllAt(int fd, std::string_view text, off_t offset) {
  const FileSizeSignalIgnored no_signal;
  while (!text.empty()) {
    const ssize_t n = pwrite(fd, text.data(), text.size(), offset);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    if (n == 0) return EIO;
    text.remove_prefix(static_cast<std::size_t>(n));
    offset += n;
  }
  return 0;
}

void RefuseNulInPath(const std::string& path) {
  if (path.find('\0') != std::string::npos)
    throw Failure(FailureKind::Other, FailureSource::File, "a file name with a NUL byte");
}

}  // namespace halverin
