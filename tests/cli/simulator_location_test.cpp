// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/simulator_location.h"

#include <gtest/gtest.h>

namespace halverin {
namespace {

TEST(SimulatorLocation, BesideTheProgramUnlessOverridden) {
  // The program's own file name is replaced by the simulator's, keeping the directory. An empty
  // override counts as unset; any other is returned as it stands, without adding the simulator's
  // name.
  EXPECT_EQ(SimulatorPath(nullptr, "/opt/halverin/bin/halverin", "halverin-sim"),
            "/opt/halverin/bin/halverin-sim");
  EXPECT_EQ(SimulatorPath("", "/opt/halverin/bin/halverin", "halverin-sim"),
            "/opt/halverin/bin/halverin-sim");
  EXPECT_EQ(SimulatorPath("/tmp/my-sim", "/opt/halverin/bin/halverin", "halverin-sim"),
            "/tmp/my-sim");
}

}  // namespace
}  // namespace halverin
