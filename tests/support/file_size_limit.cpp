// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/file_size_limit.h"

#include <stdexcept>

namespace halverin::test {

// Lowers the process's file size limit and ignores SIGXFSZ, which would otherwise end the process,
// so that an oversized write returns an error. The destructor restores the saved limit and action;
// both belong to the whole process, so nested objects must end in reverse order.
FileSizeLimit::FileSizeLimit(off_t bytes) {
  getrlimit(RLIMIT_FSIZE, &previous_);
  rlimit limited = previous_;
  // Only the soft limit drops. The hard one stays, which lets an unprivileged process raise the
  // soft limit again afterwards.
  limited.rlim_cur = static_cast<rlim_t>(bytes);
  if (setrlimit(RLIMIT_FSIZE, &limited) != 0)
    throw std::runtime_error("cannot limit the file size");
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGXFSZ, &ignore, &previous_action_);
}

FileSizeLimit::~FileSizeLimit() {
  setrlimit(RLIMIT_FSIZE, &previous_);
  sigaction(SIGXFSZ, &previous_action_, nullptr);
}

}  // namespace halverin::test
