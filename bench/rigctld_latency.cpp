// SPDX-License-Identifier: GPL-3.0-or-later
// The network server against the paced simulator, once with the program's
// port as the pty gives it and once with a real UART's output queue, then
// with a radio answering after 1.2 s and after 3 s. Gets: the round trip of
// "f" at 100 requests a second while the display runs, the program's CPU
// meanwhile and what the radio received (gets must cost it nothing), also
// in the mode dialog and the session log (checked on the screen). Sets: ten
// frequencies back to back, one set at a time on a quiet line, a frequency,
// mode and transmit in a row, sets while a tuning key is held; a meter read
// anew; eight clients reading while keys are pressed.
//
// A set's figure counts only when its command reached the radio after the
// request (the simulator's log) and the reply came after the radio's own
// report of that command (the program's line trace); a get right after a
// quiet set must give what was set. Each figure stands beside the line's
// least for it: the command and its "IF;" out and the 38 characters of the
// report back, 11 bits each at 4800 bit/s; a set asked while a key's poll is
// on the line beside that least plus the time the poll still held the line
// (from the request to the last answer owed by what had gone before it).
// Exits 1 on a failed read, a set not answered RPRT 0, not seen on the
// radio or answered before its report, a stale get, or a screen not reached.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "e2e/free_port.h"
#include "e2e/live_display.h"
#include "e2e/terminal_session.h"
#include "line_timeline.h"
#include "support/scratch_dir.h"

using namespace halverin::e2e;
using halverin::bench::LineTimeline;
using halverin::bench::LocalDayMs;
using halverin::bench::LocalDayMsNow;
using halverin::bench::RadioLogWatch;
using Clock = std::chrono::steady_clock;

namespace {

constexpr auto kInterval = std::chrono::milliseconds(10);
constexpr double kCharacterMs = 11 * 1000.0 / 4800.0;  // start, 8 data, 2 stop bits
constexpr std::size_t kReportLength = 38;
const std::string kUp = "\x1b[A";

// How the program meets the radio in one run.
struct Line {
  bool uart_queue = false;
  int reply_delay_ms = 0;
  bool slow() const { return reply_delay_ms > 0; }
};

struct Reply {
  double ms = -1;  // negative: no reply in the time allowed
  std::string text;
  long long asked_ms = 0;  // of the local day, as the trace stamps its lines
  long long answered_ms = 0;
  double asked_at = 0;  // the same to the microsecond
};

// Sends one request and waits up to `wait_ms` for its one-line reply.
Reply Ask(int fd, const std::string& request, int wait_ms = 12000) {
  Reply reply;
  reply.asked_at = LocalDayMsNow();
  reply.asked_ms = static_cast<long long>(reply.asked_at);
  const auto start = Clock::now();
  if (send(fd, request.data(), request.size(), MSG_NOSIGNAL) < 0) return reply;
  while (reply.text.find('\n') == std::string::npos) {
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, wait_ms) <= 0) return reply;
    char buffer[256];
    const ssize_t n = recv(fd, buffer, sizeof buffer, 0);
    if (n <= 0) return reply;
    reply.text.append(buffer, static_cast<std::size_t>(n));
  }
  reply.answered_ms = LocalDayMs(std::chrono::system_clock::now());
  reply.ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  return reply;
}

// A get's reply is its value: a failed read says "RPRT".
bool FailedRead(const std::string& reply) { return reply.starts_with("RPRT"); }

double Percentile(std::vector<double> values, double p) {
  if (values.empty()) return -1;
  std::sort(values.begin(), values.end());
  const auto index = static_cast<std::size_t>(p * static_cast<double>(values.size() - 1) + 0.5);
  return values[std::min(index, values.size() - 1)];
}

// Commands and bytes (each with its ";") the radio has logged so far.
std::pair<long, long> RadioReceived(const SimulatorRun& sim) {
  long commands = 0, bytes = 0;
  for (const std::string& line : LogLines(sim.Log())) {
    ++commands;
    bytes += static_cast<long>(line.size()) + 1;
  }
  return {commands, bytes};
}

