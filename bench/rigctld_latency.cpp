// SPDX-License-Identifier: GPL-3.0-or-later
// The network server under a steady load of gets: the round trip of "f" at
// 100 requests a second for 10 s through a plain socket while the display
// runs on the paced simulator, the program's CPU meanwhile, and what the
// radio received (gets must cost it nothing); the same in the mode dialog and
// the session log (checked on the screen to be there); then sets: ten
// frequencies back to back, a frequency, mode and transmit in a row, sets
// while a tuning key is held, and eight clients reading while keys are
// pressed. Every reply is checked: a get must give its value, a set RPRT 0.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "e2e/free_port.h"
#include "e2e/terminal_session.h"

using namespace halverin::e2e;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kRequests = 1000;  // 10 s at 100 a second
constexpr auto kInterval = std::chrono::milliseconds(10);
const std::string kUp = "\x1b[A";

// Sends one request and waits for its one-line reply; the round trip in ms,
// or a negative number when none came within 3 s. The reply in `reply`.
double RoundTrip(int fd, const std::string& request, std::string* reply_out = nullptr) {
  const auto start = Clock::now();
  if (send(fd, request.data(), request.size(), MSG_NOSIGNAL) < 0) return -1;
  std::string reply;
  while (reply.find('\n') == std::string::npos) {
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, 3000) <= 0) return -1;
    char buffer[256];
    const ssize_t n = recv(fd, buffer, sizeof buffer, 0);
    if (n <= 0) return -1;
    reply.append(buffer, static_cast<std::size_t>(n));
  }
  if (reply_out) *reply_out = reply;
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// A get's reply is its value: a failed read says "RPRT".
bool FailedRead(const std::string& reply) { return reply.starts_with("RPRT"); }

double Percentile(std::vector<double> values, double p) {
  std::sort(values.begin(), values.end());
  const auto index = static_cast<std::size_t>(p * static_cast<double>(values.size() - 1) + 0.5);
  return values[std::min(index, values.size() - 1)];
}

