#pragma once
// Runs a real program in a pty of a given size and reads its screen through
// libvterm, as a person at a terminal would see it.
#include <sys/types.h>
#include <vterm.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace halverin::e2e {

using namespace std::chrono_literals;

class TerminalSession {
 public:
  TerminalSession(const std::vector<std::string>& argv, int rows = 25, int cols = 80);
  ~TerminalSession();
  TerminalSession(const TerminalSession&) = delete;

  void Send(const std::string& bytes);
  void Resize(int rows, int cols);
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
  bool Blinking(int row, int col) const;
  pid_t pid() const { return pid_; }

 private:
  bool ReadOnce(int timeout_ms);
  int master_ = -1;
  pid_t pid_ = -1;
  std::optional<int> status_;
  int rows_, cols_;
  VTerm* vt_ = nullptr;
  VTermScreen* screen_ = nullptr;
};

// The simulator program on its own pty, with a command log.
class SimulatorRun {
 public:
  explicit SimulatorRun(const std::vector<std::string>& extra_args = {});
  ~SimulatorRun();
  const std::string& device() const { return device_; }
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
