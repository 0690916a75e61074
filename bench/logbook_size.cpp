// SPDX-License-Identifier: GPL-3.0-or-later
// Logbooks of 10^4 and 10^6 contacts through the real binary: Alt-D (the
// time from the key to the first page, the process's peak memory, and what
// it still holds once the listing is closed) and --export-adif (the time
// and peak memory of the whole run). The first page must show contacts of the
// file and the export must hold a record for every contact; the export's time
// stands beside the least this machine takes to read the logbook and write
// as many bytes as the export holds. Exits 1 when a peak reaches 20 MiB or a
// check fails.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "e2e/terminal_session.h"

using namespace halverin::e2e;
using Clock = std::chrono::steady_clock;

namespace {

constexpr double kMostMiB = 20.0;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Distinct contacts, so the export skips none as a repeat.
std::uintmax_t WriteLogbook(const std::filesystem::path& file, int contacts) {
  std::ofstream out(file, std::ios::binary);
  std::string lines;
  for (int n = 0; n < contacts; ++n) {
    lines += "K" + std::to_string(n) + ", 14.195.00,USB,01-15-1995," + (n % 24 < 10 ? "0" : "") +
             std::to_string(n % 24) + ":30:05,59,contact " + std::to_string(n) + "\r\n";
    if (lines.size() > (1 << 20)) {
      out << lines;
      lines.clear();
    }
  }
  out << lines;
  out.close();
  return std::filesystem::file_size(file);
}

// A value of /proc/PID/status in MiB ("VmHWM", "VmRSS").
double StatusMiB(pid_t pid, const std::string& key) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(in, line);)
    if (line.starts_with(key + ":")) return std::stod(line.substr(key.size() + 1)) / 1024.0;
  return -1;
}

struct Listing {
  double first_page_ms = -1, peak_mib = -1, after_mib = -1;
};

std::optional<Listing> ShowLogbook(const std::filesystem::path& dir) {
  TerminalSession t({HALVERIN_BINARY, "--simulate"}, 25, 80, [&dir] { (void)!chdir(dir.c_str()); });
  if (!t.WaitForText(22, 3, " Which Comport")) return std::nullopt;
  t.Send("1");
  if (!t.WaitForText(4, 39, "VFO A")) return std::nullopt;
  Listing listing;
  const auto sent = Clock::now();
  t.Send(
      "\x1b"
      "d");
  if (!t.WaitForText(2, 27, " (C)ontinue   or   (A)bort", 120s)) return std::nullopt;
  // The page is there once its contacts are, not only its question.
  static const std::regex contact("K[0-9]+");
  const auto shown_by = Clock::now() + 5s;
  while (!std::regex_search(t.Screen(), contact) && Clock::now() < shown_by)
    t.Pump(std::chrono::milliseconds(1));
  listing.first_page_ms = Ms(Clock::now() - sent);
  if (!std::regex_search(t.Screen(), contact)) {
    std::printf("the first page shows no contact of the file:\n%s\n", t.Screen().c_str());
    return std::nullopt;
  }
  t.Send("A");
  if (!t.WaitForScreenText("PRESS ANY KEY TO RETURN TO RADIO DISPLAY")) return std::nullopt;
  t.Send(" ");
  if (!t.WaitForText(4, 39, "VFO A")) return std::nullopt;
  listing.peak_mib = StatusMiB(t.pid(), "VmHWM");
  listing.after_mib = StatusMiB(t.pid(), "VmRSS");
  t.Send("Q");
  t.WaitForExit();
  return listing;
}

struct Run {
  double ms = -1, peak_mib = -1;
  int status = -1;
  long records = 0;
  std::uintmax_t bytes = 0;
};

// The records of an ADIF file: one "<EOR>" each.
long Records(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  long records = 0;
  for (std::string line; std::getline(in, line);)
    for (std::size_t at = line.find("<EOR>"); at != std::string::npos;
         at = line.find("<EOR>", at + 5))
      ++records;
  return records;
}

// The least for the export: the logbook read and as many bytes as the
// export holds written, in large blocks.
double ReadAndWriteMs(const std::filesystem::path& from, const std::filesystem::path& to,
                      std::uintmax_t bytes) {
  const auto start = Clock::now();
  {
    std::ifstream in(from, std::ios::binary);
    std::vector<char> block(1 << 20);
    while (in.read(block.data(), static_cast<std::streamsize>(block.size())) || in.gcount() > 0) {
    }
    std::ofstream out(to, std::ios::binary);
    for (std::uintmax_t left = bytes; left > 0;) {
      const std::uintmax_t n = std::min<std::uintmax_t>(left, block.size());
      out.write(block.data(), static_cast<std::streamsize>(n));
      left -= n;
    }
  }
  return Ms(Clock::now() - start);
}

Run ExportAdif(const std::filesystem::path& dir) {
  Run run;
  const auto start = Clock::now();
  const pid_t child = fork();
  if (child == 0) {
    (void)!chdir(dir.c_str());
    (void)!freopen("export.log", "w", stderr);
    execl(HALVERIN_BINARY, HALVERIN_BINARY, "--export-adif", "-o", "contacts.adi",
          static_cast<char*>(nullptr));
    _exit(127);
  }
  int raw = 0;
  rusage usage{};
  if (wait4(child, &raw, 0, &usage) != child) return run;
  run.ms = Ms(Clock::now() - start);
  run.peak_mib = static_cast<double>(usage.ru_maxrss) / 1024.0;
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  if (run.status == 0) {
    run.records = Records(dir / "contacts.adi");
    run.bytes = std::filesystem::file_size(dir / "contacts.adi");
  }
  return run;
}

}  // namespace

int main() {
  bool within = true;
  std::vector<double> list_ms, export_ms;
  for (const int contacts : {10'000, 1'000'000}) {
    char name[] = "/tmp/halverin-bench-logbookXXXXXX";
    const std::filesystem::path dir = mkdtemp(name);
    const double mb = static_cast<double>(WriteLogbook(dir / "logbook.lgb", contacts)) / 1e6;
    const std::optional<Listing> listing = ShowLogbook(dir);
    const Run adif = ExportAdif(dir);
    const double least_ms = ReadAndWriteMs(dir / "logbook.lgb", dir / "copy", adif.bytes);
    std::filesystem::remove_all(dir);
    if (!listing || adif.status != 0 || adif.records != contacts) {
      std::printf("%d contacts: the %s did not run through (%ld records exported)\n", contacts,
                  listing ? "export" : "listing", adif.records);
      return 1;
    }
    std::printf(
        "%7d contacts (%.1f MB): Alt-D first page after %.0f ms, peak %.1f MiB, %.1f MiB after "
        "the listing closed; --export-adif of every contact %.0f ms (reading the logbook and "
        "writing its %.1f MB here: %.0f ms, %.1fx), peak %.1f MiB\n",
        contacts, mb, listing->first_page_ms, listing->peak_mib, listing->after_mib, adif.ms,
        static_cast<double>(adif.bytes) / 1e6, least_ms, adif.ms / least_ms, adif.peak_mib);
    within = within && listing->peak_mib < kMostMiB && adif.peak_mib < kMostMiB;
    list_ms.push_back(listing->first_page_ms);
    export_ms.push_back(adif.ms);
  }
  std::printf("100 times the contacts: Alt-D takes %.0f times as long, the export %.0f times\n",
              list_ms[1] / list_ms[0], export_ms[1] / export_ms[0]);
  return within ? 0 : 1;
}