// `count` gets at 100 a second while `t` is read; the round trips in ms.
std::vector<double> Gets(TerminalSession& t, int fd, int count, int& lost, int& failed) {
  std::vector<double> trips;
  const auto start = Clock::now();
  for (int i = 0; i < count; ++i) {
    const Reply reply = Ask(fd, "f\n", 3000);
    if (reply.ms < 0)
      ++lost;
    else
      trips.push_back(reply.ms);
    if (reply.ms >= 0 && FailedRead(reply.text)) ++failed;
    const auto next = start + (i + 1) * kInterval;
    t.Pump(std::chrono::duration_cast<std::chrono::milliseconds>(next - Clock::now()));
  }
  return trips;
}

void PrintTrips(const char* where, const std::vector<double>& trips) {
  if (trips.empty()) return;
  std::printf("  %-28s median %.3f ms, p99 %.3f ms, max %.3f ms\n", where, Percentile(trips, 0.5),
              Percentile(trips, 0.99), Percentile(trips, 1.0));
}

// The command a set puts on the line before its "IF;" (what the radio's log
// shows, upper case), for the sets measured here.
std::string RadioCommandOf(const std::string& request) {
  if (request.starts_with("F ")) {
    std::string digits = request.substr(2);
    return "FA" + std::string(11 - digits.size(), '0') + digits;
  }
  if (request == "M USB -1") return "MD2";
  if (request == "T 1") return "TX";
  if (request == "T 0") return "RX";
  return "";
}

// The least a set can take on the line: its text out ("IF;" behind it) and
// the 38 characters of the "IF" report back.
double LineFloorMs(const std::string& request) {
  const std::size_t out = RadioCommandOf(request).size() + 1 + 3;
  return static_cast<double>(out + kReportLength) * kCharacterMs;
}

// Whether the radio's log from byte `from` on holds the command.
bool RadioGot(const std::string& log, std::size_t from, const std::string& command) {
  const std::vector<std::string> lines = LogLines(from < log.size() ? log.substr(from) : "");
  return std::find(lines.begin(), lines.end(), command) != lines.end();
}

// One set as it was asked; judged once the run is over.
struct SetFigure {
  std::string request;
  Reply reply;
  std::size_t log_from = 0;  // the radio's log before the request
};

SetFigure AskSet(const SimulatorRun& sim, int fd, const std::string& request) {
  SetFigure set{request, {}, sim.Log().size()};
  set.reply = Ask(fd, request + "\n");
  return set;
}

// What the radio's log and the line trace say of one set.
struct Judged {
  bool granted = false;     // RPRT 0
  bool on_radio = false;    // its command in the radio's log after the request
  bool own_report = false;  // answered after the report its own command asked
  double floor_ms = 0;
  std::optional<double> poll_left_ms;  // a poll still on the line when asked
};

Judged Judge(const SetFigure& set, const std::string& log, const LineTimeline& line) {
  Judged j;
  j.granted = set.reply.ms >= 0 && set.reply.text == "RPRT 0\n";
  const std::string command = RadioCommandOf(set.request);
  j.on_radio = RadioGot(log, set.log_from, command);
  const auto sent = line.SendOf(command, set.reply.asked_ms);
  j.own_report = sent && sent->report_ms && *sent->report_ms <= set.reply.answered_ms;
  j.floor_ms = LineFloorMs(set.request);
  if (!sent) return j;
  // The owed answers are placed to the microsecond, the request's write
  // stamps only to the millisecond: an answer out just before the request
  // leaves nothing owed.
  const auto last = line.LastOwedArrival(set.reply.asked_ms, sent->write);
  if (last && *last > set.reply.asked_at) j.poll_left_ms = *last - set.reply.asked_at;
  return j;
}

// A group of sets, printed together.
struct Group {
  std::string what;
  std::vector<SetFigure> sets;
  bool sum = false;    // also the time of all of them beside the least of all
  std::string screen;  // as the phase ended, shown when a set failed
};

