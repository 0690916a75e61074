// SPDX-License-Identifier: GPL-3.0-or-later
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <filesystem>

#include "platform/file_errors.h"
#include "platform/file_io.h"
#include "platform/text_file.h"

namespace halverin {
namespace {

namespace fs = std::filesystem;

// Writing through a link keeps the link, as rewriting the file in place would.
std::string Target(const std::string& path) {
  std::error_code error;
  if (!fs::is_symlink(path, error)) return path;
  const fs::path resolved = fs::canonical(path, error);
  return error ? path : resolved.string();
}

fs::path DirectoryOf(const std::string& target) {
  const fs::path directory = fs::path(target).parent_path();
  return directory.empty() ? fs::path(".") : directory;
}

std::string TempTemplate(const std::string& target) {
  return (DirectoryOf(target) / ("." + fs::path(target).filename().string() + ".XXXXXX")).string();
}

constexpr int kTempSuffixLength = 6;           // the XXXXXX mkstemp fills in
constexpr std::time_t kStaleTempSeconds = 60;  // no save takes that long

// A temporary file an earlier save of the same file left behind, when the
// program was killed in the middle: the template's name with its six
// characters filled in, a regular file of this user's, untouched for a
// minute (a save of another program still under way is younger).
bool StaleTemporary(const fs::path& entry, const std::string& prefix, std::time_t now) {
  const std::string name = entry.filename().string();
  if (name.size() != prefix.size() + kTempSuffixLength || !name.starts_with(prefix)) return false;
  if (!std::all_of(name.end() - kTempSuffixLength, name.end(),
                   [](unsigned char c) { return std::isalnum(c) != 0; }))
    return false;
  struct stat status {};
  return lstat(entry.c_str(), &status) == 0 && S_ISREG(status.st_mode) &&
         status.st_uid == geteuid() && now - status.st_mtime >= kStaleTempSeconds;
}

void RemoveStaleTemporaries(const std::string& target) {
  const std::string prefix = "." + fs::path(target).filename().string() + ".";
  const std::time_t now = std::time(nullptr);
  std::error_code error;
  for (fs::directory_iterator it(DirectoryOf(target), error), end; !error && it != end;
       it.increment(error)) {
    if (StaleTemporary(it->path(), prefix, now)) unlink(it->path().c_str());
  }
}

// Only a file is replaced: renaming over a device or a pipe would remove it.
// Nor is a file that may not be written: the rename would get round that.
void RefuseOddTarget(const std::string& target) {
  struct stat status {};
  if (stat(target.c_str(), &status) != 0) return;
  if (!S_ISREG(status.st_mode))
    throw Failure(FailureKind::Other, FailureSource::File, "not a file: " + target);
  if (access(target.c_str(), W_OK) != 0 && errno == EACCES)
    throw FileFailure(errno, FileStep::Other, "cannot write", target);
}

// The old file's permissions, or those a newly created file would get.
mode_t ModeFor(const std::string& target) {
  struct stat status {};
  if (stat(target.c_str(), &status) == 0 && S_ISREG(status.st_mode)) return status.st_mode & 07777;
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

// Writes through a buffer of this size, so a file written piece by piece
// costs no more calls than one written at once.
constexpr std::size_t kWriteBuffer = std::size_t{64} << 10;

// So that the new name survives a power cut; the data are safe either way.
void SyncDirectory(const fs::path& directory) {
  FileDescriptor dir(open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.valid()) fsync(dir.get());
}

}  // namespace

FileReplacement::FileReplacement(const std::string& path) : path_(path) {
  RefuseNulInPath(path);
  target_ = Target(path);
  RefuseOddTarget(target_);
  RemoveStaleTemporaries(target_);
  temp_ = TempTemplate(target_);
  fd_ = mkostemp(temp_.data(), O_CLOEXEC);
  if (fd_ < 0) throw FileFailure(errno, FileStep::Other, "cannot create", path_);
  if (fchmod(fd_, ModeFor(target_)) != 0) Fail(errno);
  buffer_.reserve(kWriteBuffer);
}

FileReplacement::~FileReplacement() {
  if (fd_ < 0) return;
  close(fd_);
  unlink(temp_.c_str());
}

void FileReplacement::Write(std::string_view text) {
  if (buffer_.size() + text.size() > kWriteBuffer) Flush();
  if (text.size() >= kWriteBuffer) {
    WriteOut(text);
  } else {
    buffer_.append(text);
  }
}

void FileReplacement::Commit() {
  Flush();
  if (fsync(fd_) != 0) Fail(errno);
  const int fd = fd_;
  fd_ = -1;
  if (close(fd) != 0 || std::rename(temp_.c_str(), target_.c_str()) != 0) {
    const int error = errno;
    unlink(temp_.c_str());
    throw FileFailure(error, FileStep::Other, "cannot write", path_);
  }
  SyncDirectory(DirectoryOf(target_));
}

void FileReplacement::Flush() {
  WriteOut(buffer_);
  buffer_.clear();
}

void FileReplacement::WriteOut(std::string_view text) {
  if (const int error = WriteAllAt(fd_, text, static_cast<off_t>(written_))) Fail(error);
  written_ += static_cast<long long>(text.size());
}

void FileReplacement::Fail(int error) {
  close(fd_);
  fd_ = -1;
  unlink(temp_.c_str());
  throw FileFailure(error, FileStep::Other, "cannot write", path_);
}

void ReplaceFile(const std::string& path, std::string_view text) {
  FileReplacement file(path);
  file.Write(text);
  file.Commit();
}

}  // namespace halverin
