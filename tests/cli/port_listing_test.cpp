// SPDX-License-Identifier: GPL-3.0-or-later
// The port listing on a fake /dev and /sys tree, laid out as the kernel
// does: by-id links relative to their folder, sysfs device links into
// /sys/devices, the serial-base port and controller devices of newer kernels.
#include "cli/port_listing.h"

#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/ordinary_user.h"
#include "support/scratch_dir.h"

namespace halverin {
namespace {

namespace fs = std::filesystem;
using test::AsOrdinaryUser;
using test::ScratchDir;

// Builds the tree on disk under the given root. It keeps no state but the root path, so its
// methods are const and may be called in any order, and device nodes and sysfs entries can be made
// independently to leave one without the other.
class FakeTree {
 public:
  explicit FakeTree(const fs::path& root) : root_(root) {
    fs::create_directories(root_ / "dev");
    fs::create_directories(root_ / "sys/class/tty");
  }
  // Returns the full path so that a caller can change the owner afterwards.
  fs::path Device(const std::string& name, mode_t mode = 0660) const {
    const fs::path path = root_ / "dev" / name;
    // The braces matter: with parentheses this would declare a variable named path. The temporary
    // creates an empty regular file and closes it at once.
    std::ofstream{path};
    // Set explicitly because the umask would otherwise decide the permissions of the new file.
    chmod(path.c_str(), mode);
    return path;
  }
  void ByIdLink(const std::string& name, const std::string& target) const {
    fs::create_directories(root_ / "dev/serial/by-id");
    // The target is stored as given and need not exist, which is how a link to an unplugged
    // adapter is made. From dev/serial/by-id, "../../ttyUSB0" leads to dev/ttyUSB0.
    fs::create_directory_symlink(target, root_ / "dev/serial/by-id" / name);
  }
  // /sys/devices/<chain...>: each level's subsystem and driver; the last is
  // the tty's device.
  struct Level {
    std::string name, subsystem, driver;
  };
  // Nests the levels from the outermost inwards. A level name at the same place can be used only
  // once per tree, because creating its subsystem link a second time throws; that is why the
  // chains in LayOutMachine start with different names.
  void Tty(const std::string& name, const std::vector<Level>& chain,
           const std::string& type = "") const {
    fs::path device = root_ / "sys/devices";
    for (const Level& level : chain) {
      device /= level.name;
      fs::create_directories(device);
      // The target is an absolute path outside the fake root and may not exist, so what counts is
      // the name at the end of the link.
      fs::create_directory_symlink("/sys/bus/" + level.subsystem, device / "subsystem");
      if (!level.driver.empty())
        fs::create_directory_symlink("/sys/bus/" + level.subsystem + "/drivers/" + level.driver,
                                     device / "driver");
    }
    const fs::path tty = root_ / "sys/class/tty" / name;
    fs::create_directories(tty);
    // Both directories must exist by now, as the path between them is worked out on disk. For
    // ttyACM0 the link reads "../../../devices/usb2/2-1:1.0".
    fs::create_directory_symlink(fs::relative(device, tty), tty / "device");
    // No type file is written unless a type is given, so the USB entries have none.
    if (!type.empty()) std::ofstream(tty / "type") << type << "\n";
  }
  void TtyWithoutDevice(const std::string& name) const {
    fs::create_directories(root_ / "sys/class/tty" / name);
  }

