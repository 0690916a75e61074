// SPDX-License-Identifier: GPL-3.0-or-later
// A memory file as the load sends it to the radio and as the CSV export
// writes it: the same channels, each one from its own line, whatever a
// hand-edited file holds.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "convert/csv_export.h"
#include "memory/memory_file.h"
#include "memory/memory_write_command.h"

namespace halverin {
namespace {

// The number must be from 0 to 99, as it fills two digits both in the channel and in the
// eleven-digit frequency: 7 gives "07" and "00014007000". Each channel thus has a frequency of its
// own, and a mix-up between lines shows.
std::string Channel(int number, const std::string& notes = "note") {
  const std::string two = (number < 10 ? "0" : "") + std::to_string(number);
  return "0, ," + two + ",000140" + two + "000,3,0,0,01, ," + notes + "\r\n";
}

// The upper bound is left out, so Channels(0, 5), Channel(5) and Channels(6, 23) join without a
// gap or a double.
std::string Channels(int from, int to) {
  std::string lines;
  for (int n = from; n < to; ++n) lines += Channel(n);
  return lines;
}

// The command for the line Channel writes: 7 gives "MW0 070001400700030001 ;", that is channel 07,
// frequency 00014007000, then 3, 0, 0 and 01. The notes are not in it, so a case may vary them and
// expect the same command.
std::string Command(int number) {
  const std::string two = (number < 10 ? "0" : "") + std::to_string(number);
  return "MW0 " + two + "000140" + two + "00030001 ;";
}

std::vector<std::string> Commands(int from, int to) {
  std::vector<std::string> commands;
  for (int n = from; n < to; ++n) commands.push_back(Command(n));
  return commands;
}

// The commands the load sends, in order.
std::vector<std::string> Sent(std::string_view data) {
  MemoryTable table;
  std::vector<std::string> sent;
  // The table is read inside the callback, so the slot must be filled by the time it is called. A
  // record that does not carry its command, or has no channel, sends nothing.
  LoadMemoryRecords(data, table, [&](int slot, const MemoryFileRecord& record) {
    if (CarriesItsCommand(record) && !table[slot].channel.empty())
      sent.push_back(MemoryWriteCommand(table[slot]));
  });
  return sent;
}

// The CSV export's Location column, one per row written.
std::vector<std::string> ExportedLocations(std::string_view data) {
  const std::string csv = ExportCsv(data, "hand.str").text;
  std::vector<std::string> locations;
  // Skips the heading row, then takes each row up to its first comma. A CR LF inside a quoted
  // field would pass for a row end, so no note in the cases holds one.
  for (std::size_t at = csv.find("\r\n") + 2; at < csv.size(); at = csv.find("\r\n", at) + 2)
    locations.push_back(csv.substr(at, csv.find(',', at) - at));
  return locations;
}

std::vector<std::string> LocationsOf(const std::vector<std::string>& commands) {
  std::vector<std::string> locations;
  for (const std::string& c : commands)
    locations.push_back(std::to_string(std::stoi(c.substr(4, 2))));
  return locations;
}

TEST(MemoryFileReaders, TheLoadAndTheCsvExportAgreeLineForLine) {
  const struct {
    std::string_view what;
    std::string data;
    std::vector<std::string> sent;
  } cases[] = {
      {"as the program writes it", Channels(0, 23), Commands(0, 23)},
      {"a note opened by a quote never closed",
       Channels(0, 5) + Channel(5, "\"DX, window") + Channels(6, 23), Commands(0, 23)},
      {"a note opened by a quote closed on a later line",
       Channels(0, 5) + Channel(5, "\"DX") + Channel(6, "window\"") + Channels(7, 23),
       Commands(0, 23)},
      {"empty lines, blanks and NULs between",
       Channels(0, 3) + "\r\n   \r\n" + std::string("\0\0\r\n", 4) + Channels(3, 6),
       Commands(0, 6)},
      {"CR CR LF line ends",
       "0, ,00,00014000000,3,0,0,01, ,a\r\r\n0, ,01,00014001000,3,0,0,01, ,b\r\r\n",
       Commands(0, 2)},
      {"a byte-order mark", "\xEF\xBB\xBF" + Channels(0, 3), Commands(0, 3)},
      {"a line cut short between whole ones",
       Channels(0, 2) + "0, ,02,000140\r\n" + Channels(3, 5),
       {Command(0), Command(1), Command(3), Command(4)}},
      {"commas in a note", Channels(0, 2) + Channel(2, "a, b, c") + Channels(3, 4), Commands(0, 4)},
      {"a trailing comma", Channels(0, 2) + "0, ,02,00014002000,3,0,0,01, ,note,", Commands(0, 3)},
      {"a 1Ah that more channels follow is a stray byte", Channels(0, 2) + "\x1A" + Channels(2, 4),
       Commands(0, 4)},
      {"a 1Ah that only filler follows ends the data",
       Channels(0, 2) + "\x1A\r\n \t\r\n" + std::string("\0\x1A", 2), Commands(0, 2)},
      {"lines of blanks, tabs and NULs between",
       Channels(0, 2) + "\t\r\n \t \r\n" + std::string("\t\0\r\n", 4) + Channels(2, 4),
       Commands(0, 4)},
      {"tabs around the fields", "\t0\t, ,\t00 ,00014000000,3,0,0,01, ,a\t\r\n" + Channels(1, 2),
       Commands(0, 2)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Sent(c.data), c.sent) << c.what;
    EXPECT_EQ(ExportedLocations(c.data), LocationsOf(c.sent)) << c.what;
  }
}

}  // namespace
}  // namespace halverin
