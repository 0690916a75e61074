// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/pc_key_codes.h"

#include <array>
#include <string_view>

namespace halverin {
namespace {

struct Codes {
  int plain, shift, ctrl, alt;
};

// Indexed by PcKey. On the PC, Shift changes only the function keys.
constexpr std::array<Codes, 22> kCodes = {{
    {59, 84, 94, 104},  {60, 85, 95, 105},  {61, 86, 96, 106},    {62, 87, 97, 107},
    {63, 88, 98, 108},  {64, 89, 99, 109},  {65, 90, 100, 110},   {66, 91, 101, 111},
    {67, 92, 102, 112}, {68, 93, 103, 113}, {133, 135, 137, 139}, {134, 136, 138, 140},
    {71, 71, 119, 151}, {72, 72, 141, 152}, {73, 73, 132, 153},   {75, 75, 115, 155},
    {77, 77, 116, 157}, {79, 79, 117, 159}, {80, 80, 145, 160},   {81, 81, 118, 161},
    {82, 82, 146, 162}, {83, 83, 147, 163},
}};

}  // namespace

Modifiers ModifiersOf(int xterm_modifier) {
  // Less 1, the accepted numbers are the bit sums 1 to 15: 5 gives 4, Ctrl alone, and 10 gives 9,
  // Shift with Meta, which counts as Alt.
  if (xterm_modifier < 2 || xterm_modifier > 16) return {};
  const int bits = xterm_modifier - 1;
  return {(bits & 1) != 0, (bits & 2) != 0 || (bits & 8) != 0, (bits & 4) != 0};
}

int PcScanCode(PcKey key, Modifiers modifiers) {
  // The key's number is the row, with no range check, so the enum and table must keep the same
  // order: Up is 13, the row starting with 72.
  const Codes& codes = kCodes[static_cast<std::size_t>(key)];
  if (modifiers.alt) return codes.alt;
  if (modifiers.ctrl) return codes.ctrl;
  if (modifiers.shift) return codes.shift;
  return codes.plain;
}

std::optional<int> AltSignScanCode(char sign) {
  // '3' gives 122; '0' is looked up below because its code, 129, comes after that of '9'.
  if (sign >= '1' && sign <= '9') return 120 + (sign - '1');
  static constexpr std::string_view kSigns = "0-=;'`,./";
  static constexpr std::array<int, 9> kSignCodes = {129, 130, 131, 39, 40, 41, 51, 52, 53};
  // A sign's position picks its code, so both lists must stay in step: ';' at 3 gives 39.
  const std::size_t at = kSigns.find(sign);
  if (at == std::string_view::npos) return std::nullopt;
  return kSignCodes[at];
}

}  // namespace halverin