void PrintFailure(const SetFigure& set, const Judged& j) {
  if (!j.granted)
    std::printf("    %s: %s\n", set.request.c_str(),
                set.reply.ms < 0
                    ? "no reply"
                    : ("answered " + set.reply.text.substr(0, set.reply.text.find('\n'))).c_str());
  else if (!j.on_radio)
    std::printf("    %s: RPRT 0, but the radio never received %s\n", set.request.c_str(),
                RadioCommandOf(set.request).c_str());
  else
    std::printf("    %s: RPRT 0 before the radio's report of %s had come\n", set.request.c_str(),
                RadioCommandOf(set.request).c_str());
}

// The group's figures, counted only for the sets the radio's log and the
// line trace confirm; false when any set was not confirmed. On a radio that
// answers late the least holds its delay once.
bool PrintGroup(const Group& group, const std::string& log, const LineTimeline& line,
                const Line& how) {
  std::vector<double> ms, quiet_ratio, poll_ratio, poll_left, duplex_ratio;
  double sum = 0, least_sum = 0, floor_ms = 0;
  int within = 0;
  for (const SetFigure& set : group.sets) {
    const Judged j = Judge(set, log, line);
    if (!j.granted || !j.on_radio || !j.own_report) {
      PrintFailure(set, j);
      continue;
    }
    const double least = j.floor_ms + how.reply_delay_ms;
    floor_ms = std::max(floor_ms, least);
    ms.push_back(set.reply.ms);
    sum += set.reply.ms;
    least_sum += least;
    if (!j.poll_left_ms) {
      quiet_ratio.push_back(set.reply.ms / least);
      continue;
    }
    poll_left.push_back(*j.poll_left_ms);
    poll_ratio.push_back(set.reply.ms / (*j.poll_left_ms + least));
    within += set.reply.ms <= *j.poll_left_ms + least ? 1 : 0;
    // Both ways at once: the set's text goes out while the poll's answers
    // come in, and only its report waits behind them.
    const double report_ms = static_cast<double>(kReportLength) * kCharacterMs;
    const double out_ms = j.floor_ms - report_ms + how.reply_delay_ms;
    duplex_ratio.push_back(set.reply.ms / (std::max(*j.poll_left_ms, out_ms) + report_ms));
  }
  std::printf("%s: %zu of %zu confirmed on the radio", group.what.c_str(), ms.size(),
              group.sets.size());
  if (!ms.empty())
    std::printf(", median %.1f ms, max %.1f ms (line's least %.1f ms)", Percentile(ms, 0.5),
                Percentile(ms, 1.0), floor_ms);
  std::printf("\n");
  if (group.sum && !ms.empty())
    std::printf("  all of them: %.0f ms, the line's least %.0f ms, %.3fx\n", sum, least_sum,
                sum / least_sum);
  if (!quiet_ratio.empty())
    std::printf("  %zu with nothing else owed: median %.3fx, worst %.3fx the least\n",
                quiet_ratio.size(), Percentile(quiet_ratio, 0.5), Percentile(quiet_ratio, 1.0));
  if (!poll_ratio.empty())
    std::printf(
        "  %zu asked with a poll on the line (%.0f to %.0f ms of it left): %d within that plus "
        "the least, median %.3fx, worst %.3fx\n",
        poll_ratio.size(), Percentile(poll_left, 0.0), Percentile(poll_left, 1.0), within,
        Percentile(poll_ratio, 0.5), Percentile(poll_ratio, 1.0));
  if (!duplex_ratio.empty())
    std::printf(
        "    against the line's own least (the set's text out beside the poll's answers, then its "
        "report): median %.3fx, worst %.3fx\n",
        Percentile(duplex_ratio, 0.5), Percentile(duplex_ratio, 1.0));
  if (ms.size() != group.sets.size() && !group.screen.empty())
    std::printf("  the screen then:\n%s\n", group.screen.c_str());
  return ms.size() == group.sets.size();
}

// Whether a get right after a set gives what was set.
bool GetShows(int fd, const std::string& request) {
  if (request.starts_with("F ")) return Ask(fd, "f\n", 3000).text == request.substr(2) + "\n";
  if (request.starts_with("T ")) return Ask(fd, "t\n", 3000).text == request.substr(2) + "\n";
  return true;
}

