// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Shows the screen buffer on the controlling terminal through ncursesw:
// code page 437 as Unicode, PC colours and blink as the terminal's, and only
// the cells that changed since the last time. Owns curses from construction
// to destruction; input is not read through curses at all.
#include <array>
#include <cstdint>
#include <exception>
#include <string_view>

#include "platform/cell_look.h"
#include "platform/presenter.h"
#include "platform/text_screen.h"

struct screen;  // curses' SCREEN

namespace halverin {

// Alt held with a letter comes as ESC and the letter from terminals that know
// xterm's metaSendsEscape mode, which is asked for while the program shows
// its screen; their setting from before is saved first and restored whenever
// the terminal is handed back. Other terminals ignore both.
inline constexpr std::string_view kMetaKeysAsEscape = "\x1b[?1036s\x1b[?1036h";
inline constexpr std::string_view kMetaKeysRestored = "\x1b[?1036r";

class TerminalPresenter final : public Presenter {
 public:
  // Throws std::runtime_error, with the terminal untouched, when it cannot
  // be driven (not a terminal, no type, a type without cursor addressing).
  // Tells the screen how many of its rows the terminal shows, now and after
  // every resize.
  explicit TerminalPresenter(TextScreen& screen);
  ~TerminalPresenter() override;  // shows the last picture, then restores the terminal
  TerminalPresenter(const TerminalPresenter&) = delete;
  TerminalPresenter& operator=(const TerminalPresenter&) = delete;

  void Present() override;
  // Also a terminal one row short shows the screen, its last row left out.
  bool ShowsScreen() const override;
  void Resized() override;
  // Leaves the buffer's picture on the terminal's normal screen for the
  // program that follows, with the cursor shown.
  void Suspend() override;
  void Resume() override;
  // The run is over by the operator's choice: the terminal keeps the
  // buffer's last picture on its normal screen, not what it showed before.
  void LeaveOnNormalScreen();

 private:
  void SetUpColors();
  bool DrawChangedCells();
  void DrawCell(int row, int col, const Cell& cell);
  void ShowTooSmall();
  int ShownRows() const;  // the buffer's rows that the terminal has
  void ApplyCursorVisibility();
  void EndOnNormalScreen();

  TextScreen& screen_;
  ::screen* terminal_ = nullptr;
  std::terminate_handler previous_terminate_ = nullptr;
  Palette palette_ = Palette::Mono;
  std::array<Cell, kScreenRows * kScreenCols> shown_{};
  bool shown_valid_ = false;
  std::uint64_t shown_generation_ = 0;
  int shown_row_ = 0;
  int shown_col_ = 0;
  bool notice_shown_ = false;
  int cursor_applied_ = -1;     // curses' cursor visibility, -1 when unknown
  bool cursor_hidden_ = false;  // the terminal took the last request to hide it
  bool suspended_ = false;
  bool utf8_ = true;  // the locale's character set is UTF-8
};

}  // namespace halverin
