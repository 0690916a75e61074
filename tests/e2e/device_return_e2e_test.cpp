// SPDX-License-Identifier: GPL-3.0-or-later
// A radio whose device goes away in the middle of a run (a pulled USB
// cable) and comes back at the same path: the program goes on by itself.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "e2e/live_display.h"
#include "e2e/terminal_session.h"

namespace halverin::e2e {
namespace {

namespace fs = std::filesystem;

// A stable name for whatever device it points at now, as udev's by-id links.
class DeviceLink {
 public:
  explicit DeviceLink(const std::string& target) { PointAt(target); }
  ~DeviceLink() { unlink(path_.c_str()); }
  // Switched in one step: the path never names nothing in between.
  void PointAt(const std::string& target) {
    const std::string fresh = path_ + ".new";
    unlink(fresh.c_str());
    if (symlink(target.c_str(), fresh.c_str()) != 0 || rename(fresh.c_str(), path_.c_str()) != 0)
      throw std::runtime_error("cannot point " + path_ + " at " + target);
  }
  // As udev takes a by-id link away when the cable is pulled. A link left
  // pointing at a closed pty would name whatever pty a parallel test opens
  // next under that number.
  void Remove() { unlink(path_.c_str()); }
  const std::string& path() const { return path_; }

 private:
  std::string path_ =
      (fs::temp_directory_path() / ("halverin-e2e-radio-" + std::to_string(getpid()))).string();
};

TEST(DeviceReturn, ADeviceBackAtTheSamePathResumesOnTheSamePortWithoutAKey) {
  auto first = std::make_unique<SimulatorRun>();
  DeviceLink link(first->device());
  TerminalSession t({HALVERIN_BINARY, "--port", "3=" + link.path()});
  ASSERT_TRUE(ReachLiveDisplay(t, "3")) << t.Screen();

  SimulatorRun second;  // started first, so its pty gets another number
  link.Remove();
  first.reset();  // the line hangs up, the device is gone
  ASSERT_TRUE(t.WaitForText(18, 9, " Waiting for the device to come back")) << t.Screen();
  EXPECT_TRUE(t.WaitForText(16, 23, " Press C to continue or Q to quit. ")) << t.Screen();
  link.PointAt(second.device());

  ASSERT_TRUE(WaitForVfoA(t)) << t.Screen();
  EXPECT_TRUE(second.WaitForLog("AI1\n")) << second.Log();
  t.Send("q");
  EXPECT_EQ(t.WaitForExit(), 0);
}

// Nothing comes back: the dialog waits as long as the operator lets it, and
// Q still ends the run, as a failure.
TEST(DeviceReturn, WhileNothingComesBackQEndsTheRunWithStatusOne) {
  auto sim = std::make_unique<SimulatorRun>();
  DeviceLink link(sim->device());
  TerminalSession t({HALVERIN_BINARY, "--port", "1=" + link.path()});
  ASSERT_TRUE(ReachLiveDisplay(t)) << t.Screen();
  link.Remove();
  sim.reset();
  ASSERT_TRUE(t.WaitForText(18, 9, " Waiting for the device to come back")) << t.Screen();
  t.Pump(2500ms);  // two looks and more
  EXPECT_TRUE(t.WaitForText(16, 23, " Press C to continue or Q to quit. ")) << t.Screen();
  t.Send("Q");
  EXPECT_EQ(t.WaitForExit(), 1);
}

}  // namespace
}  // namespace halverin::e2e
