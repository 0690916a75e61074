// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Makes writes beyond a file size fail as a full disk would, for the life of
// the object: the process's file size limit, with the signal it raises
// ignored.
#include <sys/resource.h>
#include <sys/types.h>

#include <csignal>

namespace halverin::test {

class FileSizeLimit {
 public:
  explicit FileSizeLimit(off_t bytes);
  ~FileSizeLimit();
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit previous_{};
  struct sigaction previous_action_ {};
};

}  // namespace halverin::test
