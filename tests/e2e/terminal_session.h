// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Runs a real program in a pty of a given size and reads its screen through
// libvterm, as a person at a terminal would see it.
#include <sys/types.h>
#include <termios.h>
#include <vterm.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace halverin::e2e {

using namespace std::chrono_literals;

// Code run in the session's child instead of a program; its result is the
// exit status.
struct ChildBody {
  std::function<int()> run;
};

// One cell as the terminal shows it. Colours are the terminal's palette
// numbers 0-15; -1 is the terminal's default colour.
struct ShownCell {
  char32_t ch = U' ';
  int fg = -1;
  int bg = -1;
  bool bold = false;
  bool blink = false;
  bool reverse = false;
};

class TerminalSession {
 public:
  // `before_exec` runs in the child just before the program starts.
  TerminalSession(const std::vector<std::string>& argv, int rows = 25, int cols = 80,
                  const std::function<void()>& before_exec = {});
  TerminalSession(const ChildBody& body, int rows = 25, int cols = 80);
  ~TerminalSession();
  TerminalSession(const TerminalSession&) = delete;
  TerminalSession& operator=(const TerminalSession&) = delete;

  void Send(const std::string& bytes);
  void Resize(int rows, int cols);
  // Closes the terminal side of the session, as a dropped SSH connection does.
  void HangUp();
  // The line modes of the program's terminal (raw while it runs).
  termios Modes() const;
  // Reads output for a while (or until the program ends).
  void Pump(std::chrono::milliseconds for_how_long);
  // Pumps until row (1-based) from col holds text; false at the deadline.
  bool WaitForText(int row, int col, const std::string& text,
                   std::chrono::milliseconds deadline = 5s);
  bool WaitForScreenText(const std::string& text, std::chrono::milliseconds deadline = 5s);
  // The exit status once the program has ended within the deadline.
  std::optional<int> WaitForExit(std::chrono::milliseconds deadline = 5s);

  std::string Text(int row, int col, int len) const;  // UTF-8
  std::string Row(int row) const { return Text(row, 1, cols_); }
  std::string Screen() const;
  // Every byte the program wrote to its terminal so far, as it came.
  const std::string& Output() const { return output_; }
  bool Blinking(int row, int col) const;
  ShownCell Cell(int row, int col) const;
  // Where the cursor stands (1-based) and whether the program shows it.
  int CursorRow() const;
  int CursorCol() const;
  bool CursorVisible() const { return cursor_visible_; }
  pid_t pid() const { return pid_; }

 private:
  void Start(const std::function<void()>& child);
  bool ReadOnce(int timeout_ms);
  void Reap();
  int master_ = -1;
  std::string slave_path_;
  pid_t pid_ = -1;
  std::optional<int> status_;
  int rows_, cols_;
  VTerm* vt_ = nullptr;
  VTermScreen* screen_ = nullptr;
  bool cursor_visible_ = true;
  std::string output_;
};

// argv run by /bin/sh after it has printed `earlier` on the terminal, as a
// terminal that was used before the program starts.
std::vector<std::string> AfterEarlierOutput(const std::string& earlier,
                                            const std::vector<std::string>& argv);

// For a session's `before_exec`: the program's sends to `device` wait for the
// output queue of a real UART (4800 bit/s, a 16-byte FIFO), not a pty's,
// which takes everything at once.
std::function<void()> WithUartOutputQueue(const std::string& device);

// The CPU time a process has used so far, in seconds.
double CpuSeconds(pid_t pid);

// How many processes whose program is `name` still run in `session`.
int ProcessesInSession(pid_t session, const std::string& name);

// The simulator program on its own pty, with a command log.
// A simulator's log, one command a line, in capitals: the radio takes "fa"
// as it takes "FA".
std::vector<std::string> LogLines(const std::string& log);

class SimulatorRun {
 public:
  explicit SimulatorRun(const std::vector<std::string>& extra_args = {});
  ~SimulatorRun();
  const std::string& device() const { return device_; }
  pid_t pid() const { return pid_; }
  const std::string& log_path() const { return log_path_; }
  std::string Log() const;
  bool WaitForLog(const std::string& text, std::chrono::milliseconds deadline = 5s) const;
  void Kill();

 private:
  pid_t pid_ = -1;
  std::string device_;
  std::string log_path_;
};

}  // namespace halverin::e2e
