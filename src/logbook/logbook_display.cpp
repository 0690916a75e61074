#include "logbook/logbook_display.h"

#include "frame/error_handling.h"
#include "logbook/contact_listing.h"
#include "logbook/logbook_file.h"
#include "platform/failure.h"

namespace halverin {
namespace {

// Whether there is a listing to show. A file error has been shown and the
// radio display redrawn by then; a last record cut short still leaves the
// records before it to list, but a file that gave nothing (refused, say, for
// want of permission) must not pass for an empty logbook.
bool LoadForListing(Program& p) {
  LogTable& table = p.state.logbook.LogbookTable;
  table = LogTable{};
  try {
    LoadLogbook(table);
    return true;
  } catch (const Failure& failure) {
    HandleFailure(p, failure);
    return failure.kind() == FailureKind::Other && !table[0].callSign.empty();
  }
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
