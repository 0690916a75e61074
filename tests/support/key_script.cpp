// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/key_script.h"

#include <array>

namespace halverin::test {
namespace {

// Builds key sequences for tests, feeds them to a Scenario and turns keys and radio traffic back
// into readable text. CommandsFor is the whole path: StartWith queues the keys and arranges the
// radio's first words, the scenario runs, and CommandsSent lists the writes with the poll cut off.
// KeysText and BytesText give the printed form; KeyName looks a key up in the two tables of Named
// entries and falls back to its number.
struct Named {
  int code;
  const char* name;
};

// Codes are the second byte of an extended key. The order is free because lookup goes through the
// entries one by one, and the array's size follows from the list.
constexpr std::array kExtendedNames{
    Named{scan::F1, "F1"},      Named{scan::F2, "F2"},      Named{scan::F3, "F3"},
    Named{scan::F4, "F4"},      Named{scan::F5, "F5"},      Named{scan::F6, "F6"},
    Named{scan::F7, "F7"},      Named{scan::F8, "F8"},      Named{scan::F9, "F9"},
    Named{scan::F10, "F10"},    Named{scan::Home, "Home"},  Named{scan::Up, "Up"},
    Named{scan::PgUp, "PgUp"},  Named{scan::Left, "Left"},  Named{scan::Right, "Right"},
    Named{scan::End, "End"},    Named{scan::Down, "Down"},  Named{scan::PgDn, "PgDn"},
    Named{scan::Ins, "Ins"},    Named{scan::Del, "Del"},    Named{scan::AltE, "Alt-E"},
    Named{scan::AltT, "Alt-T"}, Named{scan::AltA, "Alt-A"}, Named{scan::AltS, "Alt-S"},
    Named{scan::AltD, "Alt-D"}, Named{scan::AltV, "Alt-V"},
};

// Space is listed because Printable leaves it out: a blank is shown by name, not inside quotes.
constexpr std::array kControlNames{
    Named{'\0', "NUL"},   Named{'\b', "Backspace"}, Named{'\t', "Tab"},
    Named{'\r', "Enter"}, Named{'\x1b', "Esc"},     Named{' ', "Space"},
};

// Returns null for a code not in the table; callers then print the number.
template <std::size_t N>
const char* NameOf(const std::array<Named, N>& names, int code) {
  for (const Named& n : names)
    if (n.code == code) return n.name;
  return nullptr;
}

bool Printable(unsigned char c) { return c > ' ' && c < 127; }

// Two bytes starting with 0 are an extended key, one byte is a control key, and anything else is
// shown byte by byte. An unlisted extended code 100 gives "Ext-100", an unlisted single byte 1
// gives "Code-1".
std::string KeyName(const Key& key) {
  if (key.size() == 2 && key[0] == '\0') {
    const int code = static_cast<unsigned char>(key[1]);
    const char* name = NameOf(kExtendedNames, code);
    return name ? name : "Ext-" + std::to_string(code);
  }
  if (key.size() != 1) return "<" + BytesText(key) + ">";
  const char* name = NameOf(kControlNames, key[0]);
  return name ? name : "Code-" + std::to_string(static_cast<unsigned char>(key[0]));
}

}  // namespace

// The codes for F1 to F10 run from 59 to 68, so the formula holds for 1 to 10.
Key Fn(int number) { return ExtendedKey(58 + number); }

Keys Chars(std::string_view text) {
  Keys keys;
  for (char c : text) keys.push_back(Key(1, c));
  return keys;
}

Keys operator+(Keys a, const Keys& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Replaces what was in the buffer; these keys are there before the program's first wait.
void PutInBuffer(Scenario& s, const Keys& keys) {
  s.keyboard.typed.assign(keys.begin(), keys.end());
}

void StartWith(Scenario& s, std::string_view radio_first, const Keys& keys) {
  s.Type("1");
  if (!radio_first.empty()) {
    // In answer to the start-up's poll, so the radio is not taken for silent.
    auto earlier = s.port.far_end;
    // Wraps the existing far end, which still answers every write. The first write that ends with
    // the poll gets the extra text ahead of its normal answer; the flag kept in the lambda stops
    // it from being sent again.
    s.port.far_end = [first = std::string(radio_first), earlier,
                      answered = false](std::string_view bytes) mutable {
      std::string answer = earlier ? earlier(bytes) : std::string();
      if (!answered && bytes.ends_with(kPollSent)) {
        answered = true;
        answer = first + answer;
      }
      return answer;
    };
  }
  for (const Key& key : keys) s.Press(key);
}

std::vector<std::string> CommandsSent(const Scenario& s) {
  const std::vector<std::string> writes = s.WritesAfterStartUp();
  std::vector<std::string> commands;
  // Starts at 1, leaving out the first write after start-up.
  for (std::size_t i = 1; i < writes.size(); ++i) {
    const std::string& w = writes[i];
    // A write that is nothing but the poll becomes an empty string, and one that does not end with
    // it is marked, so a missing poll shows up in comparisons.
    const bool polled = w.size() >= kPollSent.size() &&
                        w.compare(w.size() - kPollSent.size(), kPollSent.size(), kPollSent) == 0;
    commands.push_back(polled ? w.substr(0, w.size() - kPollSent.size()) : "<no poll> " + w);
  }
  return commands;
}

// What CommandsSent yields for a command written by itself and followed by a bare poll.
std::vector<std::string> AheadOfThePollOut(const std::string& command) {
  return {"<no poll> " + command, ""};
}

std::vector<std::string> CommandsFor(std::string_view radio_first, const Keys& keys) {
  Scenario s;
  StartWith(s, radio_first, keys);
  s.Run();
  return CommandsSent(s);
}

std::string KeysText(const Keys& keys) {
  std::string text;
  bool quoted = false;  // printable keys run together in quotes, like typing
  // Quotes open and close where typing meets named keys: a, b, Enter, c gives "ab" Enter "c".
  for (const Key& key : keys) {
    const bool character = key.size() == 1 && Printable(static_cast<unsigned char>(key[0]));
    if (quoted && !character) text += '"';
    if (!text.empty() && !(quoted && character)) text += ' ';
    if (character && !quoted) text += '"';
    text += character ? key : KeyName(key);
    quoted = character;
  }
  if (quoted) text += '"';
  return text;
}

// An extended key's scan code follows its code 0 as a number.
std::string BytesText(std::string_view bytes) {
  std::string text;
  bool after_nul = false;
  for (char c : bytes) {
    const auto u = static_cast<unsigned char>(c);
    if (u >= ' ' && u < 127 && !after_nul) {
      text += c;
    } else if (c == '\0') {
      text += "<NUL>";
    } else if (c == '\r' && !after_nul) {
      text += "<CR>";
    } else if (c == '\x1b' && !after_nul) {
      text += "<ESC>";
    } else {
      text += "<" + std::to_string(u) + ">";
    }
    // A zero that follows a zero is itself the scan code, so it does not mark the next byte: 0, 0,
    // a gives <NUL><NUL>a, while 0, 13 gives <NUL><13> and not <CR>.
    after_nul = c == '\0' && !after_nul;
  }
  return text;
}

}  // namespace halverin::test
