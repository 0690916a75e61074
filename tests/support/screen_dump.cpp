// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/screen_dump.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/cp437.h"

namespace halverin::test {
namespace {

// Turns a range of screen rows into text and fetches the stored text to hold it against. Each cell
// adds one glyph to its row's character line and one digit to each of the two colour lines, so the
// three lines stay aligned column by column. When the environment asks for an update, the stored
// file is written first and then read back.
char ColourDigit(int colour) {
  return static_cast<char>(colour < 10 ? '0' + colour : 'A' + (colour - 10));
}

// Row 5 gives "05 ch |", so the bars of one-digit and two-digit rows line up.
std::string RowLabel(int row, const char* layer) {
  std::string label = std::to_string(row);
  if (label.size() < 2) label = "0" + label;
  return label + " " + layer + " |";
}

std::filesystem::path GoldenPath(const std::string& name) {
  return std::filesystem::path(__FILE__).parent_path().parent_path() / "screens" / "golden" /
         (name + ".txt");
}

}  // namespace

std::string DumpScreen(const TextScreen& screen, int first_row, int last_row) {
  std::string out;
  for (int row = first_row; row <= last_row; ++row) {
    std::string ch = RowLabel(row, "ch"), fg = RowLabel(row, "fg"), bg = RowLabel(row, "bg");
    for (int col = 1; col <= kScreenCols; ++col) {
      const Cell& cell = screen.At(row, col);
      AppendUtf8(ch, Cp437ToUnicode(cell.ch));
      fg += ColourDigit(cell.fg);
      bg += ColourDigit(cell.bg);
    }
    out += ch + "|\n" + fg + "|\n" + bg + "|\n";
  }
  return out;
}

std::string Golden(const std::string& name, const std::string& dump) {
  const std::filesystem::path path = GoldenPath(name);
  // The temporary stream closes the file at the end of this statement, so the read below sees the
  // whole dump.
  if (std::getenv("HALVERIN_UPDATE_GOLDEN")) std::ofstream(path, std::ios::binary) << dump;
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  // A file that can't be opened gives an empty string.
  text << in.rdbuf();
  return text.str();
}

}  // namespace halverin::test
