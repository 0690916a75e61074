// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A bare rigctld connection on the loopback address, for requests the client
// library never sends as a script or a second program does: several in one
// write, a connection closed in the middle of a set, the lists.
#include <chrono>
#include <string>

namespace halverin::e2e {

class RawConnection {
 public:
  explicit RawConnection(int port);
  ~RawConnection() { Close(); }
  RawConnection(const RawConnection&) = delete;
  RawConnection& operator=(const RawConnection&) = delete;

  void Close();
  bool Connected() const { return connected_; }
  bool Send(const std::string& text);
  // Lines read until `lines` have come or the time is up.
  std::string ReadLines(int lines, std::chrono::milliseconds within);
  // What came until it ends with `end`, or within the time.
  std::string ReadUntil(const std::string& end, std::chrono::milliseconds within);
  // One request and its reply's first `lines` lines.
  std::string Ask(const std::string& request, int lines = 1,
                  std::chrono::milliseconds within = std::chrono::seconds(8));

 private:
  // Reads until `done` holds for what came, or the time is up.
  template <typename Done>
  std::string ReadWhileNot(Done done, std::chrono::milliseconds within);

  int fd_;
  bool connected_ = false;
};

}  // namespace halverin::e2e
