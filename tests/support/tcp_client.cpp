// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/tcp_client.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

namespace halverin::test {

// Connects a stream socket to a port on the loopback address, then sends and receives without
// blocking in either call. The only wait is the poll before a read. Reading is also what notices
// the end of the connection, so the closed flag changes only there.
TcpClient::TcpClient(std::uint16_t port, int receive_buffer)
    : fd_(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
  if (fd_ < 0) throw std::runtime_error("socket");
  // Set before connecting because the TCP handshake already announces a window based on this size.
  if (receive_buffer > 0)
    setsockopt(fd_, SOL_SOCKET, SO_RCVBUF, &receive_buffer, sizeof receive_buffer);
  sockaddr_in where{};
  where.sin_family = AF_INET;
  where.sin_port = htons(port);
  where.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (connect(fd_, reinterpret_cast<sockaddr*>(&where), sizeof where) != 0)
    throw std::runtime_error("connect");
}

TcpClient::~TcpClient() { close(fd_); }

bool TcpClient::Send(std::string_view bytes) {
  while (!bytes.empty()) {
    // MSG_NOSIGNAL makes a broken connection an error here instead of a SIGPIPE that would end the
    // test program.
    const ssize_t n = send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    if (n < 0) return errno == EAGAIN;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

std::string TcpClient::Read(std::chrono::milliseconds within) {
  std::string text;
  pollfd fd{fd_, POLLIN, 0};
  int timeout = static_cast<int>(within.count());
  while (!closed_ && poll(&fd, 1, timeout) > 0) {
    char buffer[4096];
    const ssize_t n = recv(fd_, buffer, sizeof buffer, MSG_DONTWAIT);
    if (n <= 0) {
      closed_ = n == 0 || (errno != EAGAIN && errno != EINTR);
      break;
    }
    text.append(buffer, static_cast<std::size_t>(n));
    // Only the first poll waits; later rounds just collect what is already there.
    timeout = 0;
  }
  return text;
}

void TcpClient::ShutdownSending() { shutdown(fd_, SHUT_WR); }

bool TcpClient::Closed() {
  // This read throws its bytes away, so call Read() first if the text matters.
  Read();
  return closed_;
}

}  // namespace halverin::test