// Commands and bytes (each with its ";") the radio has logged so far.
std::pair<long, long> RadioReceived(const SimulatorRun& sim) {
  std::ifstream in(sim.log_path());
  long commands = 0, bytes = 0;
  for (std::string line; std::getline(in, line);) {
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
    std::string reply;
    const double ms = RoundTrip(fd, "f\n", &reply);
    if (ms < 0)
      ++lost;
    else
      trips.push_back(ms);
    if (ms >= 0 && FailedRead(reply)) ++failed;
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
// the 38 characters of the "IF" report back, 11 bits each at 4800 bit/s.
double LineFloorMs(const std::string& request) {
  const std::size_t out = RadioCommandOf(request).size() + 1 + 3;
  return static_cast<double>(out + 38) * 11.0 * 1000.0 / 4800.0;
}

// Whether the radio's log since `from` holds the command (either case).
bool RadioGot(const SimulatorRun& sim, std::size_t from, const std::string& command) {
  std::string log = sim.Log();
  log = from < log.size() ? log.substr(from) : "";
  std::string line;
  for (char c : log) {
    if (c != '\n') {
      line += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      continue;
    }
    if (line == command) return true;
    line.clear();
  }
  return false;
}

// Sets in a row, each awaited and its effect checked in what the radio
// received; their round trips, or nothing when one was not granted or did
// not reach the radio.
std::optional<std::vector<double>> Sets(TerminalSession& t, const SimulatorRun& sim, int fd,
                                        const std::vector<std::string>& requests) {
  std::vector<double> trips;
  for (const std::string& request : requests) {
    const std::size_t before = sim.Log().size();
    std::string reply;
    const double ms = RoundTrip(fd, request + "\n", &reply);
    t.Pump(std::chrono::milliseconds(0));
    if (ms < 0 || reply != "RPRT 0\n") {
      std::printf("  %s: %s\n", request.c_str(), ms < 0 ? "no reply" : reply.c_str());
      return std::nullopt;
    }
    if (!RadioGot(sim, before, RadioCommandOf(request))) {
      std::printf("  %s: answered RPRT 0, but the radio never received %s\n", request.c_str(),
                  RadioCommandOf(request).c_str());
      return std::nullopt;
    }
    trips.push_back(ms);
  }
  return trips;
}

double Sum(const std::vector<double>& values) {
  double sum = 0;
  for (double v : values) sum += v;
  return sum;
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

}  // namespace

int main() {
  SimulatorRun sim({"--pace"});
  const int port = FreePort();
  TerminalSession t(
      {HALVERIN_BINARY, "--port", "1=" + sim.device(), "--rigctld", std::to_string(port)});
  if (!t.WaitForText(22, 3, " Which Comport")) return 1;
  t.Send("1");
  if (!t.WaitForText(4, 39, "VFO A")) return 1;
  t.Pump(std::chrono::seconds(2));
  const int fd = ConnectLoopback(port);
  if (fd < 0) return 1;
  t.Pump(std::chrono::milliseconds(200));

  const auto radio_before = RadioReceived(sim);
  const double cpu_before = CpuSeconds(t.pid());
  const auto start = Clock::now();
  int lost = 0, failed = 0;
  const std::vector<double> trips = Gets(t, fd, kRequests, lost, failed);
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  const double cpu = CpuSeconds(t.pid()) - cpu_before;
  const auto radio_after = RadioReceived(sim);

  std::printf("get_freq, %d requests at 100/s over %.1f s (paced simulator, display running)\n",
              kRequests, seconds);
  if (trips.empty()) return 1;
  std::printf("  round trip: median %.3f ms, p99 %.3f ms, max %.3f ms, unanswered %d, failed %d\n",
              Percentile(trips, 0.5), Percentile(trips, 0.99), Percentile(trips, 1.0), lost,
              failed);
  std::printf("  program CPU: %.3f s = %.2f%% of one CPU\n", cpu, cpu * 100.0 / seconds);
  std::printf("  radio received meanwhile: %ld commands, %ld bytes\n",
              radio_after.first - radio_before.first, radio_after.second - radio_before.second);

  // The same while a dialog waits for its answer, and while a listing fills
  // the screen: each checked to be on the screen first.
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
  std::printf("  failed reads in all: %d, unanswered %d\n", failed, lost);

  // Sets cost the line their own commands and the "IF" report.
  bool granted = true;
  const auto sets_before = RadioReceived(sim);
  std::vector<std::string> frequencies;
  for (int i = 0; i < 10; ++i) frequencies.push_back(i % 2 ? "F 14195000" : "F 7074000");
  const auto ten = Sets(t, sim, fd, frequencies);
  const auto sets_after = RadioReceived(sim);
  double ten_floor = 0;
  for (const std::string& request : frequencies) ten_floor += LineFloorMs(request);
  if (ten)
    std::printf(
        "set_freq, 10 back to back, each checked on the radio: %.0f ms in all (line floor %.0f ms;"
        " median %.1f ms, max %.1f ms); radio received %ld commands, %ld bytes\n",
        Sum(*ten), ten_floor, Percentile(*ten, 0.5), Percentile(*ten, 1.0),
        sets_after.first - sets_before.first, sets_after.second - sets_before.second);
  granted = granted && ten;
  // One set at a time on a quiet line, beside its own floor.
  for (const char* request : {"F 7074000", "T 1", "T 0"}) {
    std::vector<double> quiet;
    for (int i = 0; i < 5; ++i) {
      t.Pump(std::chrono::milliseconds(600));
      const std::string text =
          request[0] == 'F' ? std::string(i % 2 ? "F 7074000" : "F 7076000") : request;
      if (const auto one = Sets(t, sim, fd, {text})) quiet.push_back(one->front());
      if (request[0] == 'T') break;
    }
    granted = granted && !quiet.empty();
    if (!quiet.empty())
      std::printf(
          "%s on a quiet line, checked on the radio: median %.1f ms, max %.1f ms "
          "(line floor %.1f ms)\n",
          request, Percentile(quiet, 0.5), Percentile(quiet, 1.0), LineFloorMs(request));
  }
  t.Pump(std::chrono::milliseconds(500));
  const auto row = Sets(t, sim, fd, {"F 7074000", "M USB -1", "T 1"});
  if (row) std::printf("F, M USB, T 1 in a row, each checked on the radio: %.0f ms\n", Sum(*row));
  granted = granted && row && Sets(t, sim, fd, {"T 0"});
  t.Pump(std::chrono::milliseconds(500));

  // Sets while a tuning key is held (a press every 50 ms, as auto-repeat
  // gives at 20 a second), and at 5 presses a second.
  for (const auto every : {std::chrono::milliseconds(50), std::chrono::milliseconds(200)}) {
    std::vector<double> held;
    int refused = 0;
    WhileKeysArePressed(t, every, [&] {
      for (int i = 0; i < 30; ++i) {
        std::string reply;
        const double ms = RoundTrip(fd, i % 2 ? "F 7074000\n" : "F 7076000\n", &reply);
        if (ms < 0 || reply != "RPRT 0\n")
          ++refused;
        else
          held.push_back(ms);
      }
    });
    if (!held.empty())
      std::printf("set_freq with a key every %lld ms: median %.1f ms, max %.1f ms, refused %d\n",
                  static_cast<long long>(every.count()), Percentile(held, 0.5),
                  Percentile(held, 1.0), refused);
    granted = granted && refused == 0;
    t.Pump(std::chrono::milliseconds(500));
  }

  // A meter level whose last reading is old is read from the radio.
  std::vector<double> fresh;
  for (int i = 0; i < 5; ++i) {
    t.Pump(std::chrono::milliseconds(600));
    std::string reply;
    const double ms = RoundTrip(fd, "l STRENGTH\n", &reply);
    if (ms < 0 || FailedRead(reply))
      ++failed;
    else
      fresh.push_back(ms);
  }
  if (!fresh.empty())
    std::printf("l STRENGTH read anew: median %.1f ms, max %.1f ms\n", Percentile(fresh, 0.5),
                Percentile(fresh, 1.0));

  // Eight clients reading f and m at 10 a second while Up is pressed every
  // 0.5 s: the eight the server takes at most.
  close(fd);
  t.Pump(std::chrono::milliseconds(100));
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
            std::string reply;
            const double ms = RoundTrip(reader, request, &reply);
            (ms < 0 || FailedRead(reply) ? reads_failed : reads)++;
            if (ms >= 0) {
              const std::lock_guard<std::mutex> hold(trips_lock);
              reader_trips.push_back(ms);
            }
            // "m" gives two lines: the passband follows.
            if (request[0] == 'm' && ms >= 0 && reply.find('\n') == reply.size() - 1)
              RoundTrip(reader, "", &reply);
          }
          std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
      });
    for (auto& thread : threads) thread.join();
  });
  for (int reader : readers) close(reader);
  std::printf("8 clients reading f and m at 10/s, Up every 0.5 s: %d reads, %d failed\n",
              reads.load(), reads_failed.load());
  if (!reader_trips.empty()) PrintTrips("their round trips:", reader_trips);
  failed += reads_failed;
  t.Send("q");
  t.WaitForExit();
  return lost == 0 && failed == 0 && reached && granted ? 0 : 1;
}
