// SPDX-License-Identifier: GPL-3.0-or-later
#include "os/signal_pipe.h"

#include <poll.h>

#include <gtest/gtest.h>

#include <csignal>

namespace halverin {
namespace {

TEST(SignalPipe, SignalsArriveAsBytesInOrder) {
  SignalPipe pipe;
  raise(SIGWINCH);
  raise(SIGTERM);
  pollfd p{pipe.ReadFd(), POLLIN, 0};
  ASSERT_EQ(poll(&p, 1, 1000), 1);
  EXPECT_EQ(DrainSignals(pipe.ReadFd()), (std::vector<int>{SIGWINCH, SIGTERM}));
  EXPECT_TRUE(DrainSignals(pipe.ReadFd()).empty());
}

// Every signal whose default would end the program arrives instead, so the
// program can save what it holds first.
TEST(SignalPipe, TheSignalsThatWouldEndTheProgramArriveToo) {
  SignalPipe pipe;
  const std::vector<int> signals = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGUSR1, SIGUSR2};
  for (int signo : signals) raise(signo);
  pollfd p{pipe.ReadFd(), POLLIN, 0};
  ASSERT_EQ(poll(&p, 1, 1000), 1);
  EXPECT_EQ(DrainSignals(pipe.ReadFd()), signals);
}

TEST(SignalPipe, PreviousHandlersComeBack) {
  struct sigaction before = {};
  sigaction(SIGTERM, nullptr, &before);
  { SignalPipe pipe; }
  struct sigaction after = {};
  sigaction(SIGTERM, nullptr, &after);
  EXPECT_EQ(after.sa_handler, before.sa_handler);
}

}  // namespace
}  // namespace halverin