 private:
  fs::path root_;
};

void LayOutMachine(const FakeTree& t) {
  // Besides real port names the list has near misses: "ttyUSB" without a number, "ttyUSBx",
  // "ttyS1a", "tty0" and "console" must not be listed. ttyUSB2 and ttyUSB10 get no sysfs entry,
  // which leaves their driver unknown.
  for (const char* name : {"ttyUSB0", "ttyUSB10", "ttyUSB2", "ttyACM0", "ttyS0", "ttyS1", "ttyS2",
                           "ttyS3", "ttyS4", "tty0", "ttyUSB", "ttyUSBx", "ttyS1a", "console"})
    t.Device(name);
  t.ByIdLink("usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0", "../../ttyUSB0");
  // No ttyUSB7 is created, so this link dangles and has to be listed with the reason it cannot be
  // opened.
  t.ByIdLink("usb-Gone_Cable-if00-port0", "../../ttyUSB7");
  t.Tty("ttyUSB0", {{"usb1", "usb", "usb"},
                    {"1-1:1.0", "usb", "ftdi_sio"},
                    {"ttyUSB0", "usb-serial", "ftdi_sio"}});
  t.Tty("ttyACM0", {{"usb2", "usb", "usb"}, {"2-1:1.0", "usb", "cdc_acm"}});
  // a UART found by the firmware, behind the serial-base devices
  t.Tty("ttyS0",
        {{"00:04", "pnp", "serial"},
         {"00:04:0", "serial-base", "ctrl"},
         {"00:04:0.0", "serial-base", "port"}},
        "4");
  // the 8250 driver's placeholders: no UART behind them
  t.Tty("ttyS1",
        {{"serial8250", "platform", "serial8250"},
         {"serial8250:0", "serial-base", "ctrl"},
         {"serial8250:0.1", "serial-base", "port"}},
        "0");
  // an older kernel: the 8250 device itself, a 16550A
  t.Tty("ttyS2", {{"serial8250-old", "platform", "serial8250"}}, "4");
  // ttyS3: a tty with no device; ttyS4: not in sysfs at all
  t.TtyWithoutDevice("ttyS3");
}

TEST(PortListing, ListsByIdLinksThenAdaptersThenTheUartsInNaturalOrder) {
  ScratchDir dir;
  LayOutMachine(FakeTree(dir.path()));
  // The paths are printed without the scratch root. ttyUSB0 appears twice, by its link and by its
  // own name, and ttyUSB2 precedes ttyUSB10 because the numbers are compared as numbers. For ttyS0
  // the search passes over the serial-base levels "port" and "ctrl" up to the driver "serial".
  // ttyS1, ttyS3 and ttyS4 are left out: type 0, no device, and no sysfs entry.
  EXPECT_EQ(PortListingText(ListSerialPorts(dir.path())),
            "/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0 -> /dev/ttyUSB0"
            "  ftdi_sio  you may open it\n"
            "/dev/serial/by-id/usb-Gone_Cable-if00-port0 -> /dev/ttyUSB7"
            "  driver unknown  you may not open it: No such file or directory\n"
            "/dev/ttyACM0  cdc_acm  you may open it\n"
            "/dev/ttyUSB0  ftdi_sio  you may open it\n"
            "/dev/ttyUSB2  driver unknown  you may open it\n"
            "/dev/ttyUSB10  driver unknown  you may open it\n"
            "/dev/ttyS0  serial  you may open it\n"
            "/dev/ttyS2  serial8250  you may open it\n")
      << "as root every present device may be opened";
}

TEST(PortListing, AnEmptyMachineSaysSo) {
  ScratchDir dir;
  EXPECT_EQ(PortListingText(ListSerialPorts(dir.path())), "No serial ports found.\n");
  FakeTree t(dir.path());
  // A node in dev is not enough for a ttyS port: this one has no sysfs entry, and the next has
  // type 0. Both must leave the listing empty.
  t.Device("ttyS0");
  t.Device("ttyS1");
  t.Tty("ttyS1", {{"serial8250", "platform", "serial8250"}}, "0");
  EXPECT_EQ(PortListingText(ListSerialPorts(dir.path())), "No serial ports found.\n");
}

// What an operator outside the device's group is told, and how to get in.
TEST(PortListing, SaysWhyAnOrdinaryUserMayNotOpenAPort) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to hand the devices to other owners";
  const group* dialout = getgrnam("dialout");
  if (dialout == nullptr) GTEST_SKIP() << "no dialout group here";
  ScratchDir dir;
  // The ordinary user has to be able to enter the directory; otherwise every port would fail for
  // the same reason, whatever its own mode.
  chmod(dir.path().c_str(), 0755);
  FakeTree t(dir.path());
  // The three modes give three answers: 0660 with group dialout blames the group, 0600 leaves only
  // root, and 0666 is open to everyone. The advice about the group follows once, after the last
  // port.
  ASSERT_EQ(chown(t.Device("ttyUSB0", 0660).c_str(), 0, dialout->gr_gid), 0);
  t.Device("ttyUSB1", 0600);
  t.Device("ttyUSB2", 0666);
  const std::string expected =
      "/dev/ttyUSB0  driver unknown  you may not open it: it belongs to group dialout, which you "
      "are "
      "not in\n"
      "/dev/ttyUSB1  driver unknown  you may not open it: only root may open it\n"
      "/dev/ttyUSB2  driver unknown  you may open it\n"
      "To open them, add yourself to the dialout group: sudo usermod -aG dialout $USER, then log "
      "in "
      "again.\n";
  // The comparison runs inside the callable, under the other user's rights. Only a status comes
  // back, so a failure can print the expected text but not the actual one.
  EXPECT_EQ(
      AsOrdinaryUser([&] { return PortListingText(ListSerialPorts(dir.path())) == expected; }), 0)
      << "expected:\n"
      << expected;
}

TEST(DeviceRoot, IsTheTestingRootOnlyWhenOneIsGiven) {
  // An unset and an empty value both mean the real root.
  EXPECT_EQ(DeviceRoot(nullptr), fs::path("/"));
  EXPECT_EQ(DeviceRoot(""), fs::path("/"));
  EXPECT_EQ(DeviceRoot("/tmp/fake"), fs::path("/tmp/fake"));
}

}  // namespace
}  // namespace halverin
