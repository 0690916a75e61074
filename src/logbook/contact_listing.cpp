// SPDX-License-Identifier: GPL-3.0-or-later
#include "logbook/contact_listing.h"

#include <exception>
#include <iterator>
#include <string>

#include "core/continuations.h"
#include "input/key_wait.h"
#include "screens/main_frame.h"
#include "screens/screen_writes.h"

namespace halverin {
namespace {

// Walks a contact table slot by slot, drawing two screen rows per contact and stopping for a
// question after each full page. ListContacts holds the status display back for the whole run,
// since the key waits go on handling answers from the radio. The operator's choice in PageBreak
// travels back to the paging loop through the shared ListAbort flag. OpenListingScreen has to run
// first, because the listing itself draws neither the first heading nor the first bar.
constexpr int kFirstRow = 4, kLastPageRow = 22;
// Nine contacts of two rows each fill rows 4 to 21, which leaves row 22 free for the closing note.
constexpr int kContactsPerPage = 9;
constexpr int kWarnAfter = 195;
constexpr int kNoteRow = kLastPageRow;

struct Column {
  int col;
  int fg;
  std::string LogRecord::*field;
};

constexpr Column kColumns[] = {
    {10, color::LightGreen, &LogRecord::date},    {24, color::Yellow, &LogRecord::time},
    {37, color::LightCyan, &LogRecord::freqText}, {51, color::LightGreen, &LogRecord::modeName},
    {60, color::LightRed, &LogRecord::rst},       {70, color::LightMagenta, &LogRecord::callSign},
};

// A field keeps to the cells up to the next one: a long text (a long call
// sign, a file edited by hand) is cut rather than run into its neighbour or
// wrapped onto the notes row.
std::string Cut(const std::string& text, int cells) { return text.substr(0, cells); }

void WriteBar(TextScreen& s) { WriteAt(s, 2, 1, look::PromptRow, BlankLine); }

void WriteContact(TextScreen& s, const LogRecord& contact, int slot, int row) {
  WriteAt(s, row, 1, color::LightCyan, color::Black, " " + std::to_string(slot) + " ");
  for (std::size_t k = 0; k < std::size(kColumns); ++k) {
    const Column& c = kColumns[k];
    // The last column has no neighbour, so it ends at the screen edge: the call sign gets 81 - 70
    // = 11 cells, while the date gets 24 - 10 = 14.
    const int next = k + 1 < std::size(kColumns) ? kColumns[k + 1].col : kScreenCols + 1;
    WriteAt(s, row, c.col, c.fg, color::Black, Cut(contact.*c.field, next - c.col));
  }
  s.Locate(row + 1, 1);
  WriteOn(s, color::White, color::Black, Cut("NOTES: " + contact.notes, kScreenCols));
}

void WaitForReturnKey(Program& p) {
  p.io.screen.Locate(2, 20);
  SetLook(p.io.screen, look::Prompt);
  Beeps(p.io.beeper, 2);
  p.io.screen.Print("PRESS ANY KEY TO RETURN TO RADIO DISPLAY");
  DiscardAndWaitKey(p);
}

void ListPages(Program& p, const LogTable& table, const ListingLook& look) {
  int page_start = 0;
  int row = kFirstRow;
  for (int slot = 0; slot < kLogSlots;) {
    // An abort chosen at a page break takes effect here, on the pass after PageBreak returns.
    if (table[slot].callSign.empty() || p.state.listing.ListAbort) break;
    WriteContact(p.io.screen, table[slot], slot, row);
    ++slot;
    row += 2;
    // Slot was already raised, so this is true just once, after the 195th contact is drawn. The
    // text stays on row 1 afterwards, as a page break clears only from row 3 down.
    if (look.fullness_warning && slot == kWarnAfter)
      WriteAt(p.io.screen, 1, 30, color::White + color::Blink, color::Black,
              "CAUTION ! LOGBOOK IS ALMOST FULL");
    // This also asks when the ninth contact was the last one; C then leads to an empty page with
    // the end mark.
    if (slot - page_start == kContactsPerPage) {
      PageBreak(p, look.title);
      page_start = slot;
      row = kFirstRow;
    }
  }
  WriteAt(p.io.screen, 1, look.end_mark_col, color::White, color::Red, look.end_mark);
  if (!look.last_page_note.empty())
    WriteAt(p.io.screen, kNoteRow, 1, color::White, color::Red,
            Cut(look.last_page_note, kScreenCols));
  WaitForReturnKey(p);
}

void LeaveListing(Program& p) {
  // A flag left set would end the next listing before its first contact.
  p.state.listing.ListAbort = false;
  p.state.listing.status_held = false;
  RedrawMainScreen(p.io.screen, p.state.frame.TuneStep);
}

}  // namespace

void OpenListingScreen(TextScreen& s, std::string_view heading) {
  s.Color(color::Black, color::Black);
  s.Cls();
  WriteBar(s);
  WriteAt(s, 1, 1, color::White, color::Red, heading);
}

void ListContacts(Program& p, const LogTable& table, const ListingLook& look) {
  p.state.listing.status_held = true;
  // A recovery or failure that abandons the listing must not leave it on the
  // screen with the status display held. A restart or the end of the program
  // replaces state and screen itself.
  try {
    ListPages(p, table, look);
  } catch (const ContinueAtMainLoopTop&) {
    LeaveListing(p);
    throw;
  } catch (const std::exception&) {
    LeaveListing(p);
    throw;
  }
  LeaveListing(p);
}

void PageBreak(Program& p, std::string_view title) {
  TextScreen& s = p.io.screen;
  WriteBar(s);
  s.Locate(2, 27);
  Beeps(p.io.beeper, 2);
  WriteOn(s, look::Prompt, " (C)ontinue   or   (A)bort");
  WriteOn(s, color::White + color::Blink, color::Cyan, "   ?");
  for (;;) {
    // Discarding before each wait keeps a key typed ahead from answering the question; any key but
    // A or C just waits again.
    const Key key = DiscardAndWaitKey(p);
    if (key == "A" || key == "a") {
      p.state.listing.ListAbort = true;
      break;
    }
    if (key == "C" || key == "c") {
      p.state.listing.ListAbort = false;
      break;
    }
  }
  for (int row = 3; row <= kLastPageRow; ++row)
    WriteAt(s, row, 1, color::Black, color::Black, BlankLine);
  WriteBar(s);
  WriteAt(s, 1, 1, color::White, color::Red, title);
}

}  // namespace halverin