// Requests from a thread of its own while `t` is read and a key typed at
// `key_every` (none when zero).
template <typename Work>
void WhileKeysArePressed(TerminalSession& t, std::chrono::milliseconds key_every, Work work) {
  std::atomic<bool> done{false};
  std::thread worker([&] {
    work();
    done = true;
  });
  while (!done) {
    if (key_every.count() > 0) t.Send(kUp);
    t.Pump(key_every.count() > 0 ? key_every : std::chrono::milliseconds(10));
  }
  worker.join();
}

struct Session {
  TerminalSession& t;
  const SimulatorRun& sim;
  int fd;
  const Line& how;
  int stale_gets = 0;

  // Sets one after another, each followed by a get that must show it.
  Group InTurn(const std::string& what, const std::vector<std::string>& requests, bool sum) {
    Group group{what, {}, sum, ""};
    for (const std::string& request : requests) {
      group.sets.push_back(AskSet(sim, fd, request));
      if (group.sets.back().reply.text == "RPRT 0\n" && !GetShows(fd, request)) ++stale_gets;
      t.Pump(std::chrono::milliseconds(0));
    }
    return group;
  }

  // One set at a time, the line quiet before each.
  Group Quiet(const std::string& what, const std::vector<std::string>& requests) {
    Group group{what, {}, false, ""};
    for (const std::string& request : requests) {
      t.Pump(std::chrono::milliseconds(600 + 2 * how.reply_delay_ms));
      Group one = InTurn(what, {request}, false);
      group.sets.push_back(one.sets.front());
    }
    return group;
  }

  // Sets back to back from another thread while Up is pressed every `every`.
  Group UnderKeys(std::chrono::milliseconds every, int count) {
    Group group{
        "set_freq with a key every " + std::to_string(every.count()) + " ms", {}, false, ""};
    WhileKeysArePressed(t, every, [&] {
      for (int i = 0; i < count; ++i)
        group.sets.push_back(AskSet(sim, fd, i % 2 ? "F 7074000" : "F 7076000"));
    });
    t.Pump(std::chrono::milliseconds(500 + 2 * how.reply_delay_ms));
    group.screen = t.Screen();
    return group;
  }
};

std::vector<Group> SetGroups(Session& s) {
  std::vector<Group> groups;
  std::vector<std::string> ten;
  for (int i = 0; i < 10; ++i) ten.push_back(i % 2 ? "F 14195000" : "F 7074000");
  groups.push_back(s.InTurn("set_freq, 10 back to back", ten, true));
  const int quiet = s.how.slow() ? 2 : 5;
  std::vector<std::string> frequencies;
  for (int i = 0; i < quiet; ++i) frequencies.push_back(i % 2 ? "F 7074000" : "F 7076000");
  groups.push_back(s.Quiet("F on a quiet line", frequencies));
  groups.push_back(s.Quiet("T 1 on a quiet line", {"T 1"}));
  groups.push_back(s.Quiet("T 0 on a quiet line", {"T 0"}));
  s.t.Pump(std::chrono::milliseconds(500));
  groups.push_back(s.InTurn("F, M USB, T 1 in a row", {"F 7074000", "M USB -1", "T 1"}, true));
  groups.push_back(s.InTurn("T 0 after them", {"T 0"}, false));
  s.t.Pump(std::chrono::milliseconds(500));
  // A press every 50 ms, as auto-repeat gives at 20 a second, and 5 a second.
  const int under_keys = s.how.slow() ? 4 : 30;
  for (const auto every : {std::chrono::milliseconds(50), std::chrono::milliseconds(200)})
    groups.push_back(s.UnderKeys(every, under_keys));
  return groups;
}

