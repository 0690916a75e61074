// The network server under a steady load of gets: the round trip of "f" at
// 100 requests a second for 10 s through a plain socket while the display
// runs on the paced simulator, the program's CPU meanwhile, and what the
// radio received (gets must cost it nothing); then a few sets for contrast.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "e2e/terminal_session.h"
#include "e2e/free_port.h"

using namespace halverin::e2e;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kRequests = 1000;  // 10 s at 100 a second
constexpr auto kInterval = std::chrono::milliseconds(10);

int Connect(int port) {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in where{};
  where.sin_family = AF_INET;
  where.sin_port = htons(static_cast<std::uint16_t>(port));
  where.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (connect(fd, reinterpret_cast<sockaddr*>(&where), sizeof where) != 0) return -1;
  const int yes = 1;
  setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
  return fd;
}

// Sends one request and waits for its one-line reply; the round trip in ms,
// or a negative number when none came within 2 s.
double RoundTrip(int fd, const std::string& request) {
  const auto start = Clock::now();
  if (send(fd, request.data(), request.size(), MSG_NOSIGNAL) < 0) return -1;
  std::string reply;
  while (reply.find('\n') == std::string::npos) {
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, 2000) <= 0) return -1;
    char buffer[256];
    const ssize_t n = recv(fd, buffer, sizeof buffer, 0);
    if (n <= 0) return -1;
    reply.append(buffer, static_cast<std::size_t>(n));
  }
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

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
std::vector<double> Gets(TerminalSession& t, int fd, int count, int& lost) {
  std::vector<double> trips;
  const auto start = Clock::now();
  for (int i = 0; i < count; ++i) {
    const double ms = RoundTrip(fd, "f\n");
    if (ms < 0)
      ++lost;
    else
      trips.push_back(ms);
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
  const int fd = Connect(port);
  if (fd < 0) return 1;
  t.Pump(std::chrono::milliseconds(200));

  const auto radio_before = RadioReceived(sim);
  const double cpu_before = CpuSeconds(t.pid());
  const auto start = Clock::now();
  int lost = 0;
  const std::vector<double> trips = Gets(t, fd, kRequests, lost);
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  const double cpu = CpuSeconds(t.pid()) - cpu_before;
  const auto radio_after = RadioReceived(sim);

  std::printf("get_freq, %d requests at 100/s over %.1f s (paced simulator, display running)\n",
              kRequests, seconds);
  if (trips.empty()) return 1;
  std::printf("  round trip: median %.3f ms, p99 %.3f ms, max %.3f ms, unanswered %d\n",
              Percentile(trips, 0.5), Percentile(trips, 0.99), Percentile(trips, 1.0), lost);
  std::printf("  program CPU: %.3f s = %.2f%% of one CPU\n", cpu, cpu * 100.0 / seconds);
  std::printf("  radio received meanwhile: %ld commands, %ld bytes\n",
              radio_after.first - radio_before.first, radio_after.second - radio_before.second);

  // The same while a dialog waits for its answer, and while a listing fills
  // the screen.
  t.Send("\x1bOS");  // F4: the mode dialog
  t.Pump(std::chrono::milliseconds(200));
  PrintTrips("in the mode dialog (200):", Gets(t, fd, 200, lost));
  t.Send("3");
  t.Pump(std::chrono::milliseconds(500));
  t.Send("\x1bv");  // Alt-V: the session log
  t.Pump(std::chrono::milliseconds(300));
  PrintTrips("in the session log (200):", Gets(t, fd, 200, lost));
  t.Send(" ");
  t.Pump(std::chrono::milliseconds(500));

  // For contrast: sets cost the line their commands and the display's poll.
  std::vector<double> set_trips;
  const auto sets_before = RadioReceived(sim);
  for (int i = 0; i < 10; ++i) {
    set_trips.push_back(RoundTrip(fd, i % 2 ? "F 14195000\n" : "F 7074000\n"));
    t.Pump(std::chrono::milliseconds(300));
  }
  const auto sets_after = RadioReceived(sim);
  std::printf(
      "set_freq, 10 requests: median %.1f ms, max %.1f ms; radio received %ld commands, "
      "%ld bytes\n",
      Percentile(set_trips, 0.5), Percentile(set_trips, 1.0), sets_after.first - sets_before.first,
      sets_after.second - sets_before.second);
  close(fd);
  t.Send("q");
  t.WaitForExit();
  return lost == 0 ? 0 : 1;
}
