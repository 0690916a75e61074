// SPDX-License-Identifier: GPL-3.0-or-later
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/file_errors.h"
#include "platform/file_io.h"
#include "platform/text_file.h"

namespace halverin {
namespace {

constexpr char kEndMark = '\x1A';

// Where appending starts, and the old bytes from there to the end: the 1Ah
// and what follows it, or nothing.
struct AppendPoint {
  off_t start = 0;
  off_t old_size = 0;
  std::string old_tail;
};

AppendPoint FindAppendPoint(int fd, const std::string& path) {
  struct stat status {};
  if (fstat(fd, &status) != 0) throw FileFailure(errno, FileStep::Other, "cannot read", path);
  AppendPoint point;
  point.old_size = status.st_size;
  const off_t reach = std::min(point.old_size, static_cast<off_t>(kEndMarkReach));
  std::string last;
  if (const int error = ReadAt(fd, point.old_size - reach, static_cast<std::size_t>(reach), last))
    throw FileFailure(error, FileStep::Other, "cannot read", path);
  const std::size_t end = DataEndOf(last);
  point.start = point.old_size - reach + static_cast<off_t>(end);
  point.old_tail = last.substr(end);
  return point;
}

// The data before the append point. Beyond the bytes the program ever reads
// from a file only the last ones are taken: a lead looks at the last line.
std::string DataBefore(int fd, const AppendPoint& point, const std::string& path) {
  const off_t length = std::min(point.start, static_cast<off_t>(kFileReadLimit));
  std::string data;
  data.reserve(static_cast<std::size_t>(length));
  if (const int error = ReadAt(fd, point.start - length, static_cast<std::size_t>(length), data))
    throw FileFailure(error, FileStep::Other, "cannot read", path);
  return data;
}

// Devices such as /dev/full cannot be synced and need not be.
int Sync(int fd) { return fsync(fd) != 0 && errno != EINVAL ? errno : 0; }

// Every write of the file passes the seam first, so a test can stop the
// append between any two of them.
int WriteAt(int fd, std::string_view bytes, off_t at, const AppendSeam& seam) {
  if (seam) seam(AppendStep::Writing);
  return WriteAllAt(fd, bytes, at);
}

// The old tail (the 1Ah and the filler after it) copied to where it stays,
// behind the text to come: from its end backwards, in pieces no longer than
// the text, so each piece overwrites only bytes already copied and the old
// 1Ah is never touched. The file reads as before throughout.
int MoveTail(int fd, const AppendPoint& point, std::size_t text_size, const AppendSeam& seam) {
  const std::string_view tail = point.old_tail;
  const off_t moved = point.start + static_cast<off_t>(text_size);
  for (std::size_t end = tail.size(); end > 0;) {
    const std::size_t begin = end > text_size ? end - text_size : 0;
    if (const int error =
            WriteAt(fd, tail.substr(begin, end - begin), moved + static_cast<off_t>(begin), seam))
      return error;
    end = begin;
  }
  return Sync(fd);
}

// At the physical end, or over a 1Ah that ends the file: the text, in one
// write. Over a 1Ah with filler after it: that tail first goes where it will
// stay and is synced, and only then does the text overwrite the mark, so no
// byte of the file is ever gone, even when the program dies in between.
int WriteFrom(int fd, const AppendPoint& point, std::string_view text, const AppendSeam& seam) {
  if (point.old_tail.size() > 1)
    if (const int error = MoveTail(fd, point, text.size(), seam)) return error;
  if (const int error = WriteAt(fd, text, point.start, seam)) return error;
  return Sync(fd);
}

// Best effort: the old tail is written over space the file already had.
void PutBack(int fd, const AppendPoint& point) {
  WriteAllAt(fd, point.old_tail, point.start);
  if (ftruncate(fd, point.old_size) == 0) fsync(fd);
}

// Creates the file when it is missing; `created` tells a failed append that
// the file is to go again rather than be left behind empty.
int OpenForAppend(const std::string& path, bool& created) {
  int fd = open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  created = fd >= 0;
  if (fd < 0 && errno == EEXIST) fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
  return fd;
}

int Lock(int fd) {
  while (flock(fd, LOCK_EX) != 0) {
    if (errno != EINTR) return errno;
  }
  return 0;
}

// Whether the name still leads to the file locked: a process that created
// it and then failed takes it away again, and the lock of a file with no
// name keeps nothing from anyone.
bool StillNamed(int fd, const std::string& path) {
  struct stat locked {
  }, named{};
  return fstat(fd, &locked) == 0 && stat(path.c_str(), &named) == 0 &&
         locked.st_dev == named.st_dev && locked.st_ino == named.st_ino;
}

// The file open and locked.
FileDescriptor OpenLocked(const std::string& path, bool& created) {
  for (;;) {
    FileDescriptor file(OpenForAppend(path, created));
    if (!file.valid()) throw FileFailure(errno, FileStep::Other, "cannot open", path);
    if (const int error = Lock(file.get()))
      throw FileFailure(error, FileStep::Other, "cannot lock", path);
    if (StillNamed(file.get(), path)) return file;
  }
}

}  // namespace

bool IsFiller(char c) {
  return c == ' ' || c == '\t' || c == '\0' || c == '\r' || c == '\n' || c == kEndMark;
}

std::size_t DataEndOf(std::string_view file) {
  const std::size_t from = file.size() - std::min(file.size(), kEndMarkReach);
  const auto last_data = std::find_if_not(file.rbegin(), file.rend() - from, IsFiller);
  const std::size_t after_data = static_cast<std::size_t>(file.rend() - last_data);
  return std::min(file.find(kEndMark, after_data), file.size());
}

std::string LineEndFirst(std::string_view data) {
  const std::size_t last = data.find_last_not_of('\0');
  if (last == std::string_view::npos || data[last] == '\n' || data[last] == '\r') return "";
  return "\r\n";
}

void AppendToFile(const std::string& path, std::string_view text, const AppendLead& lead,
                  const AppendSeam& seam) {
  RefuseNulInPath(path);
  bool created = false;
  FileDescriptor file = OpenLocked(path, created);
  if (seam) seam(AppendStep::Locked);
  const AppendPoint point = FindAppendPoint(file.get(), path);
  if (text.empty()) return;  // nothing to add: the file stays as it is
  const std::string lines = lead(DataBefore(file.get(), point, path)) + std::string(text);
  if (const int error = WriteFrom(file.get(), point, lines, seam)) {
    PutBack(file.get(), point);
    if (created && point.old_size == 0) unlink(path.c_str());
    throw FileFailure(error, FileStep::Other, "cannot write", path);
  }
}

}  // namespace halverin
