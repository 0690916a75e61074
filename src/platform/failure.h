// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Failures that the program's error handling tells apart. Adapters throw
// them; the frame catches them where the program goes on.
#include <stdexcept>
#include <string>

namespace halverin {

enum class FailureKind {
  FileNotFound,
  DeviceIoError,
  DiskFull,
  DiskNotReady,
  DeviceTimeout,
  MissingRadioState,
  Other,
};

// Where a failure came from: a lost radio link is not a disk error.
enum class FailureSource { Port, File, Program };

class Failure : public std::runtime_error {
 public:
  Failure(FailureKind kind, FailureSource source, const std::string& what)
      : std::runtime_error(what), kind_(kind), source_(source) {}
  FailureKind kind() const { return kind_; }
  FailureSource source() const { return source_; }

 private:
  FailureKind kind_;
  FailureSource source_;
};

}  // namespace halverin
