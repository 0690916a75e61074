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

constexpr int kBlack = 0, kCyan = 3, kRed = 4, kLightGreen = 10, kLightCyan = 11, kLightRed = 12,
              kLightMagenta = 13, kYellow = 14, kWhite = 15, kBlinkingWhite = 31;
constexpr int kFirstRow = 4, kLastPageRow = 22;
constexpr int kContactsPerPage = 9;
constexpr int kWarnAfter = 195;

struct Column {
  int col;
  int fg;
  std::string LogRecord::*field;
};

constexpr Column kColumns[] = {
    {10, kLightGreen, &LogRecord::date},    {24, kYellow, &LogRecord::time},
    {37, kLightCyan, &LogRecord::freqText}, {51, kLightGreen, &LogRecord::modeName},
    {60, kLightRed, &LogRecord::rst},       {70, kLightMagenta, &LogRecord::callSign},
};

// A field keeps to the cells up to the next one: a long text (a long call
// sign, a file edited by hand) is cut rather than run into its neighbour or
// wrapped onto the notes row.
std::string Cut(const std::string& text, int cells) { return text.substr(0, cells); }

void WriteBar(Program& p) { WriteAt(p.io.screen, 2, 1, kCyan, kCyan, p.state.frame.BlankLine); }

void Beeps(Program& p, int count) {
  for (int i = 0; i < count; ++i) p.io.beeper.Beep();
}

void WriteContact(Program& p, const LogRecord& contact, int slot, int row) {
  TextScreen& s = p.io.screen;
  WriteAt(s, row, 1, kLightCyan, kBlack, " " + std::to_string(slot) + " ");
  for (std::size_t k = 0; k < std::size(kColumns); ++k) {
    const Column& c = kColumns[k];
    const int next = k + 1 < std::size(kColumns) ? kColumns[k + 1].col : kScreenCols + 1;
    WriteAt(s, row, c.col, c.fg, kBlack, Cut(contact.*c.field, next - c.col));
  }
  s.Locate(row + 1, 1);
  WriteOn(s, kWhite, kBlack, Cut("NOTES: " + contact.notes, kScreenCols));
}

void WaitForReturnKey(Program& p) {
  p.io.screen.Locate(2, 20);
  p.io.screen.Color(kWhite, kCyan);
  Beeps(p, 2);
  p.io.screen.Print("PRESS ANY KEY TO RETURN TO RADIO DISPLAY");
  DiscardAndWaitKey(p);
}

void ListPages(Program& p, const LogTable& table, const ListingLook& look) {
  int page_start = 0;
  int row = kFirstRow;
  for (int slot = 0; slot < kLogSlots;) {
    if (table[slot].callSign.empty() || p.state.listing.ListAbort) break;
    WriteContact(p, table[slot], slot, row);
    ++slot;
    row += 2;
    if (look.fullness_warning && slot == kWarnAfter)
      WriteAt(p.io.screen, 1, 30, kBlinkingWhite, kBlack, "CAUTION ! LOGBOOK IS ALMOST FULL");
    if (slot - page_start == kContactsPerPage) {
      PageBreak(p, look.title);
      page_start = slot;
      row = kFirstRow;
    }
  }
  WriteAt(p.io.screen, 1, look.end_mark_col, kWhite, kRed, look.end_mark);
  WaitForReturnKey(p);
}

void LeaveListing(Program& p) {
  p.state.listing.ListAbort = false;
  p.state.listing.StatusHeld = false;
  RedrawMainScreen(p);
}

}  // namespace

void OpenListingScreen(Program& p, std::string_view heading) {
  p.io.screen.Color(kBlack, kBlack);
  p.io.screen.Cls();
  WriteBar(p);
  WriteAt(p.io.screen, 1, 1, kWhite, kRed, heading);
}

void ListContacts(Program& p, const LogTable& table, const ListingLook& look) {
  p.state.listing.StatusHeld = true;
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
  WriteBar(p);
  s.Locate(2, 27);
  Beeps(p, 2);
  WriteOn(s, kWhite, kCyan, " (C)ontinue   or   (A)bort");
  WriteOn(s, kBlinkingWhite, kCyan, "   ?");
  for (;;) {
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
    WriteAt(s, row, 1, kBlack, kBlack, p.state.frame.BlankLine);
  WriteBar(p);
  WriteAt(s, 1, 1, kWhite, kRed, title);
}

}  // namespace halverin