// Gets at 100 a second while the display runs; false on a lost or failed
// read.
bool GetFigures(TerminalSession& t, const SimulatorRun& sim, int fd, int count) {
  const auto radio_before = RadioReceived(sim);
  const double cpu_before = CpuSeconds(t.pid());
  const auto start = Clock::now();
  int lost = 0, failed = 0;
  const std::vector<double> trips = Gets(t, fd, count, lost, failed);
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  const double cpu = CpuSeconds(t.pid()) - cpu_before;
  const auto radio_after = RadioReceived(sim);
  std::printf("get_freq, %d requests at 100/s over %.1f s (display running)\n", count, seconds);
  if (trips.empty()) return false;
  std::printf("  round trip: median %.3f ms, p99 %.3f ms, max %.3f ms, unanswered %d, failed %d\n",
              Percentile(trips, 0.5), Percentile(trips, 0.99), Percentile(trips, 1.0), lost,
              failed);
  std::printf("  program CPU: %.3f s = %.2f%% of one CPU\n", cpu, cpu * 100.0 / seconds);
  std::printf("  radio received meanwhile: %ld commands, %ld bytes\n",
              radio_after.first - radio_before.first, radio_after.second - radio_before.second);
  return lost == 0 && failed == 0;
}

// The same while a dialog waits for its answer, and while a listing fills
// the screen: each checked to be on the screen first.
bool DialogGets(TerminalSession& t, int fd) {
  int lost = 0, failed = 0;
  bool reached = true;
  t.Send("\x1bOS");  // F4: the mode dialog
  if (!t.WaitForText(13, 2, "MODE:")) {
    std::printf("  the mode dialog did not show\n");
    reached = false;
  }
  PrintTrips("in the mode dialog (200):", Gets(t, fd, 200, lost, failed));
  t.Send("3");
  t.Pump(std::chrono::milliseconds(500));
  t.Send("\x1bv");  // Alt-V: the session log
  if (!t.WaitForScreenText("SESSION LOG")) {
    std::printf("  the session log did not show\n");
    reached = false;
  }
  PrintTrips("in the session log (200):", Gets(t, fd, 200, lost, failed));
  t.Send(" ");
  t.Pump(std::chrono::milliseconds(500));
  std::printf("  failed reads there: %d, unanswered %d\n", failed, lost);
  return reached && lost == 0 && failed == 0;
}

// A meter level whose last reading is old is read from the radio.
bool StrengthReads(TerminalSession& t, const SimulatorRun& sim, int fd) {
  std::vector<double> fresh;
  int failed = 0;
  for (int i = 0; i < 5; ++i) {
    t.Pump(std::chrono::milliseconds(600));
    const std::size_t from = sim.Log().size();
    const Reply reply = Ask(fd, "l STRENGTH\n", 3000);
    t.Pump(std::chrono::milliseconds(0));
    if (reply.ms < 0 || FailedRead(reply.text) || !RadioGot(sim.Log(), from, "SM"))
      ++failed;
    else
      fresh.push_back(reply.ms);
  }
  // "SM;" out, "SM0000;" back.
  const double floor_ms = (3 + 7) * kCharacterMs;
  if (!fresh.empty())
    std::printf(
        "l STRENGTH read anew, checked on the radio: %zu of 5, median %.1f ms, max %.1f ms "
        "(line's least %.1f ms, %.3fx)\n",
        fresh.size(), Percentile(fresh, 0.5), Percentile(fresh, 1.0), floor_ms,
        Percentile(fresh, 0.5) / floor_ms);
  return failed == 0;
}

