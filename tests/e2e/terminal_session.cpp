// SPDX-License-Identifier: GPL-3.0-or-later
#include "e2e/terminal_session.h"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "platform/cp437.h"

namespace halverin::e2e {
namespace {

// Handed to libvterm with a pointer to the session's own `master_`, not a copy of the descriptor,
// so after HangUp() it sees -1 here and drops the answer.
void WriteBack(const char* bytes, size_t len, void* user) {
  // Terminal answers (cursor reports and the like) go back to the program.
  const int fd = *static_cast<int*>(user);
  if (fd >= 0) (void)!write(fd, bytes, len);
}

// `user` is the session's `cursor_visible_`. Returning 1 tells libvterm the property was handled.
int SetTermProp(VTermProp prop, VTermValue* value, void* user) {
  if (prop == VTERM_PROP_CURSORVISIBLE) *static_cast<bool*>(user) = value->boolean != 0;
  return 1;
}

// Filled by position: the fourth slot is settermprop, and the null ones are events nobody listens
// to. libvterm keeps the pointer rather than a copy, so this table has to outlive every session.
const VTermScreenCallbacks kScreenCallbacks = {
    nullptr, nullptr, nullptr, SetTermProp, nullptr, nullptr, nullptr, nullptr,
};

// Runs only in a forked child. execv does no PATH search, so argv[0] must be a path. A failed exec
// ends with 127, as a shell reports a command it cannot run, and _exit keeps the child from
// running the test runner's exit handlers or flushing its copied buffers.
[[noreturn]] void ExecOrDie(const std::vector<std::string>& argv) {
  std::vector<char*> args;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  execv(args[0], args.data());
  _exit(127);
}

}  // namespace

// `before_exec` runs after Start() has set the default environment, so a test can override TERM or
// LANG there; execv then passes on whatever is set at that moment.
TerminalSession::TerminalSession(const std::vector<std::string>& argv, int rows, int cols,
                                 const std::function<void()>& before_exec)
    : rows_(rows), cols_(cols) {
  Start([&] {
    if (before_exec) before_exec();
    ExecOrDie(argv);
  });
}

TerminalSession::TerminalSession(const ChildBody& body, int rows, int cols)
    : rows_(rows), cols_(cols) {
  // _exit here too: the child is a copy of the test process and must not return into the tests.
  Start([&] { _exit(body.run()); });
}

// Forks the child on a new pty and sets up the emulator in the parent. The window size goes in
// with the fork, so the program finds the right size from its first look. The environment changes
// are made in the child alone.
void TerminalSession::Start(const std::function<void()>& child) {
  winsize ws{};
  ws.ws_row = static_cast<unsigned short>(rows_);
  ws.ws_col = static_cast<unsigned short>(cols_);
  pid_ = forkpty(&master_, nullptr, nullptr, &ws);
  if (pid_ < 0) throw std::runtime_error("forkpty failed");
  if (pid_ == 0) {
    setenv("TERM", "xterm-256color", 1);
    setenv("LANG", "C.UTF-8", 1);
    unsetenv("LC_ALL");
    // The tester's own configuration file must not move the ports; a test
    // that wants one sets its own.
    setenv("XDG_CONFIG_HOME", "/nonexistent/halverin-e2e", 1);
    child();
    _exit(127);
  }
  // Without O_NONBLOCK a write to a program that is not reading could hang the test; Send() gets
  // EAGAIN instead and tries again.
  fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
  vt_ = vterm_new(rows_, cols_);
  vterm_set_utf8(vt_, 1);
  // This and the screen callbacks below store addresses of members, so the session must stay where
  // it is in memory while `vt_` lives.
  vterm_output_set_callback(vt_, WriteBack, &master_);
  screen_ = vterm_obtain_screen(vt_);
  vterm_screen_set_callbacks(screen_, &kScreenCallbacks, &cursor_visible_);
  // Without this libvterm ignores the switch to the alternate screen, and the picture would
  // overwrite the normal one.
  vterm_screen_enable_altscreen(screen_, 1);
  vterm_screen_reset(screen_, 1);
}

TerminalSession::~TerminalSession() {
  // Once a status is held the child has been reaped and its pid may belong to another process, so
  // only an unreaped child is killed.
  if (!status_ && pid_ > 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  if (master_ >= 0) close(master_);
  if (vt_) vterm_free(vt_);
}

// A write may take only part of the bytes, so it goes on from `done`. A full pty is retried after
// 1 ms; other errors, such as the closed descriptor after HangUp(), end the sending silently.
void TerminalSession::Send(const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = write(master_, bytes.data() + done, bytes.size() - done);
    if (n > 0)
      done += static_cast<size_t>(n);
    else if (errno != EAGAIN && errno != EINTR)
      return;
    else
      std::this_thread::sleep_for(1ms);
  }
}

void TerminalSession::HangUp() {
  if (master_ >= 0) close(master_);
  // With -1 poll skips the entry and waits out its timeout, and the destructor does not close the
  // descriptor twice.
  master_ = -1;
}

termios TerminalSession::Modes() const {
  termios modes{};
  tcgetattr(master_, &modes);  // on a pty master this reads the terminal side's modes
  return modes;
}

void TerminalSession::Resize(int rows, int cols) {
  rows_ = rows;
  cols_ = cols;
  winsize ws{};
  ws.ws_row = static_cast<unsigned short>(rows);
  ws.ws_col = static_cast<unsigned short>(cols);
  // The kernel tells the program of the new size with SIGWINCH; the emulator is resized by hand to
  // match.
  ioctl(master_, TIOCSWINSZ, &ws);
  vterm_set_size(vt_, rows, cols);
}

// Takes the exit status without waiting, and only once, since a reaped child cannot be waited for
// again. A merely stopped child is not reported, so it does not count as ended.
void TerminalSession::Reap() {
  if (status_) return;
  int st = 0;
  // A death by signal is given as a shell gives it: SIGKILL, number 9, becomes 137.
  if (waitpid(pid_, &st, WNOHANG) == pid_)
    status_ = WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
}

// One wait and at most one read; every waiting method of the session goes through here. False
// means that no bytes came, not that the program has ended: for that `status_` must be looked at.
bool TerminalSession::ReadOnce(int timeout_ms) {
  pollfd pfd{master_, POLLIN, 0};  // after a hang-up nothing is read, the wait still ends
  if (poll(&pfd, 1, timeout_ms) <= 0) {
    Reap();
    return false;
  }
  char buf[8192];
  const ssize_t n = read(master_, buf, sizeof buf);
  if (n > 0) {
    output_.append(buf, static_cast<std::size_t>(n));
    // Feeding the emulator can call WriteBack(), so a program's question to the terminal is
    // answered only while the test is reading.
    vterm_input_write(vt_, buf, static_cast<size_t>(n));
    return true;
  }
  // On Linux a read from the master fails once the last user of the terminal side has gone, which
  // is often the first sign of the end.
  Reap();
  return false;
}

// Sleeps no longer than asked: a measurement that pumps 1 ms at a time sees
// the output as soon as it has come, not at the next 10 ms step.
void TerminalSession::Pump(std::chrono::milliseconds for_how_long) {
  using Clock = std::chrono::steady_clock;
  const auto end = Clock::now() + for_how_long;
  for (auto now = Clock::now(); now < end; now = Clock::now()) {
    // Rounded up: with 0.4 ms left, rounding down would give a timeout of 0 and a busy loop until
    // the end.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(end - now).count();
    ReadOnce(static_cast<int>(std::min<long long>(left, 10)));
    if (status_) return;
  }
}

bool TerminalSession::WaitForText(int row, int col, const std::string& text,
                                  std::chrono::milliseconds deadline) {
  const auto end = std::chrono::steady_clock::now() + deadline;
  while (std::chrono::steady_clock::now() < end) {
    // The size counts bytes but Text() counts cells, so a text with UTF-8 in it reads more cells
    // than it needs: "►" is 3 bytes and reads 3 cells. Comparing only the beginning lets the extra
    // cells hold anything.
    if (Text(row, col, static_cast<int>(text.size())).find(text) == 0) return true;
    ReadOnce(20);
  }
  // One more look, for text that came with the last read before the deadline.
  return Text(row, col, static_cast<int>(text.size())).find(text) == 0;
}

bool TerminalSession::WaitForScreenText(const std::string& text,
                                        std::chrono::milliseconds deadline) {
  const auto end = std::chrono::steady_clock::now() + deadline;
  while (std::chrono::steady_clock::now() < end) {
    if (Screen().find(text) != std::string::npos) return true;
    ReadOnce(20);
  }
  return Screen().find(text) != std::string::npos;
}

// Reads while it waits, since a program whose output nobody takes could block before it ends.
// Empty if the deadline passes first.
std::optional<int> TerminalSession::WaitForExit(std::chrono::milliseconds deadline) {
  const auto end = std::chrono::steady_clock::now() + deadline;
  while (!status_ && std::chrono::steady_clock::now() < end) {
    ReadOnce(20);
    Reap();
  }
  if (status_) {
    // Output can still lie in the pty after the child is reaped; it is read until 20 ms bring
    // nothing.
    while (ReadOnce(20)) {  // the last output
    }
  }
  return status_;
}

std::string TerminalSession::Text(int row, int col, int len) const {
  std::string out;
  // Rows and columns count from 1 here and from 0 in libvterm. A length past the right edge is cut
  // off there.
  for (int c = col; c < col + len && c <= cols_; ++c) {
    VTermScreenCell cell{};
    vterm_screen_get_cell(screen_, VTermPos{row - 1, c - 1}, &cell);
    AppendUtf8(out, cell.chars[0] ? cell.chars[0] : ' ');
  }
  return out;
}

std::string TerminalSession::Screen() const {
  std::string out;
  // Each row is padded to the full width and ends in a newline, so a message that wraps is not
  // found here as one piece.
  for (int r = 1; r <= rows_; ++r) out += Row(r) + "\n";
  return out;
}

bool TerminalSession::Blinking(int row, int col) const {
  VTermScreenCell cell{};
  vterm_screen_get_cell(screen_, VTermPos{row - 1, col - 1}, &cell);
  return cell.attrs.blink;
}

namespace {

// Only the 16 colours are used; a colour given as RGB counts as the default.
int PaletteNumber(const VTermColor& color, bool is_default) {
  if (is_default || !VTERM_COLOR_IS_INDEXED(&color)) return -1;
  return color.indexed.idx;
}

}  // namespace

// Reverse video is reported as its own flag; `fg` and `bg` are not swapped for it.
ShownCell TerminalSession::Cell(int row, int col) const {
  VTermScreenCell cell{};
  vterm_screen_get_cell(screen_, VTermPos{row - 1, col - 1}, &cell);
  ShownCell shown;
  shown.ch = cell.chars[0] ? static_cast<char32_t>(cell.chars[0]) : U' ';
  shown.fg = PaletteNumber(cell.fg, VTERM_COLOR_IS_DEFAULT_FG(&cell.fg));
  shown.bg = PaletteNumber(cell.bg, VTERM_COLOR_IS_DEFAULT_BG(&cell.bg));
  shown.bold = cell.attrs.bold;
  shown.blink = cell.attrs.blink;
  shown.reverse = cell.attrs.reverse;
  return shown;
}

int TerminalSession::CursorRow() const {
  VTermPos pos{};
  vterm_state_get_cursorpos(vterm_obtain_state(vt_), &pos);
  return pos.row + 1;
}

int TerminalSession::CursorCol() const {
  VTermPos pos{};
  vterm_state_get_cursorpos(vterm_obtain_state(vt_), &pos);
  return pos.col + 1;
}

std::vector<std::string> AfterEarlierOutput(const std::string& earlier,
                                            const std::vector<std::string>& argv) {
  // With `sh -c` the first argument after the script becomes $0, here `earlier`, and "--" becomes
  // $1. The shift drops "--", so "$@" is exactly argv, and exec keeps the pid for the program.
  std::vector<std::string> out{"/bin/sh", "-c", "printf '%s' \"$0\"; shift; exec \"$@\"", earlier,
                               "--"};
  out.insert(out.end(), argv.begin(), argv.end());
  return out;
}

double CpuSeconds(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string stat((std::istreambuf_iterator<char>(in)), {});
  // The name in parentheses may hold spaces or parentheses itself, so fields are counted from the
  // last ')'. The next one is field 3, the state; skipping 11 leads to field 14, utime, with stime
  // behind it, both in clock ticks.
  std::istringstream fields(stat.substr(stat.rfind(')') + 2));
  std::string skip;
  for (int i = 0; i < 11; ++i) fields >> skip;  // state .. cmajflt
  long utime = 0, stime = 0;
  fields >> utime >> stime;
  return static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

int ProcessesInSession(pid_t session, const std::string& name) {
  int count = 0;
  DIR* proc = opendir("/proc");
  if (proc == nullptr) return -1;
  while (dirent* e = readdir(proc)) {
    // Entries that are not processes give 0 from atoi and are passed over.
    const pid_t pid = atoi(e->d_name);
    if (pid <= 0) continue;
    std::ifstream cmd("/proc/" + std::to_string(pid) + "/cmdline");
    std::string argv0;
    // cmdline separates its arguments with NUL bytes, so this reads argv[0] alone; `name` may
    // match any part of its path.
    std::getline(cmd, argv0, '\0');
    if (argv0.find(name) != std::string::npos && getsid(pid) == session) ++count;
  }
  closedir(proc);
  return count;
}

std::function<void()> WithUartOutputQueue(const std::string& device) {
  // `device` is captured by value because this runs later, in the session's child. LD_PRELOAD must
  // be set before the exec, as the loader reads it when the program starts.
  return [device] {
    setenv("LD_PRELOAD", HALVERIN_UART_QUEUE, 1);
    setenv("HALVERIN_UART_DEVICE", device.c_str(), 1);
  };
}

// Starts the simulator and returns once it has printed its device path, the first line on its
// standard output.
SimulatorRun::SimulatorRun(const std::vector<std::string>& extra_args) {
  char log_template[] = "/tmp/halverin-e2e-logXXXXXX";
  const int log_fd = mkstemp(log_template);
  if (log_fd >= 0) close(log_fd);
  log_path_ = log_template;
  int out[2];
  if (pipe(out) != 0) throw std::runtime_error("pipe failed");
  pid_ = fork();
  if (pid_ == 0) {
    dup2(out[1], STDOUT_FILENO);
    close(out[0]);
    close(out[1]);
    const int devnull = open("/dev/null", O_RDONLY);
    dup2(devnull, STDIN_FILENO);
    std::vector<std::string> argv{HALVERIN_SIM_BINARY, "--log", log_path_};
    argv.insert(argv.end(), extra_args.begin(), extra_args.end());
    ExecOrDie(argv);
  }
  // With the parent's write end closed, a simulator that ends early shows as end of file instead
  // of a wait for the timeout.
  close(out[1]);
  std::string line;
  pollfd pfd{out[0], POLLIN, 0};
  char c;
  while (poll(&pfd, 1, 5000) > 0 && read(out[0], &c, 1) == 1 && c != '\n') line.push_back(c);
  close(out[0]);
  if (line.empty()) throw std::runtime_error("the simulator printed no device path");
  device_ = line;
}

SimulatorRun::~SimulatorRun() {
  Kill();
  unlink(log_path_.c_str());
}

// May be called by a test and again by the destructor; the second call finds -1 and does nothing.
// The log file stays readable until the destructor removes it.
void SimulatorRun::Kill() {
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  waitpid(pid_, nullptr, 0);
  pid_ = -1;
}

std::vector<std::string> LogLines(const std::string& log) {
  std::vector<std::string> lines;
  std::istringstream in(log);
  for (std::string line; std::getline(in, line);) {
    // toupper is undefined for negative values, hence the cast to unsigned char first.
    for (char& c : line) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    lines.push_back(line);
  }
  return lines;
}

std::string SimulatorRun::Log() const {
  std::ifstream in(log_path_);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Rereads the whole log on each try and does not pump any session. Text such as "\nmx1\n" matches
// a complete line only.
bool SimulatorRun::WaitForLog(const std::string& text, std::chrono::milliseconds deadline) const {
  const auto end = std::chrono::steady_clock::now() + deadline;
  while (std::chrono::steady_clock::now() < end) {
    if (Log().find(text) != std::string::npos) return true;
    std::this_thread::sleep_for(20ms);
  }
  return Log().find(text) != std::string::npos;
}

}  // namespace halverin::e2e
