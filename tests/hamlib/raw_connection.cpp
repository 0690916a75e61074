// SPDX-License-Identifier: GPL-3.0-or-later
#include "hamlib/raw_connection.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>

namespace halverin::e2e {

RawConnection::RawConnection(int port) : fd_(socket(AF_INET, SOCK_STREAM, 0)) {
  sockaddr_in where{};
  where.sin_family = AF_INET;
  where.sin_port = htons(static_cast<std::uint16_t>(port));
  inet_pton(AF_INET, "127.0.0.1", &where.sin_addr);
  connected_ = connect(fd_, reinterpret_cast<sockaddr*>(&where), sizeof where) == 0;
}

void RawConnection::Close() {
  if (fd_ >= 0) close(fd_);
  // Makes a second Close, such as the destructor's, do nothing.
  fd_ = -1;
}

bool RawConnection::Send(const std::string& text) {
  // MSG_NOSIGNAL turns a write to a closed peer into a false return instead of a SIGPIPE that
  // would end the test process.
  return send(fd_, text.data(), text.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(text.size());
}

template <typename Done>
std::string RawConnection::ReadWhileNot(Done done, std::chrono::milliseconds within) {
  std::string text;
  const auto end = std::chrono::steady_clock::now() + within;
  while (!done(text) && std::chrono::steady_clock::now() < end) {
    pollfd pfd{fd_, POLLIN, 0};
    // Waits in 20 ms slices so the deadline is rechecked on a silent line.
    if (poll(&pfd, 1, 20) <= 0) continue;
    char buffer[4096];
    const ssize_t got = read(fd_, buffer, sizeof buffer);
    if (got <= 0) break;
    // Keeps the whole chunk: asked for one line when "1\nVFOB\n" has arrived, it returns both.
    text.append(buffer, static_cast<std::size_t>(got));
  }
  return text;
}

std::string RawConnection::ReadLines(int lines, std::chrono::milliseconds within) {
  return ReadWhileNot(
      [lines](const std::string& text) {
        return std::count(text.begin(), text.end(), '\n') >= lines;
      },
      within);
}

std::string RawConnection::ReadUntil(const std::string& end, std::chrono::milliseconds within) {
  return ReadWhileNot([&end](const std::string& text) { return text.ends_with(end); }, within);
}

std::string RawConnection::Ask(const std::string& request, int lines,
                               std::chrono::milliseconds within) {
  if (!Send(request + "\n")) return "(send failed)";
  return ReadLines(lines, within);
}

}  // namespace halverin::e2e
