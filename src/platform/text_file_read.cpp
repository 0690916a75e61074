// SPDX-License-Identifier: GPL-3.0-or-later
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

// Not blocking on open keeps a pipe of that name from stopping the program.
FileDescriptor OpenRegularFile(const std::string& path, off_t& size) {
  // open() reads the path only up to its first NUL, so the check has to come before the call.
  RefuseNulInPath(path);
  FileDescriptor file(open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (!file.valid()) throw FileFailure(errno, FileStep::OpenForReading, "cannot open", path);
  struct stat status {};
  if (fstat(file.get(), &status) != 0)
    throw FileFailure(errno, FileStep::Other, "cannot read", path);
  // O_NONBLOCK lets a pipe open at once, so it is turned away here. Asking the open descriptor
  // rather than the path means the file checked is the file read.
  if (!S_ISREG(status.st_mode))
    throw Failure(FailureKind::Other, FailureSource::File, "not a file: " + path);
  size = status.st_size;
  return file;
}

}  // namespace

std::string ReadFileStart(const std::string& path, std::size_t limit) {
  off_t size = 0;
  const FileDescriptor file = OpenRegularFile(path, size);
  std::string data;
  // The size only saves reallocations; the smaller of the two keeps a huge file from reserving
  // more than limit.
  data.reserve(std::min(static_cast<std::size_t>(size), limit));
  if (const int error = ReadUpTo(file.get(), limit, data))
    throw FileFailure(error, FileStep::Other, "cannot read", path);
  return data;
}

FilePieces::FilePieces(const std::string& path) : path_(path) {
  off_t size = 0;
  FileDescriptor file = OpenRegularFile(path, size);
  // The destructor closes fd_, so the local owner must let go of it, or the descriptor would be
  // closed on return.
  fd_ = file.get();
  file.Release();
}

FilePieces::~FilePieces() {
  if (fd_ >= 0) close(fd_);
}

void FilePieces::ReadAll(const EachPiece& each) {
  std::string piece;
  piece.reserve(kFilePiece);
  for (;;) {
    piece.clear();
    if (const int error = ReadUpTo(fd_, kFilePiece, piece))
      throw FileFailure(error, FileStep::Other, "cannot read", path_);
    // An empty piece after a read without error is the end of the file; an empty file never
    // reaches the callback.
    if (piece.empty()) return;
    each(piece);
  }
}

void ReadFileInPieces(const std::string& path, const EachPiece& each) {
  FilePieces file(path);
  file.ReadAll(each);
}

std::string ReadWholeFile(const std::string& path, std::size_t limit) {
  // One byte more than allowed tells a full file from an oversized one: with limit 10, a 10-byte
  // file passes and an 11-byte file yields 11 and is refused.
  std::string data = ReadFileStart(path, limit + 1);
  if (data.size() > limit)
    throw Failure(FailureKind::Other, FailureSource::File,
                  path + " is larger than " + std::to_string(limit) + " bytes");
  return data;
}

}  // namespace halverin
