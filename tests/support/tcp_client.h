// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A plain TCP client on the loopback address, for tests of the network
// server; every read waits at most a given time.
#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

namespace halverin::test {

class TcpClient {
 public:
  // receive_buffer > 0 shrinks the socket's receive buffer (a slow reader).
  explicit TcpClient(std::uint16_t port, int receive_buffer = 0);
  ~TcpClient();
  TcpClient(const TcpClient&) = delete;
  TcpClient& operator=(const TcpClient&) = delete;

  // False once the connection is broken.
  bool Send(std::string_view bytes);
  // What has arrived so far (waiting up to `within` for the first byte).
  std::string Read(std::chrono::milliseconds within = std::chrono::milliseconds(0));
  // Like a pipe into the socket ending: nothing more is sent.
  void ShutdownSending();
  // The server has closed the connection (after what Read() returned).
  bool Closed();

 private:
  int fd_;
  bool closed_ = false;
};

}  // namespace halverin::test
