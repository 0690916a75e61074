// SPDX-License-Identifier: GPL-3.0-or-later
// Every reader of the logbook sees the same records: the listing on the
// screen (Alt-D), the ADIF export and the append, which must add what both
// then show, whatever a hand-edited or DOS-made file holds; the listing and
// the export leave the file's bytes as they were, the append adds its line
// and takes nothing away.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "convert/adif_export.h"
#include "convert/local_time.h"
#include "logbook/logbook_display.h"
#include "logbook/logbook_file.h"
#include "logbook/logbook_test_support.h"
#include "support/scratch_dir.h"

namespace halverin {
namespace {

using namespace std::string_literals;
using test::InScratchDir;
using test::ScratchDir;

// Builds one logbook line of seven fields. The blank after the first comma belongs to the
// frequency field, as in kNew, because Line("NEW1") also stands for the exact bytes the append
// must add. The notes come last, so a case may put commas or quotes in them.
std::string Line(const std::string& call, const std::string& notes = "ok") {
  return call + ", 14.195.00,USB,01-15-1995,14:30:05,59," + notes + "\r\n";
}

// The number after the prefix is not padded, so a line grows by a byte at 10, 100 and so on; the
// sizes worked out from these lines depend on that.
std::string Lines(const std::string& prefix, int count) {
  std::string lines;
  for (int i = 0; i < count; ++i) lines += Line(prefix + std::to_string(i));
  return lines;
}

// Numbers the calls as Lines does, so Calls(p, n) is what a reader must find in Lines(p, n).
std::vector<std::string> Calls(const std::string& prefix, int count) {
  std::vector<std::string> calls;
  for (int i = 0; i < count; ++i) calls.push_back(prefix + std::to_string(i));
  return calls;
}

// Takes the first vector by value, so the caller's own list stays as it was. The order counts,
// since the results are compared element by element.
template <typename T>
std::vector<T> Joined(std::vector<T> a, const std::vector<T>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// A contact as the listing shows it and as the export writes it.
struct Shown {
  // Equality covers just these two fields; the frequency, mode, date and time of a contact are not
  // compared.
  std::string call, notes;
  bool operator==(const Shown&) const = default;
};
// GoogleTest finds this through the argument's namespace and uses it to print the contacts that
// differ.
void PrintTo(const Shown& s, std::ostream* os) { *os << s.call << " / " << s.notes; }

// What Alt-D shows, page by page with C at every break: the contacts, and
// the note under the last page.
struct ListedFile {
  std::vector<Shown> shown;
  std::string note;
};

ListedFile Listed(std::size_t contacts) {
  test::Direct d;
  ListedFile listed;
  const auto look = [&d, &listed] {
    for (int row = 4; row <= 20; row += 2) {
      if (test::Trimmed(d.s.Text(row, 1, 6)).empty()) continue;
      listed.shown.push_back(
          {test::Trimmed(d.s.Text(row, 70, 11)), test::Trimmed(d.s.Text(row + 1, 8, 73))});
    }
    listed.note = test::Trimmed(d.s.Text(22, 1, 80));
  };
  for (std::size_t page = 0; page < std::min<std::size_t>(contacts, 200) / 9; ++page) {
    d.s.Then(look);
    d.s.Press("C");
  }
  d.s.Then(look);
  d.s.Press(" ");
  ShowLogbook(d.p);
  EXPECT_TRUE(d.s.wait.script.empty()) << "the listing ended early";
  return listed;
}

// The text of an ADIF field in one exported record; empty when it has none.
std::string AdifValue(std::string_view record, const std::string& name) {
  // The "<" and ":" around the name keep a longer tag that merely contains it from matching. For
  // "<CALL:4>OLD0", tag is 0, colon 5 and close 7; the length is then 4 and the value starts at 8.
  const std::size_t tag = record.find("<" + name + ":");
  // A missing field and one of length zero both come back empty, which is what a contact without
  // notes expects.
  if (tag == std::string_view::npos) return "";
  const std::size_t colon = tag + name.size() + 1, close = record.find('>', colon);
  // The value is taken by its stated length, so a "<" or a comma in a note does not end it. stoul
  // throws when there are no digits, and the test reports that under the case's name.
  const std::size_t length = std::stoul(std::string(record.substr(colon + 1, close - colon - 1)));
  return std::string(record.substr(close + 1, length));
}

struct ExportedFile {
  std::vector<Shown> shown;
  std::vector<std::string> messages;
};

ExportedFile Exported(const std::string& file) {
  const ZoneInForce utc(std::string("UTC"));
  const AdifExport adif = ExportAdif(file, {"logbook.lgb", ""}, 0);
  ExportedFile out{{}, adif.report.messages};
  const std::string_view text = adif.text;
  for (std::size_t at = text.find("<EOH>\n") + 6; at < text.size();) {
    const std::size_t end = text.find(" <EOR>\n", at);
    const std::string_view record = text.substr(at, end - at);
    out.shown.push_back({AdifValue(record, "CALL"), AdifValue(record, "COMMENT")});
    at = end + 7;
  }
  return out;
}

// "ok" is the default note of Line, so this turns Calls into the contacts that Lines writes.
std::vector<Shown> AsShown(const std::vector<std::string>& calls) {
  std::vector<Shown> shown;
  for (const std::string& call : calls) shown.push_back({call, "ok"});
  return shown;
}

// Joined by commas, these fields give Line("NEW1") without its line end. A change to one needs the
// same change to the other.
const LogRecord kNew{"NEW1", " 14.195.00", "USB", "01-15-1995", "14:30:05", "59", "ok"};

struct FileCase {
  std::string_view what;
  std::string before;
  std::vector<Shown> contacts;  // listed and exported, in order
  std::string after;            // the file after one contact is appended
  // Messages that must be among those of the export before the append; others may be there too.
  // Left out, nothing is checked.
  std::vector<std::string> export_notes = {};
};

const std::string kTwo = Line("OLD0") + Line("OLD1");
// These fifteen lines take 725 bytes (ten of 48, five of 49), so a 1Ah byte in front of them lies
// well outside the last 128 bytes. It is expected to be skipped as a stray byte, not taken as the
// end of the data.
const std::string kFifteen = Lines("LATE", 15);
// 1.3 MB, its last MiB starting in the middle of a line, well after the call
// sign: a reader that counted fields from there would be out of step.
std::string BigLogbook() {
  const std::string lines = Lines("BIG", 26000);
  // Each turn lengthens the last note by one byte, which moves the cut one byte right while the
  // lines around it stay put. The cut begins at offset 18 of the line for BIG5349, whose third
  // comma is at offset 22, so the loop returns with five p's and the cut at offset 23.
  for (std::size_t pad = 0;; ++pad) {
    const std::string file = lines + Line("PAD", std::string(pad, 'p'));
    // This cannot wrap round: the 26000 lines alone are 1,314,890 bytes, more than the 1,048,576
    // subtracted.
    const std::size_t cut = file.size() - (std::size_t{1} << 20);
    const std::size_t line_start = file.rfind('\n', cut) + 1;
    const std::size_t third_comma =
        file.find(',', file.find(',', file.find(',', line_start) + 1) + 1);
    if (cut > third_comma && file[cut - 1] != '\n') return file;
  }
}
// Built at the first call and kept, since the size check and the cases both use the same text.
const std::string& Big() {
  static const std::string big = BigLogbook();
  return big;
}

const std::string kStray = "a 1Ah (DOS end-of-file) byte before more data; skipped";

std::vector<FileCase> Cases() {
  const std::string& kBig = Big();
  const std::vector<Shown> two = AsShown(Calls("OLD", 2));
  const std::string kFive = Lines("OLD", 5);
  const std::string kNoCall =
      Line("OLD00") + Line("OLD01") + ",,,,,,\r\n" + Line("AFT00") + Line("AFT01");
  const std::string k250 = Lines("C", 250);
  return {
      {"as the program writes it", kTwo, two, kTwo + Line("NEW1")},
      {"a DOS logbook ended with 1Ah and extended later",
       kTwo + "\x1A" + kFifteen,
       AsShown(Joined(Calls("OLD", 2), Calls("LATE", 15))),
       kTwo + "\x1A" + kFifteen + Line("NEW1"),
       {"logbook.lgb:3: " + kStray}},
      {"five contacts, 1Ah and one more, the 1Ah near the end",
       kFive + "\x1A" + Line("AFT0"),
       AsShown(Joined(Calls("OLD", 5), Calls("AFT", 1))),
       kFive + "\x1A" + Line("AFT0") + Line("NEW1"),
       {"logbook.lgb:6: " + kStray}},
      {"five contacts, 1Ah and two more",
       kFive + "\x1A" + Lines("AFT", 2),
       AsShown(Joined(Calls("OLD", 5), Calls("AFT", 2))),
       kFive + "\x1A" + Lines("AFT", 2) + Line("NEW1"),
       {"logbook.lgb:6: " + kStray}},
      {"a 1Ah with a contact after it and a 1Ah at the end",
       kTwo + "\x1A" + "OLD9,,,,,,\r\n\x1A",
       {{"OLD0", "ok"}, {"OLD1", "ok"}, {"OLD9", ""}},
       kTwo + "\x1A" + "OLD9,,,,,,\r\n" + Line("NEW1"),
       {"logbook.lgb:3: " + kStray}},
      {"a 1Ah with filler after it near the end", kTwo + "\x1A\r\n \t\0\x1A\r\n"s, two,
       kTwo + Line("NEW1") + "\x1A\r\n \t\0\x1A\r\n"s},
      {"a final 1Ah", kTwo + "\x1A", two, kTwo + Line("NEW1")},
      {"a line with no call sign, as a spreadsheet leaves it",
       kNoCall,
       AsShown({"OLD00", "OLD01", "AFT00", "AFT01"}),
       kNoCall + Line("NEW1"),
       {"logbook.lgb:3: ", "no call sign; not exported"}},
      {"a call sign of blanks and tabs",
       Line("OLD0") + Line(" \t ") + Line("OLD1"),
       two,
       Line("OLD0") + Line(" \t ") + Line("OLD1") + Line("NEW1"),
       {"logbook.lgb:2: no call sign; not exported"}},
      {"a line of blanks and tabs between", Line("OLD0") + " \t \r\n\t\r\n" + Line("OLD1"), two,
       Line("OLD0") + " \t \r\n\t\r\n" + Line("OLD1") + Line("NEW1")},
      {"tabs around the fields",
       "\tOLD0\t,\t14.195.00 ,USB,01-15-1995,14:30:05,59,\tok\t\r\n" + Line("OLD1"), two,
       "\tOLD0\t,\t14.195.00 ,USB,01-15-1995,14:30:05,59,\tok\t\r\n" + Line("OLD1") + Line("NEW1")},
      {"250 contacts", k250, AsShown(Calls("C", 250)), k250 + Line("NEW1")},
      {"an empty line at the end", kTwo + "\r\n", two, kTwo + "\r\n" + Line("NEW1")},
      {"a line of blanks at the end", kTwo + "    ", two, kTwo + "    \r\n" + Line("NEW1")},
      {"blank and NUL lines between", Line("OLD0") + "\r\n  \r\n\0\0\r\n"s + Line("OLD1"), two,
       Line("OLD0") + "\r\n  \r\n\0\0\r\n"s + Line("OLD1") + Line("NEW1")},
      {"CR CR LF line ends",
       "OLD0, 14.195.00,USB,01-15-1995,14:30:05,59,ok\r\r\n"
       "OLD1, 14.195.00,USB,01-15-1995,14:30:05,59,ok\r\r\n",
       two,
       "OLD0, 14.195.00,USB,01-15-1995,14:30:05,59,ok\r\r\n"
       "OLD1, 14.195.00,USB,01-15-1995,14:30:05,59,ok\r\r\n" +
           Line("NEW1")},
      {"LF and CR line ends", "OLD0,,,,,,ok\nOLD1,,,,,,ok\r", two,
       "OLD0,,,,,,ok\nOLD1,,,,,,ok\r" + Line("NEW1")},
      {"a trailing comma and no line end",
       Line("OLD0") + "OLD1, 14.195.00,USB,01-15-1995,14:30:05,59,",
       {{"OLD0", "ok"}, {"OLD1", ""}},
       Line("OLD0") + "OLD1, 14.195.00,USB,01-15-1995,14:30:05,59,\r\n" + Line("NEW1")},
      {"a comma after the notes and no line end",
       Line("OLD0") + "OLD1, 14.195.00,USB,01-15-1995,14:30:05,59,ok,",
       {{"OLD0", "ok"}, {"OLD1", "ok,"}},
       Line("OLD0") + "OLD1, 14.195.00,USB,01-15-1995,14:30:05,59,ok,\r\n" + Line("NEW1")},
      {"a note with a leading quote",
       Line("OLD0", "\"QSL via bureau") + Line("OLD1"),
       {{"OLD0", "\"QSL via bureau"}, {"OLD1", "ok"}},
       Line("OLD0", "\"QSL via bureau") + Line("OLD1") + Line("NEW1")},
      {"a note with commas",
       Line("OLD0", "one, two") + Line("OLD1"),
       {{"OLD0", "one, two"}, {"OLD1", "ok"}},
       Line("OLD0", "one, two") + Line("OLD1") + Line("NEW1")},
      {"a line cut short",
       "OLD0, 14.195.00,USB\r\n" + Line("OLD1"),
       {{"OLD0", ""}, {"OLD1", "ok"}},
       "OLD0, 14.195.00,USB\r\n" + Line("OLD1") + Line("NEW1")},
      {"a byte-order mark", "\xEF\xBB\xBF" + kTwo, two, "\xEF\xBB\xBF" + kTwo + Line("NEW1")},
      {"a 1.3 MB logbook", kBig,
       Joined(AsShown(Calls("BIG", 26000)),
              {{"PAD", std::string(kBig.size() - kBig.rfind(",59,") - 6, 'p')}}),
       kBig + Line("NEW1")},
      {"nothing", "", {}, Line("NEW1")},
  };
}

// The listing holds 200 contacts at most and says how many more the file
// holds; the export has them all.
void ExpectListed(const std::vector<Shown>& contacts, const std::string& what) {
  const std::size_t count = contacts.size();
  const ListedFile listed = Listed(count);
  EXPECT_EQ(listed.shown, std::vector<Shown>(contacts.begin(),
                                             contacts.begin() + std::min<std::size_t>(count, 200)))
      << what;
  const std::string note = count <= 200 ? ""
                                        : "THE FILE HOLDS " + std::to_string(count - 200) +
                                              (count == 201 ? " MORE CONTACT" : " MORE CONTACTS") +
                                              ": halverin --export-adif HAS THEM ALL";
  EXPECT_EQ(listed.note, note) << what;
}

void ExpectAgreement(const FileCase& c) {
  InScratchDir cwd;
  cwd.dir.Write("logbook.lgb", c.before);
  ExpectListed(c.contacts, std::string(c.what));
  const ExportedFile before = Exported(cwd.dir.Read("logbook.lgb"));
  EXPECT_EQ(before.shown, c.contacts) << c.what;
  for (const std::string& note : c.export_notes) {
    EXPECT_TRUE(
        std::any_of(before.messages.begin(), before.messages.end(),
                    [&note](const std::string& m) { return m.find(note) != std::string::npos; }))
        << c.what << ": no note " << note << " in " << testing::PrintToString(before.messages);
  }
  EXPECT_TRUE(cwd.dir.Read("logbook.lgb") == c.before) << c.what << ": the file was changed";

  LogTable session;
  session[0] = kNew;
  AppendSession(session, 0, 1);
  const std::string after = cwd.dir.Read("logbook.lgb");
  EXPECT_EQ(after.size(), c.after.size()) << c.what;
  if (after.size() < 4096) {
    EXPECT_EQ(after, c.after) << c.what;
  } else {
    EXPECT_TRUE(after == c.after) << c.what << ": ends with " << after.substr(after.size() - 200);
  }

  std::vector<Shown> with_new = c.contacts;
  with_new.push_back({"NEW1", "ok"});
  EXPECT_EQ(Exported(after).shown, with_new) << c.what << ": the appended contact not exported";
  ExpectListed(with_new, std::string(c.what) + ", after the append");
}

TEST(LogbookReaders, TheListingTheExportAndTheAppendAgree) {
  // Makes sure the large case really is longer than one MiB, without which its cut would mean
  // nothing.
  ASSERT_GT(Big().size(), std::size_t{1'300'000});
  for (const FileCase& c : Cases()) {
    // An exception, such as one from a malformed length in AdifValue, fails its own case and lets
    // the others run.
    try {
      ExpectAgreement(c);
    } catch (const std::exception& error) {
      ADD_FAILURE() << c.what << ": " << error.what();
    }
  }
}

}  // namespace
}  // namespace halverin
