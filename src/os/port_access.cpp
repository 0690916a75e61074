// SPDX-License-Identifier: GPL-3.0-or-later
#include "os/port_access.h"

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

namespace halverin {
namespace {

// The effective group is compared by itself because getgroups() need not list it. A failed
// getgroups() returns -1, which max() turns into an empty range, so the answer is then false.
bool InProcessGroups(gid_t group) {
  if (getegid() == group) return true;
  const int count = getgroups(0, nullptr);
  std::vector<gid_t> groups(static_cast<std::size_t>(std::max(count, 0)));
  const int got = getgroups(count, groups.data());
  return std::find(groups.begin(), groups.begin() + std::max(got, 0), group) !=
         groups.begin() + std::max(got, 0);
}

// Listed as a member in the group database: joined since this login began.
bool ListedInGroup(const group& g) {
  // The effective user is looked up, the same identity AccessTo() tests with AT_EACCESS. A user
  // without a passwd entry counts as not listed.
  const passwd* me = getpwuid(geteuid());
  if (me == nullptr || g.gr_mem == nullptr) return false;
  for (char** member = g.gr_mem; *member != nullptr; ++member)
    if (std::strcmp(*member, me->pw_name) == 0) return true;
  return false;
}

PortAccess GroupAccess(const struct stat& device) {
  const group* g = getgrgid(device.st_gid);
  const std::string name = g != nullptr ? g->gr_name : std::to_string(device.st_gid);
  // The order matters: a process that already has the group gains nothing from a new login, so
  // this case carries no remedy and must be ruled out before the two that do.
  if (InProcessGroups(device.st_gid))
    return {false, "group " + name + " may not read and write it", ""};
  if (g != nullptr && ListedInGroup(*g))
    return {false, "you joined group " + name + " after this login began", "log in again"};
  return {false, "it belongs to group " + name + ", which you are not in",
          "add yourself to the " + name + " group: sudo usermod -aG " + name +
              " $USER, then log in again"};
}

// Both bits must be set: mode 0660 passes, while 0640 leaves only the read bit and does not.
constexpr mode_t kGroupReadWrite = S_IRGRP | S_IWGRP;

// Only called once the permission has been refused.
PortAccess RefusedAccess(const struct stat& device) {
  // The owner is judged by the owner bits alone, so membership of the group could not help and is
  // not looked at.
  if (device.st_uid == geteuid()) return {false, "its owner (you) may not read and write it", ""};
  // Group 0 falls through to the owner's text, so the advice to join a group is never given for
  // it.
  if (device.st_gid != 0 && (device.st_mode & kGroupReadWrite) == kGroupReadWrite)
    return GroupAccess(device);
  const passwd* owner = getpwuid(device.st_uid);
  return {false,
          "only " + std::string(owner != nullptr ? owner->pw_name : "its owner") + " may open it",
          ""};
}

// A relative path is taken from the current directory, which is seldom where
// the devices lie; an absolute one needs no more words.
std::string MissingHint(const std::string& path) {
  if (path.empty() || path.front() == '/') return "";
  std::string hint = " (a path from the current directory";
  // With an error code current_path() does not throw for a failed lookup; the hint then just
  // leaves the directory out.
  std::error_code ignored;
  const std::filesystem::path here = std::filesystem::current_path(ignored);
  if (!here.empty()) hint += ", " + here.string();
  const std::string in_dev = "/dev/" + path;
  struct stat st {};
  // For "ttyUSB0" this tests /dev/ttyUSB0 and suggests it only if it exists.
  if (stat(in_dev.c_str(), &st) == 0) return hint + "; did you mean " + in_dev + "?)";
  return hint + "; give the device's full path, such as /dev/ttyUSB0)";
}

}  // namespace

PortAccess AccessTo(const std::string& path) {
  if (faccessat(AT_FDCWD, path.c_str(), R_OK | W_OK, AT_EACCESS) == 0) return {true, "", ""};
  // Kept at once, since the stat() below may overwrite errno.
  const int error = errno;
  struct stat device {};
  // EACCES can also come from a directory on the way that may not be searched. stat() then fails
  // too, and with no owner or mode to explain, the plain error text is the reason.
  if (error != EACCES || stat(path.c_str(), &device) != 0) return {false, std::strerror(error), ""};
  return RefusedAccess(device);
}

std::string OpenFailureText(const std::string& path, int error) {
  switch (error) {
    case ENOTTY: return path + ": not a serial device (" + std::strerror(error) + ")";
    case EWOULDBLOCK: return path + ": in use by another program";
    case EBUSY: return path + ": in use by another program (" + std::strerror(error) + ")";
    case ENOENT: return path + ": " + std::strerror(error) + MissingHint(path);
    case EACCES: break;
    default: return path + ": " + std::strerror(error);
  }
  const std::string text = path + ": " + std::strerror(error);
  const PortAccess access = AccessTo(path);
  // A remedy takes the place of the reason, as in "/dev/ttyUSB0: Permission denied - log in
  // again"; without one the reason follows in brackets.
  if (!access.remedy.empty()) return text + " - " + access.remedy;
  if (!access.reason.empty() && !access.may_open) return text + " (" + access.reason + ")";
  return text;
}

}  // namespace halverin
