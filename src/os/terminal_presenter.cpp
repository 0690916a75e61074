// SPDX-License-Identifier: GPL-3.0-or-later
#include "os/terminal_presenter.h"

#define NCURSES_WIDECHAR 1
#include <curses.h>
#include <langinfo.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <stdexcept>
#include <string>
#include <vector>

#include "os/normal_screen.h"
#include "os/terminal_requirement.h"
#include "platform/cp437.h"
#include "platform/size_notice.h"

namespace halverin {
namespace {

// The locale says which characters the terminal shows: UTF-8 gets the
// glyphs as Unicode, any other set its own glyphs and the terminal's
// line-drawing set for the lines, blocks and arrows.
bool UseTheLocale() {
  std::setlocale(LC_ALL, "");
  return std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
}

const cchar_t* WideLineGlyph(LineGlyph glyph) {
  switch (glyph) {
    case LineGlyph::HLine: return WACS_HLINE;
    case LineGlyph::VLine: return WACS_VLINE;
    case LineGlyph::ULCorner: return WACS_ULCORNER;
    case LineGlyph::URCorner: return WACS_URCORNER;
    case LineGlyph::LLCorner: return WACS_LLCORNER;
    case LineGlyph::LRCorner: return WACS_LRCORNER;
    case LineGlyph::LTee: return WACS_LTEE;
    case LineGlyph::RTee: return WACS_RTEE;
    case LineGlyph::TTee: return WACS_TTEE;
    case LineGlyph::BTee: return WACS_BTEE;
    case LineGlyph::Plus: return WACS_PLUS;
    case LineGlyph::Block: return WACS_BLOCK;
    case LineGlyph::Board: return WACS_CKBOARD;
    case LineGlyph::Bullet: return WACS_BULLET;
    case LineGlyph::RArrow: return WACS_RARROW;
    case LineGlyph::LArrow: return WACS_LARROW;
    case LineGlyph::UArrow: return WACS_UARROW;
    case LineGlyph::DArrow: return WACS_DARROW;
    case LineGlyph::None: break;
  }
  return nullptr;
}

void WriteAll(const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = write(STDOUT_FILENO, text.data() + done, text.size() - done);
    if (n <= 0) return;
    done += static_cast<std::size_t>(n);
  }
}

void RestoreTerminalOnTerminate() {
  if (!isendwin()) endwin();
  WriteAll(std::string(kMetaKeysRestored));
#if defined(__GLIBCXX__)
  __gnu_cxx::__verbose_terminate_handler();  // says which exception it was
#else
  std::abort();
#endif
}

wchar_t GlyphOf(unsigned char ch) {
  const auto glyph = static_cast<wchar_t>(Cp437ToUnicode(ch));
  return wcwidth(glyph) == 1 ? glyph : L'?';  // a wide glyph would shift the row
}

// A glyph the locale's set has, else "?".
wchar_t LocaleGlyphOf(unsigned char ch) {
  if (ch >= 32 && ch < 127) return static_cast<wchar_t>(ch);
  const wchar_t glyph = GlyphOf(ch);
  char bytes[MB_LEN_MAX];
  std::mbstate_t state{};
  return std::wcrtomb(bytes, glyph, &state) == static_cast<std::size_t>(-1) ? L'?' : glyph;
}

}  // namespace

TerminalPresenter::TerminalPresenter(TextScreen& screen) : screen_(screen) {
  RequireFullScreenTerminal();
  utf8_ = UseTheLocale();
  terminal_ = newterm(nullptr, stdout, stdin);
  if (terminal_ == nullptr) {
    const char* term = std::getenv("TERM");
    throw std::runtime_error(std::string("cannot use this terminal (TERM=") + (term ? term : "") +
                             ")");
  }
  previous_terminate_ = std::set_terminate(RestoreTerminalOnTerminate);
  raw();
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  keypad(stdscr, FALSE);
  scrollok(stdscr, FALSE);
  leaveok(stdscr, FALSE);
  SetUpColors();
  ApplyCursorVisibility();
  screen_.SetShownRows(ShownRows());
  WriteAll(std::string(kMetaKeysAsEscape));  // curses has written nothing yet
}

TerminalPresenter::~TerminalPresenter() {
  if (!suspended_) {
    Present();
    endwin();
    WriteAll(std::string(kMetaKeysRestored));
  }
  if (!isendwin()) endwin();
  delscreen(terminal_);
  std::set_terminate(previous_terminate_);
}

// NO_COLOR keeps the palette that a terminal without colours gets.
void TerminalPresenter::SetUpColors() {
  if (!has_colors() || NoColorAsked(std::getenv("NO_COLOR"))) return;
  start_color();
  palette_ = PaletteFor(true, COLORS, COLOR_PAIRS);
  if (palette_ == Palette::Mono) return;
  assume_default_colors(COLOR_BLACK, COLOR_BLACK);  // pair 0
  for (int pair = 1; pair < PairCount(palette_); ++pair) {
    const PairColors colors = ColorsOfPair(pair);
    init_pair(static_cast<short>(pair), static_cast<short>(colors.fg),
              static_cast<short>(colors.bg));
  }
}

bool TerminalPresenter::ShowsScreen() const {
  return LINES >= kLeastShownRows && COLS >= kScreenCols;
}

