// SPDX-License-Identifier: GPL-3.0-or-later
#include "simulator/pty_device.h"

#include <fcntl.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace halverin::sim {
namespace {

[[noreturn]] void ThrowErrno(const char* what) {
  throw std::system_error(errno, std::generic_category(), what);
}

// No echo and no line discipline on either side: the line carries the
// radio's bytes and nothing else.
void MakeRaw(int fd) {
  termios settings{};
  if (tcgetattr(fd, &settings) != 0) ThrowErrno("tcgetattr on the pty");
  cfmakeraw(&settings);
  cfsetispeed(&settings, B4800);
  cfsetospeed(&settings, B4800);
  // Two stop bits match the 11-bit character that PacedOutput counts with. CLOCAL ignores modem
  // control lines, which a pty does not have, and CREAD enables receiving.
  settings.c_cflag |= CSTOPB | CLOCAL | CREAD;
  if (tcsetattr(fd, TCSANOW, &settings) != 0) ThrowErrno("tcsetattr on the pty");
}

}  // namespace

// The destructor does not run for an object whose constructor threw, so the catch block closes
// what has been opened before passing the error on.
PtyDevice::PtyDevice() {
  master_ = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (master_ < 0) ThrowErrno("posix_openpt");
  try {
    if (grantpt(master_) != 0) ThrowErrno("grantpt");
    if (unlockpt(master_) != 0) ThrowErrno("unlockpt");
    char name[128];
    if (ptsname_r(master_, name, sizeof name) != 0) ThrowErrno("ptsname_r");
    slave_path_ = name;
    // O_NOCTTY keeps the pty from becoming the simulator's controlling terminal.
    slave_ = open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (slave_ < 0) ThrowErrno("opening the pty's slave side");
    MakeRaw(slave_);
    // SimLoop reads and writes in the same thread that waits in poll, so a call on the master must
    // return at once when there is nothing to do.
    if (fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK) != 0)
      ThrowErrno("fcntl on the pty");
  } catch (...) {
    // The slave is still -1 if an earlier step failed.
    if (slave_ >= 0) close(slave_);
    close(master_);
    throw;
  }
}

PtyDevice::~PtyDevice() {
  close(slave_);
  close(master_);
}

}  // namespace halverin::sim
