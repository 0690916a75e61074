// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Keys as the program reads them: one character, or code 0 followed by the
// PC scan code for an extended key.
#include <optional>
#include <string>

namespace halverin {

using Key = std::string;

namespace scan {
constexpr int F1 = 59, F2 = 60, F3 = 61, F4 = 62, F5 = 63, F6 = 64, F7 = 65, F8 = 66, F9 = 67,
              F10 = 68;
constexpr int Home = 71, Up = 72, PgUp = 73, Left = 75, Right = 77, End = 79, Down = 80, PgDn = 81,
              Ins = 82, Del = 83;
constexpr int AltE = 18, AltT = 20, AltA = 30, AltS = 31, AltD = 32, AltV = 47;
}  // namespace scan

inline Key ExtendedKey(int scan_code) { return Key{'\0', static_cast<char>(scan_code)}; }

// The scan code of a two-character key, 0 for a one-character key.
inline int ScanCodeOf(const Key& key) {
  return key.size() == 2 ? static_cast<unsigned char>(key[1]) : 0;
}

class Keyboard {
 public:
  virtual ~Keyboard() = default;
  // Reads one key without waiting; nothing when no key has been typed.
  virtual std::optional<Key> ReadKey() = 0;
};

}  // namespace halverin
