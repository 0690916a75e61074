// SPDX-License-Identifier: GPL-3.0-or-later
#include "convert/local_time.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <vector>

namespace halverin {
namespace {

// Checks time zone texts, puts one in force and converts clock readings by it. ZoneSetting gives
// the text to store in TZ, a ZoneInForce holds it there for its lifetime, and LocalToUtc answers
// for whatever zone is then in force. TZ belongs to the whole process, so these lifetimes must
// nest, and no other thread may use the environment or local time while one begins or ends.
std::optional<std::string> TzValue() {
  const char* value = std::getenv("TZ");
  return value ? std::optional<std::string>(value) : std::nullopt;
}

bool RegularFile(const std::string& path) {
  struct stat status {};
  return stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

// The zone database's files begin with "TZif"; the tables beside them in
// its folder, or any other file, do not.
bool TzifFile(const std::string& path) {
  if (!RegularFile(path)) return false;
  std::ifstream file(path, std::ios::binary);
  char magic[4] = {};
  // A file shorter than four bytes fails the read and so is no zone.
  return file.read(magic, sizeof magic) && std::string_view(magic, 4) == "TZif";
}

std::string ZoneFolder() {
  const char* dir = std::getenv("TZDIR");
  return dir && *dir ? dir : "/usr/share/zoneinfo";
}

bool SameLetters(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           // Only the first text is raised, so the second must be given in upper case.
           return std::toupper(static_cast<unsigned char>(x)) == y;
         });
}

// "CET-1CEST,M3.5.0,M10.5.0/3", "EST5EDT", "<+03>-3", "UTC0".
bool PosixRule(std::string_view rule) {
  // The offset is required, so "EST" alone is no rule. What follows the comma is not checked.
  static const std::regex kRule(
      R"(([A-Za-z]{3,}|<[A-Za-z0-9+-]{3,}>)[+-]?\d{1,2}(:\d\d){0,2})"
      R"((([A-Za-z]{3,}|<[A-Za-z0-9+-]{3,}>)([+-]?\d{1,2}(:\d\d){0,2})?(,.+)?)?)");
  return std::regex_match(rule.begin(), rule.end(), kRule);
}

long OffsetAt(std::time_t instant) {
  std::tm fields{};
  localtime_r(&instant, &fields);
  // Seconds east of UTC: 3600 for an hour ahead.
  return fields.tm_gmtoff;
}

// The clock reading as if it were UTC: the instant less the zone's offset.
std::time_t WallSeconds(const CivilTime& t) {
  std::tm fields{};
  fields.tm_year = t.year - 1900;
  fields.tm_mon = t.month - 1;
  fields.tm_mday = t.day;
  fields.tm_hour = t.hour;
  fields.tm_min = t.minute;
  fields.tm_sec = t.second;
  return timegm(&fields);
}

}  // namespace

std::optional<std::string> ZoneSetting(std::string_view zone, ZoneForm form) {
  const bool colon = !zone.empty() && zone.front() == ':';
  if (colon) zone.remove_prefix(1);
  if (zone.empty())
    return form == ZoneForm::NameOrPath ? std::optional<std::string>("") : std::nullopt;
  // Settled before any file is looked for, so these two work without a zone database. A leading
  // colon is dropped.
  for (const std::string_view universal : {"UTC", "GMT"})
    if (SameLetters(zone, universal)) return std::string(universal);
  const std::string name(zone);
  if (name.front() == '/') {
    if (form == ZoneForm::NameOnly || !TzifFile(name)) return std::nullopt;
    return (colon ? ":" : "") + name;
  }
  // Keeps the name from leading out of the zone folder.
  if (name.front() == '.' || name.find("..") != std::string::npos) return std::nullopt;
  // A file of that name decides the matter: if it is no zone file, the name is refused and not
  // tried as a rule.
  if (RegularFile(ZoneFolder() + "/" + name)) {
    if (!TzifFile(ZoneFolder() + "/" + name)) return std::nullopt;
    return (colon ? ":" : "") + name;
  }
  if (!colon && PosixRule(name)) return name;
  return std::nullopt;
}

bool KnownZone(std::string_view zone) {
  return ZoneSetting(zone, ZoneForm::NameOrPath).has_value();
}

ZoneInForce::ZoneInForce(const std::optional<std::string>& zone) {
  if (zone) {
    previous_ = TzValue();
    changed_ = true;
    setenv("TZ", zone->c_str(), 1);
  }
  // Needed even when no zone is given, because localtime_r is not bound to read TZ by itself.
  tzset();
}

ZoneInForce::~ZoneInForce() {
  if (changed_) {
    // An empty previous_ means that TZ was unset, which is not the same as set to nothing.
    if (previous_) {
      setenv("TZ", previous_->c_str(), 1);
    } else {
      unsetenv("TZ");
    }
  }
  tzset();
}

std::string ZoneName() {
  const std::optional<std::string> tz = TzValue();
  if (!tz) return "the local time zone";
  return tz->empty() ? std::string("UTC") : *tz;
}

// The zone's offset a day before and a day after covers any one clock
// change near the time; each offset that gives back the same clock reading
// is one instant the clock showed it.
UtcInstant LocalToUtc(const CivilTime& local) {
  const std::time_t wall = WallSeconds(local);
  const long before = OffsetAt(wall - 86'400);
  const long after = OffsetAt(wall + 86'400);
  std::vector<std::time_t> fits;
  for (const long offset : {before, after}) {
    // With "CET-1CEST,M3.5.0,M10.5.0/3", 02:30 on the October change day tries offsets 7200 and
    // 3600. Both 00:30 and 01:30 UTC fit, so the earlier is returned as Repeated. On the March day
    // neither fits, and the offset from before gives 01:30 UTC as Skipped.
    const std::time_t instant = wall - offset;
    // Away from a clock change both offsets are equal and give the same instant; without the
    // search, ordinary times would count as Repeated.
    if (OffsetAt(instant) == offset && std::find(fits.begin(), fits.end(), instant) == fits.end())
      fits.push_back(instant);
  }
  if (fits.empty()) return {wall - before, ClockChange::Skipped};
  if (fits.size() > 1) return {*std::min_element(fits.begin(), fits.end()), ClockChange::Repeated};
  return {fits.front(), ClockChange::None};
}

CivilTime UtcFields(std::time_t instant) {
  std::tm fields{};
  gmtime_r(&instant, &fields);
  return {fields.tm_year + 1900, fields.tm_mon + 1, fields.tm_mday,
          fields.tm_hour,        fields.tm_min,     fields.tm_sec};
}

}  // namespace halverin
