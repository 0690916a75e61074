// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Local clock times to UTC through the C library's time zones. The zone is
// the process's TZ, which ZoneInForce sets and puts back.
#include <ctime>
#include <optional>
#include <string>
#include <string_view>

#include "convert/log_timestamp.h"

namespace halverin {

enum class ZoneForm {
  NameOnly,    // a name of the zone database ("Europe/Berlin", "utc") or a POSIX rule
  NameOrPath,  // also a path to a zone file and the ":" forms, as TZ may hold them
};

// The TZ value that puts the zone in force: "UTC" and "GMT" in any case, a
// name whose file in the zone database is a zone file (TZif), a path to
// one where paths are taken, or a POSIX rule such as "EST5EDT" or "GMT+2"
// (whose sign is POSIX's: GMT+2 is two hours behind UTC). Nothing for
// anything else, a file that is no zone file included.
std::optional<std::string> ZoneSetting(std::string_view zone, ZoneForm form);

// Whether TZ's value names a zone the machine knows.
bool KnownZone(std::string_view zone);

// Makes `zone` the time zone in force for the life of the object; with no
// zone, TZ stays as it is.
class ZoneInForce {
 public:
  explicit ZoneInForce(const std::optional<std::string>& zone);
  ~ZoneInForce();
  ZoneInForce(const ZoneInForce&) = delete;
  ZoneInForce& operator=(const ZoneInForce&) = delete;

 private:
  bool changed_ = false;
  std::optional<std::string> previous_;
};

// The name of the zone in force, for messages.
std::string ZoneName();

enum class ClockChange {
  None,
  Skipped,   // the clock jumped over this time: taken at the offset before the jump
  Repeated,  // the clock showed it twice: the first time is taken
};

struct UtcInstant {
  std::time_t utc = 0;
  ClockChange change = ClockChange::None;
};

// The instant a local clock showed `local` in the zone in force.
UtcInstant LocalToUtc(const CivilTime& local);

// The instant in UTC, as calendar fields.
CivilTime UtcFields(std::time_t instant);

}  // namespace halverin
