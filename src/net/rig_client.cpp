// SPDX-License-Identifier: GPL-3.0-or-later
#include "net/rig_client.h"

#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace halverin {
namespace {

// Buffers one client's socket in both directions: bytes read are kept until a newline makes a line
// of them, and replies are kept until the socket takes them. Requests put back from a split line
// are handed out before anything still in the buffer. Receive only reports the end of the stream;
// the caller sets `ended`, which lets NextLine give out an unfinished last line.
bool WouldBlock() { return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR; }

// Every line, the unfinished last one included, is within the bound.
bool LinesWithinBound(const std::string& text) {
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = text.find('\n', start);
    const std::size_t length = (end == std::string::npos ? text.size() : end) - start;
    if (length > kMaxRequestLine) return false;
    if (end == std::string::npos) return true;
    start = end + 1;
  }
}

}  // namespace

RigClient::RigClient(int fd, long id, TimePoint now) : heard(now), fd_(fd), id_(id) {}

RigClient::~RigClient() { close(fd_); }

RigClient::Received RigClient::Receive(TimePoint now) {
  char buffer[4096];
  const ssize_t n = recv(fd_, buffer, sizeof buffer, 0);
  if (n == 0) return Received::Ended;
  if (n < 0) return WouldBlock() ? Received::Some : Received::Broken;
  in_.append(buffer, static_cast<std::size_t>(n));
  heard = now;
  return LinesWithinBound(in_) ? Received::Some : Received::Broken;
}

void RigClient::PutBack(std::vector<std::string> requests) {
  // Pushed from the last to the first, so {b, c} leaves b at the front.
  for (auto request = requests.rbegin(); request != requests.rend(); ++request)
    put_back_.push_front(std::move(*request));
}

std::optional<std::string> RigClient::NextLine() {
  if (!put_back_.empty()) {
    std::string request = std::move(put_back_.front());
    put_back_.pop_front();
    return request;
  }
  std::size_t end = in_.find('\n');
  // The last request of a client that has sent all it will needs no line end.
  if (end == std::string::npos && ended && !in_.empty()) end = in_.size();
  if (end == std::string::npos) return std::nullopt;
  std::string line = in_.substr(0, end);
  // The newline goes too; an unfinished last line has none, so the count stops at the size.
  in_.erase(0, std::min(end + 1, in_.size()));
  return line;
}

bool RigClient::Send(const std::string& reply) {
  out_ += reply;
  return out_.size() <= kMaxUnsentReplies;
}

bool RigClient::Flush() {
  while (!out_.empty()) {
    const ssize_t n = send(fd_, out_.data(), out_.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    // A full or interrupted socket is no failure: the rest stays in out_ for a later call.
    if (n < 0) return WouldBlock();
    out_.erase(0, static_cast<std::size_t>(n));
  }
  return true;
}

}  // namespace halverin
