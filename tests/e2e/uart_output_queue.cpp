// SPDX-License-Identifier: GPL-3.0-or-later
// Preloaded into the program under test: gives the serial device named by
// HALVERIN_UART_DEVICE the output queue of a real UART. A pty takes every
// write at once and reports an empty output queue; a 16550 at 4800 bit/s,
// 8N2, sends one character every 2.29 ms and reports as queued what has not
// yet gone into its 16-byte FIFO. Writes still reach the pty at once (the
// paced simulator reads them at the line rate); only the queue the program
// sees, and so how long its sends wait for the line, is the UART's.
#include <dlfcn.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdarg>
#include <cstdlib>
#include <ctime>

namespace {

constexpr long long kCharacterNs = 11'000'000'000LL / 4800;
constexpr long long kFifoBytes = 16;

long long NowNs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec * 1'000'000'000LL + t.tv_nsec;
}

// When the UART will have sent everything written so far.
long long line_free_at_ns = 0;

bool IsTheDevice(int fd) {
  static const char* path = std::getenv("HALVERIN_UART_DEVICE");
  if (path == nullptr) return false;
  struct stat device;
  struct stat opened;
  if (stat(path, &device) != 0 || fstat(fd, &opened) != 0) return false;
  return S_ISCHR(opened.st_mode) && opened.st_rdev == device.st_rdev;
}

int QueuedNow() {
  const long long left_ns = line_free_at_ns - NowNs();
  if (left_ns <= 0) return 0;
  const long long characters = (left_ns + kCharacterNs - 1) / kCharacterNs;
  return static_cast<int>(std::max(0LL, characters - kFifoBytes));
}

template <typename F>
F Next(const char* name) {
  return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" ssize_t write(int fd, const void* data, size_t count) {
  static const auto real = Next<ssize_t (*)(int, const void*, size_t)>("write");
  const ssize_t written = real(fd, data, count);
  if (written > 0 && IsTheDevice(fd))
    line_free_at_ns = std::max(line_free_at_ns, NowNs()) + written * kCharacterNs;
  return written;
}

extern "C" int ioctl(int fd, unsigned long request, ...) {
  static const auto real = Next<int (*)(int, unsigned long, void*)>("ioctl");
  va_list args;
  va_start(args, request);
  void* argument = va_arg(args, void*);
  va_end(args);
  if (request == TIOCOUTQ && IsTheDevice(fd)) {
    *static_cast<int*>(argument) = QueuedNow();
    return 0;
  }
  return real(fd, request, argument);
}
