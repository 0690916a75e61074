// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reading a descriptor (a pty's master, a pipe) until what came is enough,
// the far end closes, or the time allowed is over.
#include <chrono>
#include <cstddef>
#include <functional>
#include <limits>
#include <string>

namespace halverin::test {

struct ReadBounds {
  std::chrono::milliseconds deadline{2000};  // for the whole read
  // At most this much in one read(); the reader is slow when pause is set.
  std::size_t most_at_once = 4096;
  std::chrono::microseconds pause{0};  // after each read
};

// Everything read until done(what came) holds, read() sees the end or an
// error, or the deadline passes.
std::string ReadUntil(int fd, const std::function<bool(const std::string&)>& done,
                      const ReadBounds& bounds = {});

// Up to count bytes, never more: what follows stays for the next read.
std::string ReadBytes(int fd, std::size_t count, const ReadBounds& bounds = {});

}  // namespace halverin::test
