#include <fcntl.h>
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

// Where appending starts, and the old bytes from there to the end.
struct AppendPoint {
  off_t start = 0;
  off_t old_size = 0;
  std::string old_tail;
};

// The data end where the reader stops: at the first byte 1Ah among the bytes
// it reads, wherever that lies, so what is appended is read back. The bytes
// from the mark on were never read; they are kept for a failure to put back,
// and a file with more of them than a read takes is refused.
AppendPoint FindAppendPoint(int fd, const std::string& path) {
  struct stat status {};
  if (fstat(fd, &status) != 0) throw FileFailure(errno, FileStep::Other, "cannot read", path);
  AppendPoint point;
  point.old_size = status.st_size;
  point.start = point.old_size;
  const off_t searched = std::min(point.old_size, static_cast<off_t>(kFileReadLimit));
  std::string read;
  if (const int error = ReadAt(fd, 0, static_cast<std::size_t>(searched), read))
    throw FileFailure(error, FileStep::Other, "cannot read", path);
  const std::size_t mark = read.find(kEndMark);
  if (mark == std::string::npos) return point;
  point.start = static_cast<off_t>(mark);
  const off_t tail = point.old_size - point.start;
  if (tail > static_cast<off_t>(kFileReadLimit))
    throw FileFailure(EINVAL, FileStep::Other, "too much after the end mark", path);
  if (const int error = ReadAt(fd, point.start, static_cast<std::size_t>(tail), point.old_tail))
    throw FileFailure(error, FileStep::Other, "cannot read", path);
  return point;
}

// The data before the append point. Beyond the bytes the program ever reads
// from a file only the last ones are taken: what is appended there is never
// read back anyway.
std::string DataBefore(int fd, const AppendPoint& point, const std::string& path) {
  const off_t length = std::min(point.start, static_cast<off_t>(kFileReadLimit));
  std::string data;
  data.reserve(static_cast<std::size_t>(length));
  if (const int error = ReadAt(fd, point.start - length, static_cast<std::size_t>(length), data))
    throw FileFailure(error, FileStep::Other, "cannot read", path);
  return data;
}

int WriteFrom(int fd, const AppendPoint& point, std::string_view text) {
  if (const int error = WriteAllAt(fd, text, point.start)) return error;
  const off_t end = point.start + static_cast<off_t>(text.size());
  if (end < point.old_size && ftruncate(fd, end) != 0) return errno;
  // Devices such as /dev/full cannot be synced and need not be.
  if (fsync(fd) != 0 && errno != EINVAL) return errno;
  return 0;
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

}  // namespace

std::string LineEndFirst(std::string_view data) {
  const std::size_t last = data.find_last_not_of('\0');
  if (last == std::string_view::npos || data[last] == '\n' || data[last] == '\r') return "";
  return "\r\n";
}

void AppendToFile(const std::string& path, std::string_view text, const AppendLead& lead) {
  RefuseNulInPath(path);
  bool created = false;
  FileDescriptor file(OpenForAppend(path, created));
  if (!file.valid()) throw FileFailure(errno, FileStep::Other, "cannot open", path);
  const AppendPoint point = FindAppendPoint(file.get(), path);
  if (text.empty()) return;  // nothing to add: the file stays as it is
  const std::string lines = lead(DataBefore(file.get(), point, path)) + std::string(text);
  if (const int error = WriteFrom(file.get(), point, lines)) {
    PutBack(file.get(), point);
    if (created) unlink(path.c_str());
    throw FileFailure(error, FileStep::Other, "cannot write", path);
  }
}

}  // namespace halverin
