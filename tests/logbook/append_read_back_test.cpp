// SPDX-License-Identifier: GPL-3.0-or-later
// Whatever a hand-edited logbook ends with, contacts appended to it read
// back as written, and what the file held reads as before.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "logbook/logbook_file.h"
#include "support/scratch_dir.h"

namespace halverin {
namespace {

using namespace std::string_literals;
using test::ScratchDir;

// Writes a logbook with a given ending, appends two contacts with AppendSession and checks the
// result. The first test loads the file before and after, and compares records: the old ones must
// be unchanged and the new ones must be the last two. The second compares the file's exact bytes,
// for endings where little or nothing besides the new lines may be added. Each case has its own
// scratch directory, so no file carries over to the next.
const std::string kLine = "OLD,14.195.00,USB,01-15-1995,14:30:05,599,ok";

struct Loaded {
  LogTable table;
  int records = 0;
};

// Used for the state before appending. The load afterwards is written out in the test, because
// there an exception has to be reported with the name of the case.
Loaded Load(const ScratchDir& dir) {
  Loaded loaded;
  loaded.records = LoadLogbook(loaded.table, dir.path()).listed;
  return loaded;
}

// The frequencies start with blanks and the second note is empty, so reading back covers both
// trimming and a record whose last field holds nothing.
LogTable TwoNewContacts() {
  LogTable session;
  session[0] = LogRecord{"N0CALL", " 14.195.00", "USB", "01-15-1995", "14:30:05", "59", "first"};
  session[1] = LogRecord{"DL1ABC", "  7.050.00", "CW", "01-15-1995", "14:31:00", "579", ""};
  return session;
}

// As the reading rules give them back: without blanks at the field ends.
const LogRecord kFirstBack{"N0CALL", "14.195.00", "USB", "01-15-1995", "14:30:05", "59", "first"};
const LogRecord kSecondBack{"DL1ABC", "7.050.00", "CW", "01-15-1995", "14:31:00", "579", ""};

struct Ending {
  std::string_view what;
  // Endings that contain a NUL use the s suffix, since a plain literal would be cut at it: "\0"s
  // is one byte, "\0" would be none.
  std::string bytes;
};

// Built from kLine, which therefore has to stay defined above it in this file. Taking 2 off its
// size removes the final "ok" so that a quoted form can replace it. The 1Ah cases turn on distance
// from the end, counting the byte itself: with 127 bytes after it, it is the 128th from the end,
// with 128 after it the 129th.
const Ending kEndings[] = {
    {"nothing", ""},
    {"a single NUL", "\0"s},
    {"CR LF then NULs", kLine + "\r\n\0\0"s},
    {"NULs inside the last line end", kLine + "\r\0\n"s},
    {"a comma and no line end", kLine + ","},
    {"a comma and blanks", kLine + ",  "},
    {"no line end", kLine},
    {"blanks and no line end", kLine + "   "},
    {"LF only", kLine + "\n"},
    {"CR only", kLine + "\r"},
    {"LF CR", kLine + "\n\r"},
    {"an empty line", kLine + "\r\n\r\n"},
    {"an empty Unix line", kLine + "\n\n"},
    {"blanks on a line of their own", kLine + "\r\n   "},
    {"1Ah after the line end", kLine + "\r\n\x1A"},
    {"1Ah and old bytes after it", kLine + "\r\n\x1A" + "junk\r\n\x1A"},
    {"1Ah with no line end before it", kLine + "\x1A" + std::string(100, 'x')},
    {"1Ah after a comma", kLine + ",\x1A"},
    {"1Ah 128 bytes from the end", kLine + "\x1A" + std::string(127, 'x')},
    // Further from the end a 1Ah is a stray byte inside the data.
    {"1Ah 129 bytes from the end", kLine + "\x1A" + std::string(128, 'x')},
    {"1Ah further from the end", kLine + "\r\n\x1A" + std::string(300, 'x')},
    {"1Ah inside the last line, far from the end", kLine + "\x1A" + std::string(300, 'x')},
    {"early 1Ah, lines after it, 1Ah at the end",
     kLine + "\r\n\x1A" + kLine + "\r\n" + std::string(200, 'y') + "\r\n\x1A"},
    {"CR CR LF line ends", kLine + "\r\r\n" + kLine + "\r\r\n"},
    {"a byte-order mark", "\xEF\xBB\xBF" + kLine + "\r\n"},
    {"a byte-order mark alone", "\xEF\xBB\xBF"},
    {"a closing quote", kLine.substr(0, kLine.size() - 2) + "\"ok\""},
    {"a closing quote and blanks", kLine.substr(0, kLine.size() - 2) + "\"ok\"  "},
    {"a quote never closed", kLine.substr(0, kLine.size() - 2) + "\"ok"},
    {"a quote never closed over a line end", kLine.substr(0, kLine.size() - 2) + "\"o\r\nk"},
    {"a lone quote", "\""},
    {"three fields", "A,B,C"},
    {"three fields and a line end", "A,B,C\r\n"},
    {"three fields and a comma", "A,B,C,"},
    {"a quote never closed in the second field", "A,\"B"},
    {"a comma alone", ","},
    {"blanks alone", "   "},
    {"seven empty fields", ",,,,,,"},
    {"a line end alone", "\n"},
};

TEST(AppendSession, AppendedContactsReadBackAsWrittenWhateverTheFileEndsWith) {
  // Each ending is tried as the whole file and again behind a complete record, which must come
  // through unharmed too.
  for (const std::string& body : {""s, kLine + "\r\n"}) {
    for (const Ending& ending : kEndings) {
      const std::string what =
          std::string(body.empty() ? "" : "after a record, ") + std::string(ending.what);
      ScratchDir dir;
      dir.Write("logbook.lgb", body + ending.bytes);
      // Has to be loaded before the append, as it is the measure for what the old bytes mean to
      // the reader.
      const Loaded before = Load(dir);
      AppendSession(TwoNewContacts(), 0, 2, dir.path());
      LogTable after;
      int records = 0;
      // Loading throws when a record is cut short, so an unfinished last record that was not
      // completed before the new lines stops here.
      ASSERT_NO_THROW(records = LoadLogbook(after, dir.path()).listed) << what << ": cut short";
      // Fatal, because the lines below index with records - 2, which would be negative for a
      // smaller count.
      ASSERT_GE(records, 2) << what;
      EXPECT_EQ(after[records - 2], kFirstBack) << what;
      EXPECT_EQ(after[records - 1], kSecondBack) << what;
      const int old_records = records - 2;
      // Were a new contact read as the rest of an unfinished old record, the count would no longer
      // match, even if the fields happened to look right.
      EXPECT_EQ(old_records, before.records) << what;
      for (int slot = 0; slot < old_records; ++slot)
        EXPECT_EQ(after[slot], before.table[slot]) << what << ", slot " << slot;
    }
  }
}

// A logbook the program wrote gets the new lines and nothing else, and so
// does one that lacks only its last line end (it gets the line end first).
TEST(AppendSession, WholeRecordsGetTheLinesAloneAnUnendedLastLineItsLineEnd) {
  // Taken from LogbookLine, so this test pins what surrounds the new lines and not the format of
  // the lines themselves.
  const std::string lines = LogbookLine(TwoNewContacts()[0]) + LogbookLine(TwoNewContacts()[1]);
  // A final LF is left as it is and not turned into CR LF, while a 1Ah after the last line end is
  // replaced by the first new line. An empty file gets no line end in front.
  const struct {
    std::string before, after;
  } cases[] = {
      {kLine + "\r\n", kLine + "\r\n" + lines},
      {kLine + "\n", kLine + "\n" + lines},
      {kLine, kLine + "\r\n" + lines},
      {kLine + "\r\n\x1A", kLine + "\r\n" + lines},
      {"", lines},
  };
  for (const auto& c : cases) {
    ScratchDir dir;
    dir.Write("logbook.lgb", c.before);
    AppendSession(TwoNewContacts(), 0, 2, dir.path());
    // Compares bytes because a stray blank line or a leftover 1Ah could go unseen in a comparison
    // of records.
    EXPECT_EQ(dir.Read("logbook.lgb"), c.after) << c.before;
  }
}

}  // namespace
}  // namespace halverin