// Eight clients reading f and m at 10 a second while Up is pressed every
// 0.5 s: the eight the server takes at most.
bool Readers(TerminalSession& t, int port) {
  std::vector<int> readers;
  for (int i = 0; i < 8; ++i) readers.push_back(ConnectLoopback(port));
  std::atomic<int> reads{0}, reads_failed{0};
  std::mutex trips_lock;
  std::vector<double> reader_trips;
  WhileKeysArePressed(t, std::chrono::milliseconds(500), [&] {
    std::vector<std::thread> threads;
    for (int reader : readers)
      threads.emplace_back([&, reader] {
        for (int i = 0; i < 50; ++i) {
          for (const char* request : {"f\n", "m\n"}) {
            const Reply reply = Ask(reader, request, 3000);
            (reply.ms < 0 || FailedRead(reply.text) ? reads_failed : reads)++;
            if (reply.ms >= 0) {
              const std::lock_guard<std::mutex> hold(trips_lock);
              reader_trips.push_back(reply.ms);
            }
            // "m" gives two lines: the passband follows.
            if (request[0] == 'm' && reply.ms >= 0 &&
                reply.text.find('\n') == reply.text.size() - 1)
              Ask(reader, "", 3000);
          }
          std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
      });
    for (auto& thread : threads) thread.join();
  });
  for (int reader : readers) close(reader);
  std::printf("8 clients reading f and m at 10/s, Up every 0.5 s: %d reads, %d failed\n",
              reads.load(), reads_failed.load());
  PrintTrips("their round trips:", reader_trips);
  return reads_failed == 0;
}

// A failed run's line trace and radio log, kept where they can be read.
void KeepForLooking(const std::string& trace, const std::string& log) {
  char name[] = "/tmp/halverin-bench-rigctldXXXXXX";
  if (mkdtemp(name) == nullptr) return;
  const std::string dir = name;
  std::filesystem::copy_file(trace, dir + "/line.trace");
  std::ofstream(dir + "/radio.log") << log;
  std::printf("the line trace and the radio's log of this run: %s\n", dir.c_str());
}

bool LiveDisplayWithin(TerminalSession& t, std::chrono::seconds within) {
  if (!t.WaitForText(22, 3, " Which Comport")) return false;
  t.Send("1");
  const auto until = Clock::now() + within;
  while (!VfoALineShown(t) && Clock::now() < until) t.Pump(std::chrono::milliseconds(20));
  return VfoALineShown(t);
}

bool RunOn(const Line& how) {
  const halverin::test::ScratchDir dir;
  const std::string trace = dir.Path("line.trace");
  std::vector<std::string> sim_args{"--pace"};
  if (how.slow()) sim_args = {"--pace", "--reply-delay", std::to_string(how.reply_delay_ms)};
  SimulatorRun sim(sim_args);
  RadioLogWatch radio_side(sim.log_path());
  const int port = FreePort();
  TerminalSession t({HALVERIN_BINARY, "--port", "1=" + sim.device(), "--rigctld",
                     std::to_string(port), "--trace", trace},
                    25, 80,
                    how.uart_queue ? WithUartOutputQueue(sim.device()) : std::function<void()>{});
  std::printf(
      "\n== simulator paced both ways%s, the port %s ==\n",
      how.slow() ? (", answering after " + std::to_string(how.reply_delay_ms) + " ms").c_str() : "",
      how.uart_queue ? "with a 16550's output queue" : "as the pty gives it");
  if (!LiveDisplayWithin(t, std::chrono::seconds(30))) return false;
  t.Pump(std::chrono::milliseconds(2000 + 3 * how.reply_delay_ms));
  const int fd = ConnectLoopback(port);
  if (fd < 0) return false;
  t.Pump(std::chrono::milliseconds(200));
  bool ok = GetFigures(t, sim, fd, how.slow() ? 200 : 1000);
  if (!how.slow()) ok = DialogGets(t, fd) && ok;
  Session session{t, sim, fd, how};
  const std::vector<Group> groups = SetGroups(session);
  if (!how.slow()) ok = StrengthReads(t, sim, fd) && ok;
  close(fd);
  t.Pump(std::chrono::milliseconds(100));
  if (!how.slow()) ok = Readers(t, port) && ok;
  t.Send("q");
  t.WaitForExit(std::chrono::seconds(30));
  LineTimeline line(trace);
  line.PlaceOnTheRadio(radio_side.Stop(), how.reply_delay_ms);
  const std::string log = sim.Log();
  for (const Group& group : groups) ok = PrintGroup(group, log, line, how) && ok;
  std::printf("gets right after a set that did not show it: %d\n", session.stale_gets);
  ok = ok && session.stale_gets == 0;
  if (!ok) KeepForLooking(trace, log);
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  // "--quick": the paced line only, without the radio answering late.
  const bool quick = argc > 1 && std::string(argv[1]) == "--quick";
  std::vector<Line> runs{{false, 0}, {true, 0}};
  if (!quick) {
    runs.push_back({false, 1200});
    runs.push_back({false, 3000});
  }
  bool ok = true;
  for (const Line& how : runs) ok = RunOn(how) && ok;
  return ok ? 0 : 1;
}
