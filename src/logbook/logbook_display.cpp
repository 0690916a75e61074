// SPDX-License-Identifier: GPL-3.0-or-later
#include "logbook/logbook_display.h"

#include "frame/error_handling.h"
#include "logbook/contact_listing.h"
#include "logbook/logbook_file.h"
#include "platform/failure.h"

namespace halverin {
namespace {

// Whether there is a listing to show. A file error has been shown and the
// radio display redrawn by then. A file that gave nothing (a directory, say,
// or one refused for want of permission) must not pass for an empty
// logbook: it gets the message a read error gets, and the table keeps the
// earlier load.
bool LoadForListing(Program& p) {
  try {
    LoadLogbook(p.state.logbook.LogbookTable);
  } catch (const Failure& failure) {
    HandleFileFailure(p, failure);
    return false;
  }
  return true;
}

}  // namespace

void ShowLogbook(Program& p) {
  p.state.error_handling = ErrorHandling::General;
  if (!LoadForListing(p)) return;
  OpenListingScreen(p, " LOGBOOK 200 Entries Max.");
  ListContacts(p, p.state.logbook.LogbookTable,
               ListingLook{.title = " LOGBOOK ",
                           .end_mark = " END OF LOG ",
                           .end_mark_col = 69,
                           .fullness_warning = true});
}

}  // namespace halverin
