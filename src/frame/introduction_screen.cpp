#include "frame/introduction_screen.h"

#include <string>
#include <utility>
#include <vector>

namespace halverin {
namespace {

constexpr int kYellow = 14, kBlinkingWhite = 31, kBlinkingLightRed = 28;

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

void ShowIntroduction(Program& p) {
  TextScreen& s = p.io.screen;
  WriteAt(s, 5, 27, 11, " HALVERIN");
  WriteAt(s, 7, 26, 23, std::string(30, '\xC4'));
  WriteAt(s, 11, 3, 7, " This program is intended for entertainment purposes only. The user of ");
  WriteAt(s, 12, 3, 7, " this program assumes all risk for any consequential loss or damage.");
  WriteAt(s, 14, 3, 11, " The TS-450S can often take over one second to issue a reply to a command");
  WriteAt(s, 15, 3, 11, " so please be patient. This program can only be enjoyed to its fullest if");
  WriteAt(s, 16, 3, 11, " you read and understand both the TS-450S Instruction Manual and External");
  WriteAt(s, 17, 3, 11, " Control Instruction Manual. Have fun and 73.");
  WritePieces(s, 22, 3,
              {{kYellow, " Which Comport is your"},
               {kBlinkingWhite, " IF-232C "},
               {kYellow, "connected to ?  "},
               {kYellow, "Comport ("},
               {kBlinkingWhite, "1"},
               {kYellow, ")  "},
               {kYellow, " Comport ("},
               {kBlinkingLightRed, "2"},
               {kYellow, ") "}});
  WritePieces(s, 23, 50,
              {{kYellow, "Comport ("},
               {kBlinkingWhite, "3"},
               {kYellow, ")   Comport ("},
               {kBlinkingLightRed, "4"},
               {kYellow, ")"}});
}

}  // namespace halverin
