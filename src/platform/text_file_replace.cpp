// SPDX-License-Identifier: GPL-3.0-or-later
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <ctime>
#include <cstdio>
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

int Fill(FileDescriptor& file, std::string_view text, mode_t mode) {
  if (fchmod(file.get(), mode) != 0) return errno;
  if (const int error = WriteAllAt(file.get(), text, 0)) return error;
  if (fsync(file.get()) != 0) return errno;
  return file.Close();
}

// So that the new name survives a power cut; the data are safe either way.
void SyncDirectory(const fs::path& directory) {
  FileDescriptor dir(open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.valid()) fsync(dir.get());
}

}  // namespace

void ReplaceFile(const std::string& path, std::string_view text) {
  RefuseNulInPath(path);
  const std::string target = Target(path);
  RefuseOddTarget(target);
  RemoveStaleTemporaries(target);
  std::string temp = TempTemplate(target);
  FileDescriptor file(mkostemp(temp.data(), O_CLOEXEC));
  if (!file.valid()) throw FileFailure(errno, FileStep::Other, "cannot create", path);
  int error = Fill(file, text, ModeFor(target));
  if (error == 0 && std::rename(temp.c_str(), target.c_str()) != 0) error = errno;
  if (error != 0) {
    file.Close();
    unlink(temp.c_str());
    throw FileFailure(error, FileStep::Other, "cannot write", path);
  }
  SyncDirectory(DirectoryOf(target));
}

}  // namespace halverin
