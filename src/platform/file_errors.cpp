// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/file_errors.h"

#include <cerrno>
#include <cstring>

namespace halverin {

FailureKind FileFailureKind(int error, FileStep step) {
  switch (error) {
    case ENOENT:
      return step == FileStep::OpenForReading ? FailureKind::FileNotFound : FailureKind::Other;
    case EIO: return FailureKind::DeviceIoError;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:  // the file can grow no further: to the operator a full disk
      return FailureKind::DiskFull;
    case ENOMEDIUM:
    case ENXIO:
    case ENODEV:
    case EROFS:  // a medium that cannot be written, like a write-protected disk
      return FailureKind::DiskNotReady;
    default: return FailureKind::Other;
  }
}

Failure FileFailure(int error, FileStep step, const std::string& what, const std::string& path) {
  return Failure(FileFailureKind(error, step), FailureSource::File,
                 what + " " + path + ": " + std::strerror(error));
}

}  // namespace halverin
