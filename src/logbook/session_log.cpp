// SPDX-License-Identifier: GPL-3.0-or-later
#include "logbook/session_log.h"

#include "logbook/contact_listing.h"

namespace halverin {

// Opens the listing screen, then has ListContacts show the session table on it, with the end mark
// at column 65 and no fullness warning.
void ShowSessionLog(Program& p) {
  OpenListingScreen(p.io.screen, " SESSION LOG ");
  ListContacts(p, p.state.logbook.SessionTable,
               ListingLook{.title = " SESSION LOG ",
                           .end_mark = " END OF SESSION ",
                           .end_mark_col = 65,
                           .fullness_warning = false});
}

}  // namespace halverin