int TerminalPresenter::ShownRows() const { return std::min(LINES, kScreenRows); }

void TerminalPresenter::Present() {
  if (suspended_) return;
  if (!ShowsScreen()) {
    ShowTooSmall();
    return;
  }
  const bool cells_changed = DrawChangedCells();
  const bool cursor_changed = screen_.CursorVisible() != (cursor_applied_ == 1);
  ApplyCursorVisibility();
  int row = std::min(screen_.CursorRow(), ShownRows()) - 1;
  int col = screen_.CursorCol() - 1;
  // A terminal that cannot hide the cursor (vt100) would show it wherever
  // the last write ended, inside a bar: it waits in the bottom-right corner.
  if (!screen_.CursorVisible() && !cursor_hidden_) {
    row = ShownRows() - 1;
    col = kScreenCols - 1;
  }
  if (!cells_changed && !cursor_changed && row == shown_row_ && col == shown_col_) return;
  move(row, col);
  shown_row_ = row;
  shown_col_ = col;
  refresh();
}

bool TerminalPresenter::DrawChangedCells() {
  if (shown_valid_ && screen_.Generation() == shown_generation_) return false;
  bool changed = false;
  // Rows the terminal lacks are drawn once it grows: a resize repaints all.
  for (int row = 1; row <= ShownRows(); ++row) {
    for (int col = 1; col <= kScreenCols; ++col) {
      const Cell& cell = screen_.At(row, col);
      Cell& shown = shown_[(row - 1) * kScreenCols + (col - 1)];
      if (shown_valid_ && shown == cell) continue;
      DrawCell(row - 1, col - 1, cell);
      shown = cell;
      changed = true;
    }
  }
  shown_valid_ = true;
  shown_generation_ = screen_.Generation();
  return changed;
}

void TerminalPresenter::DrawCell(int row, int col, const Cell& cell) {
  const CellLook look = LookOf(cell.fg, cell.bg, palette_);
  attr_t attrs = A_NORMAL;
  if (look.bold) attrs |= A_BOLD;
  if (look.blink) attrs |= A_BLINK;
  if (look.reverse) attrs |= A_REVERSE;
  cchar_t out;
  const cchar_t* line = utf8_ ? nullptr : WideLineGlyph(Cp437LineGlyph(cell.ch));
  if (line != nullptr) {
    wchar_t text[CCHARW_MAX + 1] = {};
    attr_t line_attrs = A_NORMAL;
    short unused = 0;
    getcchar(line, text, &line_attrs, &unused, nullptr);
    setcchar(&out, text, attrs | line_attrs, static_cast<short>(look.pair), nullptr);
  } else {
    const wchar_t text[2] = {utf8_ ? GlyphOf(cell.ch) : LocaleGlyphOf(cell.ch), L'\0'};
    setcchar(&out, text, attrs, static_cast<short>(look.pair), nullptr);
  }
  mvadd_wch(row, col, &out);  // the bottom-right cell reports ERR but is drawn
}

void TerminalPresenter::ApplyCursorVisibility() {
  const int wanted = screen_.CursorVisible() ? 1 : 0;
  if (wanted == cursor_applied_) return;
  const bool taken = curs_set(wanted) != ERR;  // a terminal that cannot hide it keeps it
  cursor_hidden_ = wanted == 0 && taken;
  cursor_applied_ = wanted;
}

void TerminalPresenter::ShowTooSmall() {
  if (notice_shown_) return;
  const std::vector<std::string> lines = SizeNoticeLines(COLS, LINES);
  erase();
  const CellLook look = LookOf(7, 0, palette_);  // pair 0 is black on black
  attr_set(look.bold ? A_BOLD : A_NORMAL, static_cast<short>(look.pair), nullptr);
  for (std::size_t row = 0; row < lines.size(); ++row)
    mvaddnstr(static_cast<int>(row), 0, lines[row].c_str(), COLS);
  attr_set(A_NORMAL, 0, nullptr);
  refresh();
  notice_shown_ = true;
  shown_valid_ = false;
}

void TerminalPresenter::Resized() {
  winsize size{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0)
    resizeterm(size.ws_row, size.ws_col);
  screen_.SetShownRows(ShownRows());
  erase();
  clearok(curscr, TRUE);
  shown_valid_ = false;
  shown_row_ = -1;
  notice_shown_ = false;
}

// endwin() takes the alternate screen away and gives the cursor back; the
// normal screen then gets the buffer's picture instead of whatever the
// terminal held before the program started.
void TerminalPresenter::EndOnNormalScreen() {
  endwin();
  WriteAll(NormalScreenPicture(screen_, palette_, ShownRows(), utf8_) +
           std::string(kMetaKeysRestored));
  suspended_ = true;
}

void TerminalPresenter::Suspend() {
  if (suspended_) return;
  def_prog_mode();
  EndOnNormalScreen();
}

void TerminalPresenter::LeaveOnNormalScreen() {
  if (!suspended_) EndOnNormalScreen();
}

void TerminalPresenter::Resume() {
  if (!suspended_) return;
  reset_prog_mode();
  WriteAll(std::string(kMetaKeysAsEscape));  // the other program may have changed it
  suspended_ = false;
  cursor_applied_ = -1;  // the shell may have left it either way
  Resized();             // the size may have changed meanwhile; paint everything anew
  Present();
}

}  // namespace halverin
