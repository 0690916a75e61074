// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Root may open anything, so cases that need an ordinary user run in a child
// that becomes one (nobody, with no extra groups).
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

namespace halverin::test {

constexpr uid_t kNobody = 65534;

// Drops root's rights in this process; false when that failed.
inline bool BecomeOrdinaryUser() {
  if (geteuid() != 0) return true;
  return setgroups(0, nullptr) == 0 && setgid(kNobody) == 0 && setuid(kNobody) == 0;
}

// The child's exit status: 0 when `body` returned true, 1 when false, 90
// when it could not become an ordinary user.
inline int AsOrdinaryUser(const std::function<bool()>& body) {
  const pid_t child = fork();
  if (child == 0) {
    if (!BecomeOrdinaryUser()) _exit(90);
    _exit(body() ? 0 : 1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 100 + WTERMSIG(status);
}

}  // namespace halverin::test
