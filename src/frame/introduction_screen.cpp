// SPDX-License-Identifier: GPL-3.0-or-later
#include "frame/introduction_screen.h"
#include "screens/screen_writes.h"

#include <string>
#include <utility>
#include <vector>

namespace halverin {
namespace {

// Draws the start screen with its notes and the port question, and reads no key itself. Both
// helpers end in one cursor placement followed by coloured pieces printed one behind the other, so
// a piece's column depends on the lengths of those before it.
void WritePieces(TextScreen& s, int row, int col,
                 const std::vector<std::pair<int, std::string>>& pieces) {
  s.Locate(row, col);
  for (const auto& [fg, text] : pieces) {
    s.Color(fg, 0);
    s.Print(text);
  }
}

void WriteAt(TextScreen& s, int row, int col, int fg, const std::string& text) {
  WritePieces(s, row, col, {{fg, text}});
}

}  // namespace

void ShowIntroduction(TextScreen& s) {
  WriteAt(s, 5, 27, 11, " HALVERIN");
  // Parentheses give 30 copies of the character; braces would make a string of two characters.
  WriteAt(s, 7, 26, 23, std::string(30, '\xC4'));
  WriteAt(s, 11, 3, 7, " This program is intended for entertainment purposes only. The user of ");
  WriteAt(s, 12, 3, 7, " this program assumes all risk for any consequential loss or damage.");
  WriteAt(s, 14, 3, 11,
          " The TS-450S can often take over one second to issue a reply to a command");
  WriteAt(s, 15, 3, 11,
          " so please be patient. This program can only be enjoyed to its fullest if");
  WriteAt(s, 16, 3, 11,
          " you read and understand both the TS-450S Instruction Manual and External");
  WriteAt(s, 17, 3, 11, " Control Instruction Manual. Have fun and 73.");
  WritePieces(s, 22, 3,
              {{color::Yellow, " Which Comport is your"},
               {color::White + color::Blink, " IF-232C "},
               {color::Yellow, "connected to ?  "},
               {color::Yellow, "Comport ("},
               {color::White + color::Blink, "1"},
               {color::Yellow, ")  "},
               {color::Yellow, " Comport ("},
               {color::LightRed + color::Blink, "2"},
               {color::Yellow, ") "}});
  // Column 50 lines this row up with the one above: its first three pieces take 22, 9 and 16
  // columns from column 3, so its first "Comport (" starts at 50 as well. Changing the wording of
  // the question shifts that row only, and this column must follow.
  WritePieces(s, 23, 50,
              {{color::Yellow, "Comport ("},
               {color::White + color::Blink, "3"},
               {color::Yellow, ")   Comport ("},
               {color::LightRed + color::Blink, "4"},
               {color::Yellow, ")"}});
}

}  // namespace halverin
