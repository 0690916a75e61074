// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One network client's connection: the bytes it sent that are not a whole
// line yet, and the replies its socket has not taken yet. Both are bounded,
// so no client can make the program hold more than a little for it.
#include <chrono>
#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace halverin {

inline constexpr std::size_t kMaxRequestLine = 1024;
inline constexpr std::size_t kMaxUnsentReplies = 64 * 1024;

class RigClient {
 public:
  using TimePoint = std::chrono::steady_clock::time_point;
  // Takes the connected socket (non-blocking), accepted at `now`, and closes
  // it at the end.
  RigClient(int fd, long id, TimePoint now);
  ~RigClient();
  RigClient(const RigClient&) = delete;
  RigClient& operator=(const RigClient&) = delete;

  int Descriptor() const { return fd_; }
  long Id() const { return id_; }

  enum class Received { Some, Ended, Broken };
  // Reads what the socket holds. Ended: the client has sent all it will (its
  // requests are still answered); Broken: a failed connection or a line too
  // long, to be dropped. `now`: when, for `heard`.
  Received Receive(TimePoint now);
  // The next whole line, without its end; once the client has ended, the
  // rest too.
  std::optional<std::string> NextLine();
  // Requests taken from a line that held several: they come before the
  // next line.
  void PutBack(std::vector<std::string> requests);
  // False when the replies pile up beyond the bound: a client that does not
  // read is dropped.
  bool Send(const std::string& reply);
  // Hands the socket what it takes; false on a broken connection.
  bool Flush();
  bool HasUnsent() const { return !out_.empty(); }

  // A set of this client's waits for the radio; its next lines wait too.
  bool waiting = false;
  // Said goodbye or sent its last: dropped once its last reply has gone.
  bool closing = false;
  bool ended = false;  // nothing more will come
  // When the client last sent anything (or was accepted).
  TimePoint heard;

 private:
  int fd_;
  long id_;
  std::string in_;
  std::deque<std::string> put_back_;
  std::string out_;
};

}  // namespace halverin
