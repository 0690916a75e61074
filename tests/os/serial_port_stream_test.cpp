// SPDX-License-Identifier: GPL-3.0-or-later
// More than the kernel's line buffers hold, in both directions, with the
// far end slow and signals interrupting: every byte arrives once, in order.
#include <poll.h>
#include <sys/time.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <string>
#include <thread>

#include "os/pty_pair.h"
#include "os/termios_serial_port.h"
#include "platform/failure.h"
#include "support/read_until.h"

namespace halverin {
namespace {

using testing_pty::NumberedBytes;
using testing_pty::PtyPair;
using namespace std::chrono_literals;

// Well beyond a pty's buffers (4 KiB line discipline plus 64 KiB in flight).
constexpr std::size_t kBurst = 256 * 1024;

// The radio reads in small bites with pauses, so the port's writes are cut
// short and must be resumed.
std::string SlowReader(int master, std::size_t count) {
  return test::ReadBytes(
      master, count, {.deadline = std::chrono::seconds(20), .most_at_once = 2048, .pause = 100us});
}

// Reads the port as the reception check does: what Waiting() says, then Read().
std::string ReceiveAll(TermiosSerialPort& port, std::size_t count) {
  std::string got;
  while (got.size() < count) {
    pollfd p{port.Descriptor(), POLLIN, 0};
    const int ready = poll(&p, 1, 3000);
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) break;
    got += port.Read(port.Waiting());
  }
  return got;
}

class SerialStream : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(pty_.ok());
    port_.Open('1');
  }
  PtyPair pty_;
  TermiosSerialPort port_{{{'1', pty_.path()}}};
};

TEST_F(SerialStream, ALongSendToASlowRadioIsResumedUntilAllHasLeft) {
  const std::string text = NumberedBytes(kBurst);
  std::string received;
  std::thread radio([&] { received = SlowReader(pty_.master(), text.size()); });
  EXPECT_NO_THROW(port_.Write(text));
  radio.join();
  EXPECT_TRUE(received == text) << received.size() << " of " << text.size()
                                << " bytes, or out of order";
}

TEST_F(SerialStream, ABurstLargerThanTheKernelBufferIsReceivedWhole) {
  const std::string text = NumberedBytes(kBurst);
  std::thread radio([&] {
    for (std::size_t done = 0; done < text.size();) {
      const ssize_t n = write(pty_.master(), text.data() + done, text.size() - done);
      if (n <= 0) return;
      done += static_cast<std::size_t>(n);
    }
  });
  const std::string received = ReceiveAll(port_, text.size());
  radio.join();
  EXPECT_TRUE(received == text) << received.size() << " of " << text.size()
                                << " bytes, or out of order";
}

// A handler without SA_RESTART, so the port's read(), write() and poll()
// really see EINTR.
class Interruptions {
 public:
  Interruptions() {
    struct sigaction action = {};
    action.sa_handler = [](int) {};
    sigemptyset(&action.sa_mask);
    sigaction(SIGALRM, &action, &previous_);
    const itimerval every_ms{{0, 1000}, {0, 1000}};
    setitimer(ITIMER_REAL, &every_ms, nullptr);
  }
  ~Interruptions() {
    const itimerval off{};
    setitimer(ITIMER_REAL, &off, nullptr);
    sigaction(SIGALRM, &previous_, nullptr);
  }

 private:
  struct sigaction previous_ = {};
};

void BlockAlarmInThisThread() {
  sigset_t alarm;
  sigemptyset(&alarm);
  sigaddset(&alarm, SIGALRM);
  pthread_sigmask(SIG_BLOCK, &alarm, nullptr);
}

TEST_F(SerialStream, SignalsDuringSendAndReceiveLoseNothing) {
  const std::string text = NumberedBytes(kBurst / 4);
  std::string echoed;
  std::thread radio([&] {  // sends back what it gets, in slow bites
    BlockAlarmInThisThread();
    const std::string got = SlowReader(pty_.master(), text.size());
    for (std::size_t done = 0; done < got.size();) {
      const ssize_t n = write(pty_.master(), got.data() + done, got.size() - done);
      if (n <= 0) return;
      done += static_cast<std::size_t>(n);
    }
  });
  {
    Interruptions alarms;
    EXPECT_NO_THROW(port_.Write(text));
    EXPECT_NO_THROW(echoed = ReceiveAll(port_, text.size()));
  }
  radio.join();
  EXPECT_TRUE(echoed == text) << echoed.size() << " of " << text.size()
                              << " bytes, or out of order";
}

}  // namespace
}  // namespace halverin
