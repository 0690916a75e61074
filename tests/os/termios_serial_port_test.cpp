// SPDX-License-Identifier: GPL-3.0-or-later
#include "os/termios_serial_port.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

#include "os/pty_pair.h"
#include "platform/failure.h"

namespace halverin {
namespace {

using namespace std::chrono_literals;

// The port opens the pty's slave by its path, the test plays the radio on
// the master.
class PtyPort : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(pty_.ok()); }
  void CloseMaster() { pty_.CloseMaster(); }
  std::string ReadMaster(std::size_t count) { return pty_.ReadMaster(count); }

  // Waits until the port sees `count` characters, as the event wait would.
  void AwaitWaiting(TermiosSerialPort& port, std::size_t count) {
    for (int i = 0; i < 100 && port.Waiting() < count; ++i) {
      pollfd p{port.Descriptor(), POLLIN, 0};
      poll(&p, 1, 20);
    }
  }

  static FailureKind KindOf(const std::function<void()>& action) {
    try {
      action();
    } catch (const Failure& f) {
      EXPECT_EQ(f.source(), FailureSource::Port);
      return f.kind();
    }
    ADD_FAILURE() << "no failure";
    return FailureKind::Other;
  }

  testing_pty::PtyPair pty_;
  const std::string& path_ = pty_.path();
};

TEST_F(PtyPort, SendsTextUnchanged) {
  TermiosSerialPort port({{'2', path_}});
  port.Open('2');
  ASSERT_TRUE(port.IsOpen());
  port.Write("md3;IF;FL;PT;SL; SH;IF;");
  EXPECT_EQ(ReadMaster(23), "md3;IF;FL;PT;SL; SH;IF;");
}

TEST_F(PtyPort, ReceivesWhatTheRadioSends) {
  TermiosSerialPort port({{'1', path_}});
  port.Open('1');
  const std::string answer = "FL002002;\r\nPT12;";
  ASSERT_EQ(write(pty_.master(), answer.data(), answer.size()),
            static_cast<ssize_t>(answer.size()));
  AwaitWaiting(port, answer.size());
  ASSERT_EQ(port.Waiting(), answer.size());
  EXPECT_EQ(port.Read(5), "FL002");
  EXPECT_EQ(port.Read(100), answer.substr(5)) << "a read takes only what is there";
  EXPECT_EQ(port.Waiting(), 0u);
  EXPECT_EQ(port.Read(4), "");
}

TEST_F(PtyPort, HungUpLineIsDeviceIoError) {
  TermiosSerialPort port({{'1', path_}});
  port.Open('1');
  CloseMaster();
  EXPECT_EQ(KindOf([&] { port.Waiting(); }), FailureKind::DeviceIoError);
  EXPECT_EQ(KindOf([&] { port.Read(1); }), FailureKind::DeviceIoError);
  EXPECT_EQ(KindOf([&] { port.Write("IF;"); }), FailureKind::DeviceIoError);
}

TEST_F(PtyPort, FullLineTimesOutAfterAboutOneSecond) {
  TermiosSerialPort port({{'1', path_}});
  port.Open('1');
  const std::string block(4096, 'x');
  const auto start = std::chrono::steady_clock::now();
  FailureKind kind = FailureKind::Other;
  for (int i = 0; i < 1000 && kind == FailureKind::Other; ++i) {
    try {
      port.Write(block);
    } catch (const Failure& f) {
      kind = f.kind();
    }
  }
  const auto elapsed = std::chrono::steady_clock::now() - start;
  EXPECT_EQ(kind, FailureKind::DeviceTimeout);
  EXPECT_GE(elapsed, 900ms);
  EXPECT_LT(elapsed, 5s);
}

TEST_F(PtyPort, ReopenAfterClose) {
  TermiosSerialPort port({{'3', path_}});
  port.Open('3');
  port.Close();
  EXPECT_FALSE(port.IsOpen());
  EXPECT_EQ(port.Descriptor(), -1);
  port.Open('3');
  port.Write("A");
  EXPECT_EQ(ReadMaster(1), "A");
}

// A pty has no modem lines: no clear-to-send to read, open or closed, so a
// time-out on it is never taken back by the port's error screen by itself.
TEST_F(PtyPort, HasNoClearToSendToRead) {
  TermiosSerialPort port({{'1', path_}});
  EXPECT_EQ(port.ClearToSend(), std::nullopt) << "closed";
  port.Open('1');
  EXPECT_EQ(port.ClearToSend(), std::nullopt) << "open";
}

