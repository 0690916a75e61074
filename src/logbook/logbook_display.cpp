// SPDX-License-Identifier: GPL-3.0-or-later
#include "logbook/logbook_display.h"

#include <cstdint>
#include <optional>
#include <string>

#include "frame/error_handling.h"
#include "logbook/contact_listing.h"
#include "logbook/logbook_file.h"
#include "platform/failure.h"

namespace halverin {
namespace {

// The table holds the first 200 contacts; the rest of a larger file are
// not shown but counted, and the operator is told where they all are.
std::string BeyondNote(std::int64_t beyond) {
  if (beyond <= 0) return "";
  return "THE FILE HOLDS " + std::to_string(beyond) +
         (beyond == 1 ? " MORE CONTACT" : " MORE CONTACTS") +
         ": halverin --export-adif HAS THEM ALL";
}

// What there is to show, nothing when there is no listing. A file error has
// been shown and the radio display redrawn by then. A file that gave nothing
// (a directory, say, or one refused for want of permission) must not pass
// for an empty logbook: it gets the message a read error gets, and the
// table keeps the earlier load.
std::optional<LogbookLoad> LoadForListing(Program& p) {
  try {
    return LoadLogbook(p.state.logbook.LogbookTable);
  } catch (const Failure& failure) {
    HandleFileFailure(p, failure);
  }
  return std::nullopt;
}

}  // namespace

void ShowLogbook(Program& p) {
  p.state.error_handling = ErrorHandling::General;
  const std::optional<LogbookLoad> load = LoadForListing(p);
  if (!load) return;
  OpenListingScreen(p.io.screen, " LOGBOOK 200 Entries Max.");
  ListContacts(p, p.state.logbook.LogbookTable,
               ListingLook{.title = " LOGBOOK ",
                           .end_mark = " END OF LOG ",
                           .end_mark_col = 69,
                           .fullness_warning = true,
                           .last_page_note = BeyondNote(load->beyond)});
}

}  // namespace halverin
