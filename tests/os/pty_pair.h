// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A pseudo-terminal standing in for the serial line: the port opens the
// slave by its path, the test plays the radio on the master.
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <unistd.h>

#include <chrono>
#include <string>

#include "support/read_until.h"

namespace halverin::testing_pty {

class PtyPair {
 public:
  PtyPair() {
    int slave = -1;
    char name[256] = {};
    if (openpty(&master_, &slave, name, nullptr, nullptr) != 0) return;
    close(slave);  // the port opens its own
    path_ = name;
  }
  ~PtyPair() { CloseMaster(); }
  PtyPair(const PtyPair&) = delete;
  PtyPair& operator=(const PtyPair&) = delete;

  bool ok() const { return master_ >= 0; }
  int master() const { return master_; }
  const std::string& path() const { return path_; }

  void CloseMaster() {
    if (master_ >= 0) close(master_);
    master_ = -1;
  }

  // Reads from the master until `count` bytes have come, at most five seconds.
  std::string ReadMaster(std::size_t count) {
    return test::ReadBytes(master_, count, {.deadline = std::chrono::seconds(5)});
  }

 private:
  int master_ = -1;
  std::string path_;
};

// Bytes that tell their own position, so a lost, doubled or swapped piece
// shows in a comparison.
inline std::string NumberedBytes(std::size_t count) {
  std::string text;
  text.reserve(count);
  for (std::size_t i = 0; i < count; ++i)
    text.push_back(static_cast<char>('!' + (i * 7 + i / 91) % 90));
  return text;
}

}  // namespace halverin::testing_pty