TEST_F(PtyPort, DescriptorIsNotInheritedByChildren) {
  TermiosSerialPort port({{'1', path_}});
  port.Open('1');
  EXPECT_TRUE(fcntl(port.Descriptor(), F_GETFD) & FD_CLOEXEC);
}

TEST(TermiosSerialPort, OpenFailureNamesTheDevice) {
  TermiosSerialPort port({{'1', "/dev/halverin-no-such-port"}});
  try {
    port.Open('1');
    FAIL() << "opened a missing device";
  } catch (const Failure& f) {
    EXPECT_EQ(f.kind(), FailureKind::DeviceIoError);
    EXPECT_EQ(f.source(), FailureSource::Port);
    EXPECT_NE(std::string(f.what()).find("/dev/halverin-no-such-port"), std::string::npos);
    EXPECT_NE(std::string(f.what()).find("No such file"), std::string::npos);
  }
  EXPECT_FALSE(port.IsOpen());
}

TEST(TermiosSerialPort, NotATtyIsDeviceIoError) {
  TermiosSerialPort port({{'1', "/dev/null"}});
  EXPECT_THROW(port.Open('1'), Failure);
  EXPECT_FALSE(port.IsOpen());
}

TEST(TermiosSerialPort, UnmappedDigitIsDeviceIoError) {
  TermiosSerialPort port({{'1', "/dev/null"}});
  try {
    port.Open('4');
    FAIL();
  } catch (const Failure& f) {
    EXPECT_EQ(f.kind(), FailureKind::DeviceIoError);
  }
}

TEST(TermiosSerialPort, ClosedPortIsOtherFailure) {
  TermiosSerialPort port(DefaultPortMap());
  for (auto action : {+[](SerialPort& p) { p.Write("IF;"); }, +[](SerialPort& p) { p.Read(1); },
                      +[](SerialPort& p) { p.Waiting(); }}) {
    try {
      action(port);
      ADD_FAILURE() << "no failure on a closed port";
    } catch (const Failure& f) {
      EXPECT_EQ(f.kind(), FailureKind::Other);
      EXPECT_EQ(f.source(), FailureSource::Port);
    }
  }
}

// The port's path is a symlink, as udev's by-id names are: the device behind
// it goes away and another takes its place.
TEST(TermiosSerialPort, TellsWhetherTheDeviceLastOpenedIsStillAtItsPath) {
  auto first = std::make_unique<testing_pty::PtyPair>();
  ASSERT_TRUE(first->ok());
  const std::string link = ::testing::TempDir() + "halverin-radio-link";
  const std::string other_link = link + "-other";
  unlink(link.c_str());
  ASSERT_EQ(symlink(first->path().c_str(), link.c_str()), 0);
  TermiosSerialPort port({{'1', link}, {'2', other_link}});
  EXPECT_EQ(port.LastDevice(), DeviceAtPath::Same) << "nothing opened yet";
  port.Open('1');
  port.Close();
  EXPECT_EQ(port.LastDevice(), DeviceAtPath::Same);

  testing_pty::PtyPair second;  // taken before the first goes, so its number differs
  ASSERT_TRUE(second.ok());
  const std::string first_path = first->path();
  first.reset();
  // A test running beside this one may open a pty at once and get the
  // number just freed: the same device numbers, nothing this test can tell
  // apart from the first coming back. Only a freed number shows "gone".
  struct stat st {};
  if (stat(first_path.c_str(), &st) != 0) {
    EXPECT_EQ(port.LastDevice(), DeviceAtPath::Gone);
  }
  ASSERT_EQ(unlink(link.c_str()), 0);
  EXPECT_EQ(port.LastDevice(), DeviceAtPath::Gone);
  ASSERT_EQ(symlink(second.path().c_str(), link.c_str()), 0);
  EXPECT_EQ(port.LastDevice(), DeviceAtPath::New);

  port.Open('1');
  port.Close();
  EXPECT_EQ(port.LastDevice(), DeviceAtPath::Same) << "the new device is the one opened now";
  // Another port asked for: only its own device could be waited for.
  EXPECT_THROW(port.Open('2'), Failure);
  EXPECT_EQ(port.LastDevice(), DeviceAtPath::Same);
  unlink(link.c_str());
}

}  // namespace
}  // namespace halverin
