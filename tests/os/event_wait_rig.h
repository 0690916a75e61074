// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The real event wait on a pipe for the keyboard, a pipe for the signals and
// a pty for the serial line, for the tests of the one poll().
#include <fcntl.h>
#include <pty.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <memory>

#include "os/poll_event_wait.h"

namespace halverin {

class CountingPresenter : public Presenter {
 public:
  void Present() override { ++presents; }
  bool ShowsScreen() const override { return shows_screen; }
  void Resized() override { ++resizes; }
  void Suspend() override {}
  void Resume() override {}

  int presents = 0;
  int resizes = 0;
  bool shows_screen = true;
};

class EventWaitRig : public ::testing::Test {
 protected:
  // The port is opened when asked; the serial line is then watched.
  void Build(bool open_port) {
    ASSERT_EQ(pipe2(keys_, O_CLOEXEC), 0);
    ASSERT_EQ(pipe2(signals_, O_CLOEXEC | O_NONBLOCK), 0);
    int slave = -1;
    char name[256] = {};
    ASSERT_EQ(openpty(&master_, &slave, name, nullptr, nullptr), 0);
    close(slave);
    port_ = std::make_unique<TermiosSerialPort>(PortMap{{'1', name}});
    if (open_port) port_->Open('1');
    keyboard_ = std::make_unique<TerminalKeyboard>(keys_[0]);
    wait_ = std::make_unique<PollEventWait>(presenter_, *keyboard_, *port_, signals_[0]);
  }
  void TearDown() override {
    for (int fd : {keys_[0], keys_[1], signals_[0], signals_[1], master_})
      if (fd >= 0) close(fd);
  }

  CountingPresenter presenter_;
  int keys_[2] = {-1, -1};
  int signals_[2] = {-1, -1};
  int master_ = -1;
  std::unique_ptr<TermiosSerialPort> port_;
  std::unique_ptr<TerminalKeyboard> keyboard_;
  std::unique_ptr<PollEventWait> wait_;
};

}  // namespace halverin
