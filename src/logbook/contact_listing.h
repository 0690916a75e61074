// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The full-screen listing of a contact table, nine contacts to a page, shared
// by the session log and the logbook display.
#include <string>
#include <string_view>

#include "core/log_record.h"
#include "core/program.h"

namespace halverin {

struct ListingLook {
  std::string_view title;     // written again at every page break
  std::string_view end_mark;  // on row 1 when the listing ends
  int end_mark_col;
  bool fullness_warning;            // the logbook warns at its 195th contact
  std::string last_page_note = {};  // on row 22 when the listing ends, if any
};

// A black screen with the cyan bar on row 2 and the heading on row 1.
void OpenListingScreen(TextScreen& screen, std::string_view heading);

// Lists the table from slot 0 up to its first empty call sign, or until the
// operator aborts at a page break, then waits for a key and redraws the main
// screen. Answers from the radio meanwhile update the radio state but draw
// nothing over the listing.
void ListContacts(Program& p, const LogTable& table, const ListingLook& look);

// The question between two pages: C goes on, A sets `ListAbort`. Clears the
// page below the bar and writes the title again.
void PageBreak(Program& p, std::string_view title);

}  // namespace halverin
