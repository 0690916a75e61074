// SPDX-License-Identifier: GPL-3.0-or-later
// The presenter drives a real terminal, so each case runs it in a child
// process on a pty and looks at the bytes that reach the terminal side.
#include "os/terminal_presenter.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <regex>
#include <string>
#include <utility>

namespace halverin {
namespace {

// The control bytes around the word keep a mark from being taken for text on the screen. Writers
// and searches use sizeof less one to leave out the closing zero.
constexpr char kMark[] = "\x01MARK\x01";

// Written straight to the terminal, so a test can cut the output into steps.
void Mark() { (void)!write(STDOUT_FILENO, kMark, sizeof kMark - 1); }

// What the parent learns of a child. An exit status of -1 means that no pty could be made; a child
// ended by a signal gives 128 plus the signal's number.
struct PtyRun {
  std::string output;
  int exit_status = -1;
  termios after{};  // the terminal's modes once the child has ended

  // The output between the n-th and the next mark.
  std::string Step(int n) const {
    // Step(0) runs from the start to the first mark, and the step after the last mark holds all
    // the rest, including what is written on the way out. With fewer than n marks the result is
    // empty, so an expected empty step needs another check that the marks came.
    std::size_t from = 0;
    for (int i = 0; i < n; ++i) {
      from = output.find(kMark, from);
      if (from == std::string::npos) return "";
      from += sizeof kMark - 1;
    }
    const std::size_t to = output.find(kMark, from);
    return output.substr(from, to == std::string::npos ? std::string::npos : to - from);
  }
};

// Runs `body` in a child whose standard streams are the pty. The child has its own copy of memory,
// so an EXPECT inside it would not reach the parent: bodies report through the output, the
// terminal modes and distinct _exit() codes.
PtyRun RunOnPty(unsigned short rows, unsigned short cols, const std::function<void()>& body) {
  PtyRun run;
  int master = -1, slave = -1;
  winsize size{rows, cols, 0, 0};
  if (openpty(&master, &slave, nullptr, nullptr, &size) != 0) return run;
  const pid_t child = fork();
  if (child == 0) {
    dup2(slave, STDIN_FILENO);
    dup2(slave, STDOUT_FILENO);
    dup2(slave, STDERR_FILENO);
    setenv("TERM", "xterm-256color", 1);
    setenv("LC_ALL", "C.UTF-8", 1);
    // noexcept: an exception that escapes must reach std::terminate, as in
    // the program, not the test framework's handler.
    [&]() noexcept { body(); }();
    // The locals of the body are destroyed by now, the presenter among them. _exit() then skips
    // the exit handlers and buffered output that the child copied from the test process.
    _exit(0);
  }
  for (;;) {
    pollfd p{master, POLLIN, 0};
    // Reading comes first and the child's end is looked for only after 50 ms without output, so
    // its last bytes are collected. Waiting for the child without reading could block it on a full
    // pty.
    if (poll(&p, 1, 50) > 0) {
      char buf[4096];
      const ssize_t n = read(master, buf, sizeof buf);
      if (n > 0) run.output.append(buf, static_cast<std::size_t>(n));
      continue;
    }
    int status = 0;
    if (waitpid(child, &status, WNOHANG) == child) {
      run.exit_status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      break;
    }
  }
  // The parent has kept the slave open all along, so the modes the child left can still be read;
  // this must come before the close.
  tcgetattr(slave, &run.after);
  close(slave);
  close(master);
  return run;
}

// Color 11 is light cyan, 23 is colour 7 plus 16 for blinking, and 0xC4 is the horizontal box line
// of code page 437. The tests look for each of them in the terminal's own form.
void ShowIntroLine(TextScreen& screen) {
  screen.Color(11, 0);
  screen.Locate(5, 27);
  screen.Print(" HALVERIN");
  screen.Color(23, 0);
  screen.Locate(7, 26);
  screen.Print(std::string(3, '\xC4'));
}

TEST(TerminalPresenter, ShowsTextGlyphsAndColours) {
  const PtyRun run = RunOnPty(25, 80, [] {
    TextScreen screen;
    ShowIntroLine(screen);
    TerminalPresenter presenter(screen);
    presenter.Present();
    Mark();
  });
  ASSERT_EQ(run.exit_status, 0);
  const std::string shown = run.Step(0);
  EXPECT_NE(shown.find("HALVERIN"), std::string::npos);
  EXPECT_NE(shown.find("\xE2\x94\x80\xE2\x94\x80\xE2\x94\x80"), std::string::npos)
      << "box line as U+2500";
  // The text screen's 11 becomes the terminal's 14, as red and blue swap places in the number; 14
  // is bright colour 6, hence 90 + 6.
  EXPECT_NE(shown.find("\x1b[96m"), std::string::npos) << "light cyan as bright colour 14";
  // The 5 must be a parameter of its own: "5m" and "0;5m" after the bracket match, while "25m",
  // which ends blinking, does not.
  EXPECT_TRUE(std::regex_search(shown, std::regex("\x1b\\[([0-9]*;)*5m"))) << "blinking foreground";
}

TEST(TerminalPresenter, WritesOnlyWhatChanged) {
  const PtyRun run = RunOnPty(25, 80, [] {
    TextScreen screen;
    ShowIntroLine(screen);
    TerminalPresenter presenter(screen);
    presenter.Present();
    Mark();
    presenter.Present();  // nothing changed
    Mark();
    screen.Color(14, 0);
    screen.Locate(20, 40);
    screen.Print("Z");
    presenter.Present();
    Mark();
  });
  ASSERT_EQ(run.exit_status, 0);
  // Between the first two marks lies the second Present(), which must not write even a cursor
  // movement.
  EXPECT_EQ(run.Step(1), "");
  const std::string update = run.Step(2);
  EXPECT_NE(update.find('Z'), std::string::npos);
  EXPECT_EQ(update.find("HALVERIN"), std::string::npos);
  // 64 bytes leave room for a position and a colour around the Z, but not for a whole row of 80
  // cells.
  EXPECT_LT(update.size(), 64u) << "more than one cell was written"
                                << ::testing::PrintToString(update);
}

TEST(TerminalPresenter, SmallTerminalGetsANoticeUntilResized) {
  const PtyRun run = RunOnPty(24, 79, [] {
    TextScreen screen;
    ShowIntroLine(screen);
    TerminalPresenter presenter(screen);
    presenter.Present();
    if (presenter.ShowsScreen()) _exit(3);
    Mark();
    winsize size{25, 80, 0, 0};
    ioctl(STDOUT_FILENO, TIOCSWINSZ, &size);
    // The test reports the new size itself instead of relying on a signal to bring it.
    presenter.Resized();
    presenter.Present();
    if (!presenter.ShowsScreen()) _exit(4);
    Mark();
  });
  ASSERT_EQ(run.exit_status, 0);
  EXPECT_NE(run.Step(0).find("Press Q or Ctrl-C to quit."), std::string::npos) << run.Step(0);
  EXPECT_EQ(run.Step(0).find("\xE2\x94\x80"), std::string::npos)
      << "screen drawn on a small terminal";
  EXPECT_NE(run.Step(1).find("\xE2\x94\x80"), std::string::npos);
}

// The last row holds nothing the operator needs: a terminal one row short
// shows the other rows where they are, on its screen and on the normal screen
// the shell gets, and the last row once the terminal grows.
TEST(TerminalPresenter, ATerminalOneRowShortShowsAllButTheLastRow) {
  const PtyRun run = RunOnPty(24, 80, [] {
    TextScreen screen;
    // Nine characters from column 70 end at column 78, so no text wraps into the next row and
    // blurs which rows were drawn.
    for (const auto& [row, text] : {std::pair{1, "FIRST-ROW"}, {24, "ROW-24"}, {25, "LAST-ROW"}}) {
      screen.Locate(row, 70);
      screen.Print(text);
    }
    screen.Locate(25, 1);  // where the cursor cannot be shown
    TerminalPresenter presenter(screen);
    presenter.Present();
    if (!presenter.ShowsScreen()) _exit(3);
    // The presenter tells the screen how many rows can be seen; the count follows the terminal and
    // is back at 25 after the resize below.
    if (screen.ShownRows() != 24) _exit(4);
    Mark();
    presenter.Suspend();
    Mark();
    presenter.Resume();
    Mark();
    winsize size{25, 80, 0, 0};
    ioctl(STDOUT_FILENO, TIOCSWINSZ, &size);
    presenter.Resized();
    presenter.Present();
    if (screen.ShownRows() != 25) _exit(5);
    Mark();
  });
  ASSERT_EQ(run.exit_status, 0);
  // Steps 0, 1 and 2 are what Present(), Suspend() and Resume() wrote; each has to keep clear of
  // row 25 on its own.
  for (int step : {0, 1, 2}) {
    SCOPED_TRACE(step);
    const std::string shown = run.Step(step);
    EXPECT_NE(shown.find("FIRST-ROW"), std::string::npos);
    EXPECT_NE(shown.find("ROW-24"), std::string::npos);
    EXPECT_EQ(shown.find("LAST-ROW"), std::string::npos) << "row 25 drawn over row 24";
    // A cursor address starts with the row, so this finds any move to row 25, where the screen's
    // cursor was left.
    EXPECT_EQ(shown.find("\x1b[25;"), std::string::npos) << "the cursor sent off the screen";
  }
  EXPECT_NE(run.Step(3).find("LAST-ROW"), std::string::npos);
}

TEST(TerminalPresenter, SuspendLeavesTheTextAndResumeRepaints) {
  const PtyRun run = RunOnPty(25, 80, [] {
    TextScreen screen;
    ShowIntroLine(screen);
    TerminalPresenter presenter(screen);
    presenter.Present();
    screen.Cls();
    screen.Locate(2, 1);
    screen.Print("Enter 'EXIT' to return to HALVERIN");
    // No Present() comes between the new text and this call, so Suspend() itself has to bring the
    // latest screen out.
    presenter.Suspend();
    Mark();
    presenter.Resume();
    Mark();
  });
  ASSERT_EQ(run.exit_status, 0);
  EXPECT_NE(run.Step(0).find("Enter 'EXIT' to return to HALVERIN"), std::string::npos);
  // The text has not changed since Suspend(), yet it must be written again: after a resume the
  // terminal's contents cannot be assumed.
  EXPECT_NE(run.Step(1).find("Enter 'EXIT' to return to HALVERIN"), std::string::npos);
}

TEST(TerminalPresenter, TerminalModesAreRestored) {
  const PtyRun run = RunOnPty(25, 80, [] {
    TextScreen screen;
    TerminalPresenter presenter(screen);
    presenter.Present();
    termios raw{};
    tcgetattr(STDIN_FILENO, &raw);
    // Checked in the child while the presenter lives, as otherwise a presenter that never changed
    // the modes would pass the checks after the run.
    if (raw.c_lflag & (ICANON | ECHO)) _exit(5);  // not raw while running
  });
  ASSERT_EQ(run.exit_status, 0);
  // The presenter was destroyed when the body returned, before the child ended, so these are the
  // modes its destructor left.
  EXPECT_TRUE(run.after.c_lflag & ICANON);
  EXPECT_TRUE(run.after.c_lflag & ECHO);
}

// The refusal is all that reaches the terminal: no screen is drawn and the
// modes stay as the shell left them.
TEST(TerminalPresenter, UnusableTerminalsAreRefusedWithTheReasonAndLeftAlone) {
  const struct {
    const char* name;
    std::function<void()> arrange;
    const char* reason;
  } cases[] = {
      {"no type", [] { unsetenv("TERM"); }, "terminal type is not set"},
      {"dumb", [] { setenv("TERM", "dumb", 1); }, "TERM=dumb cannot place the cursor"},
      {"unknown type", [] { setenv("TERM", "halverin-no-such-type", 1); },
       "halverin-no-such-type is unknown"},
      {"input not a terminal", [] { dup2(open("/dev/null", O_RDONLY), STDIN_FILENO); },
       "standard input is not a terminal"},
      {"output not a terminal", [] { dup2(open("/dev/null", O_WRONLY), STDOUT_FILENO); },
       "standard output is not a terminal"},
      {"neither a terminal",
       [] {
         dup2(open("/dev/null", O_RDONLY), STDIN_FILENO);
         dup2(open("/dev/null", O_WRONLY), STDOUT_FILENO);
       },
       "standard input and output are not a terminal"},
  };
  for (const auto& c : cases) {
    const PtyRun run = RunOnPty(25, 80, [&c] {
      // Runs after the fork, so the changed environment and streams end with this child and the
      // next case starts afresh. Standard error stays on the pty in each case, which is how the
      // reason reaches the parent.
      c.arrange();
      TextScreen screen;
      try {
        TerminalPresenter presenter(screen);
      } catch (const std::runtime_error& e) {
        (void)!write(STDERR_FILENO, e.what(), std::strlen(e.what()));
        // Only a refusal by std::runtime_error ends in 7; a presenter that accepted the terminal
        // would let the child end with 0.
        _exit(7);
      }
    });
    EXPECT_EQ(run.exit_status, 7) << c.name;
    EXPECT_NE(run.output.find(c.reason), std::string::npos) << c.name << ": " << run.output;
    EXPECT_EQ(run.output.find('\x1b'), std::string::npos) << c.name << ": drew on the terminal";
    EXPECT_TRUE(run.after.c_lflag & ICANON) << c.name;
    EXPECT_TRUE(run.after.c_lflag & ECHO) << c.name;
  }
}

TEST(TerminalPresenter, UncaughtExceptionRestoresTheTerminal) {
  const PtyRun run = RunOnPty(25, 80, [] {
    TextScreen screen;
    // With no destructor to run, the terminal can be restored only on the path that
    // std::terminate() takes. The throw gets there because RunOnPty() calls the body from a
    // noexcept lambda.
    static TerminalPresenter* presenter = new TerminalPresenter(screen);  // never destroyed
    presenter->Present();
    Mark();
    throw std::runtime_error("escaped");
  });
  EXPECT_NE(run.exit_status, 0);
  EXPECT_TRUE(run.after.c_lflag & ICANON);
  EXPECT_TRUE(run.after.c_lflag & ECHO);
  // There is one mark, so Step(1) is everything written after it, up to the child's end.
  EXPECT_NE(run.Step(1).find("\x1b[?1049l"), std::string::npos) << "left the alternate screen";
}

}  // namespace
}  // namespace halverin
