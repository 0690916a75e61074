// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/key_decoder.h"

#include <algorithm>
#include <array>

#include "platform/cp437.h"
#include "platform/pc_key_codes.h"

namespace halverin {
namespace {

constexpr char kEsc = 0x1B;

constexpr char kBel = 0x07;
constexpr std::size_t kMaxSequence = KeyDecoder::kMaxSequence;

// The outcome of reading one key from the front of the bytes.
struct Step {
  std::size_t consumed = 0;           // 0: the bytes so far are an unfinished key
  std::optional<Key> key;             // nothing: the bytes were dropped
  Dropping then = Dropping::Nothing;  // the bytes after them belong to the dropped ones
};

Step Take(std::size_t n, std::optional<Key> key = std::nullopt) { return {n, std::move(key)}; }
Step Extended(std::size_t n, int scan_code) { return {n, ExtendedKey(scan_code)}; }
// A sequence of n bytes ending in its final byte: too long to be a key
// whole, since byte by byte it would have been dropped on the way.
Step Sequence(std::size_t n, std::optional<Key> key) {
  return Take(n, n <= kMaxSequence ? std::move(key) : std::nullopt);
}
Step Unfinished() { return {}; }
// Held bytes are capped, so noise neither grows the buffer nor makes every
// read scan it all again.
Step UnfinishedUnlessOverlong(std::size_t scanned, Dropping rest) {
  if (scanned < kMaxSequence) return Unfinished();
  return {scanned, std::nullopt, rest};
}

int AltScanCode(char letter) {
  // PC scan codes of the letter keys, in the order A to Z.
  static constexpr std::array<int, 26> kCodes = {30, 48, 46, 32, 18, 33, 34, 35, 23,
                                                 36, 37, 38, 50, 49, 24, 25, 16, 19,
                                                 31, 20, 22, 47, 17, 45, 21, 44};
  const char upper = (letter >= 'a' && letter <= 'z') ? letter - 'a' + 'A' : letter;
  return kCodes[upper - 'A'];
}

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Final letters shared by CSI and SS3 sequences.
std::optional<PcKey> LetterKey(char final) {
  switch (final) {
    case 'A': return PcKey::Up;
    case 'B': return PcKey::Down;
    case 'C': return PcKey::Right;
    case 'D': return PcKey::Left;
    case 'H': return PcKey::Home;
    case 'F': return PcKey::End;
    case 'P': return PcKey::F1;
    case 'Q': return PcKey::F2;
    case 'R': return PcKey::F3;
    case 'S': return PcKey::F4;
    default: return std::nullopt;
  }
}

std::optional<PcKey> TildeKey(int number) {
  switch (number) {
    case 1:
    case 7: return PcKey::Home;
    case 2: return PcKey::Ins;
    case 3: return PcKey::Del;
    case 4:
    case 8: return PcKey::End;
    case 5: return PcKey::PgUp;
    case 6: return PcKey::PgDn;
    case 23: return PcKey::F11;
    case 24: return PcKey::F12;
    default: break;
  }
  if (number >= 11 && number <= 15) return static_cast<PcKey>(number - 11);
  if (number >= 17 && number <= 21) return static_cast<PcKey>(number - 17 + 5);  // F6 on
  return std::nullopt;
}

constexpr int kShiftTab = 15;
// The keypad's centre key without Num Lock, alone and with Ctrl.
constexpr int kCentre = 76, kCtrlCentre = 143;

std::optional<Key> CentreKey(int xterm_modifier) {
  const Modifiers m = ModifiersOf(xterm_modifier);
  if (m.alt || m.shift) return std::nullopt;
  return ExtendedKey(m.ctrl ? kCtrlCentre : kCentre);
}

// Alt with Enter, Backspace or Tab, which terminals send as ESC and the key.
std::optional<int> AltControlScanCode(char key) {
  switch (key) {
    case '\r':
    case '\n': return 28;
    case '\x7f':
    case '\b': return 14;
    case '\t': return 165;
    default: return std::nullopt;
  }
}

// The numbers of "1;5" as the key's number and its modifier; a missing or
// non-digit part is 0 and anything after a second ';' is ignored.
struct Parameters {
  int number = 0;
  int modifier = 0;
  bool valid = true;
};

Parameters ParametersOf(std::string_view params) {
  Parameters out;
  int* field = &out.number;
  for (char c : params) {
    if (c == ';') {
      if (field == &out.modifier) break;
      field = &out.modifier;
      continue;
    }
    if (c < '0' || c > '9') return {0, 0, false};
    *field = std::min(*field * 10 + (c - '0'), 1000);  // far above any key's number
  }
  return out;
}

// The key of ESC [ params final, modifiers turned into the PC's own codes.
std::optional<Key> CsiKey(std::string_view params, char final) {
  if (!params.empty() && (params[0] < '0' || params[0] > ';')) return std::nullopt;  // private
  const Parameters p = ParametersOf(params);
  if (!p.valid) return std::nullopt;
  if (final == 'Z') {
    if (p.number > 1 || p.modifier != 0) return std::nullopt;
    return ExtendedKey(kShiftTab);
  }
  if (final == 'E') return p.number > 1 ? std::nullopt : CentreKey(p.modifier);
  const std::optional<PcKey> key = final == '~' ? TildeKey(p.number) : LetterKey(final);
  if (!key) return std::nullopt;
  return ExtendedKey(PcScanCode(*key, ModifiersOf(p.modifier)));
}

// ESC [ [ A to E: the Linux console's F1 to F5.
Step LinuxConsoleKey(std::string_view in) {
  if (in.size() < 4) return Unfinished();
  if (in[3] >= 'A' && in[3] <= 'E') return Extended(4, scan::F1 + (in[3] - 'A'));
  return Take(4);
}

// ESC [ M and three raw bytes: a mouse report in the oldest encoding; those
// bytes would otherwise read as keys.
Step MouseReport(std::string_view in) {
  if (in.size() < 6) return Unfinished();
  return Take(6);
}

Step DecodeCsi(std::string_view in) {
  if (in.size() > 2 && in[2] == '[') return LinuxConsoleKey(in);
  if (in.size() > 2 && in[2] == 'M') return MouseReport(in);
  std::size_t i = 2;
  while (i < in.size() && in[i] >= 0x30 && in[i] <= 0x3F) ++i;
  const std::size_t params_end = i;
  while (i < in.size() && in[i] >= 0x20 && in[i] <= 0x2F) ++i;
  if (i == in.size()) {
    return UnfinishedUnlessOverlong(
        i, params_end == i ? Dropping::CsiParameters : Dropping::CsiIntermediates);
  }
  const char final = in[i];
  if (final < 0x40 || final > 0x7E) return Take(i);  // broken: drop up to the stray byte
  if (params_end != i) return Take(i + 1);           // intermediates: nothing we know
  return Sequence(i + 1, CsiKey(in.substr(2, params_end - 2), final));
}

std::optional<Key> KeypadKey(char final) {
  if (final == 'M') return Key{"\r"};
  if (final >= 'j' && final <= 'y') return Key(1, "*+,-./0123456789"[final - 'j']);
  return std::nullopt;
}

bool IsSs3Parameter(char c) { return (c >= '0' && c <= '9') || c == ';'; }

// Some terminals send a modifier inside SS3 ("ESC O 5 P"): its last number.
int Ss3Modifier(std::string_view params) {
  const std::size_t last = params.find_last_of(';');
  return ParametersOf(last == std::string_view::npos ? params : params.substr(last + 1)).number;
}

Step DecodeSs3(std::string_view in) {
  std::size_t i = 2;
  while (i < in.size() && IsSs3Parameter(in[i])) ++i;
  if (i == in.size()) return UnfinishedUnlessOverlong(i, Dropping::Ss3Parameters);
  const char final = in[i];
  if (final == 'E') return Sequence(i + 1, CentreKey(Ss3Modifier(in.substr(2, i - 2))));
  if (const std::optional<PcKey> key = LetterKey(final)) {
    const Modifiers modifiers = ModifiersOf(Ss3Modifier(in.substr(2, i - 2)));
    return Sequence(i + 1, ExtendedKey(PcScanCode(*key, modifiers)));
  }
  return Sequence(i + 1, KeypadKey(final));
}

// ESC ] text, ended by BEL or ESC \ : a terminal's report (a colour, a
// title), never a key. The ESC \ that may end it reads as nothing itself.
Step DecodeOsc(std::string_view in) {
  for (std::size_t i = 2; i < in.size(); ++i) {
    if (in[i] == kBel) return Take(i + 1);
    if (in[i] == kEsc) return Take(i);
  }
  return UnfinishedUnlessOverlong(in.size(), Dropping::ControlString);
}

Step DecodeEscape(std::string_view in) {
  if (in.size() < 2) return Unfinished();
  const char next = in[1];
  if (next == '[') return DecodeCsi(in);
  if (next == 'O') return DecodeSs3(in);
  if (next == ']') return DecodeOsc(in);
  if (IsLetter(next)) return Extended(2, AltScanCode(next));
  const auto byte = static_cast<unsigned char>(next);
  if (const std::optional<int> code = AltControlScanCode(next)) return Extended(2, *code);
  if (byte < 0x20 || byte >= 0x7F) return Take(1, Key(1, kEsc));  // Esc, then that key
  if (const std::optional<int> code = AltSignScanCode(next)) return Extended(2, *code);
  return Take(2);  // Alt with a sign the PC has no code for
}

// A UTF-8 character typed as text, kept when code page 437 has it.
Step DecodeUtf8(std::string_view in) {
  const auto lead = static_cast<unsigned char>(in[0]);
  std::size_t length = 0;
  if (lead >= 0xC2 && lead <= 0xDF)
    length = 2;
  else if (lead >= 0xE0 && lead <= 0xEF)
    length = 3;
  else if (lead >= 0xF0 && lead <= 0xF4)
    length = 4;
  else
    return Take(1);
  char32_t cp = lead & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) {
    if (i == in.size()) return Unfinished();
    const auto byte = static_cast<unsigned char>(in[i]);
    if ((byte & 0xC0) != 0x80) return Take(i);
    cp = (cp << 6) | (byte & 0x3F);
  }
  const std::optional<unsigned char> cp437 = UnicodeToCp437High(cp);
  if (!cp437) return Take(length);
  return Take(length, Key(1, static_cast<char>(*cp437)));
}

Step DecodeOne(std::string_view in) {
  const auto byte = static_cast<unsigned char>(in[0]);
  if (byte == kEsc) return DecodeEscape(in);
  if (byte >= 0x80) return DecodeUtf8(in);
  if (byte == '\r' || byte == '\n') return Take(1, Key{"\r"});
  if (byte == 0x7F || byte == 0x08) return Take(1, Key{"\b"});
  if (byte == 0) return Take(1);  // a bare code 0 would read as half an extended key
  return Take(1, Key(1, static_cast<char>(byte)));
}

// How a held, unfinished key ends when nothing more comes.
Step FlushOne(std::string_view in) {
  if (in[0] != kEsc) return Take(in.size());  // a cut UTF-8 character
  if (in == std::string_view("\x1bO")) return Extended(2, AltScanCode('O'));
  if (in.size() >= 2 && in[1] == ']') return Take(2);  // Alt-], no key of ours
  return Take(1, Key(1, kEsc));
}

// What one byte does to a sequence being dropped: it lies inside, it is the
// last byte, or it comes after the end (a key of its own). The rules are
// those of the decoding above, so the end falls where it would in one read.
enum class Drop { Inside, Last, After };

bool InRange(unsigned char byte, int low, int high) { return byte >= low && byte <= high; }

Drop DropOf(unsigned char byte, Dropping& dropping) {
  switch (dropping) {
    case Dropping::CsiParameters:
      if (InRange(byte, 0x30, 0x3F)) return Drop::Inside;
      if (InRange(byte, 0x20, 0x2F)) {
        dropping = Dropping::CsiIntermediates;
        return Drop::Inside;
      }
      return InRange(byte, 0x40, 0x7E) ? Drop::Last : Drop::After;
    case Dropping::CsiIntermediates:
      if (InRange(byte, 0x20, 0x2F)) return Drop::Inside;
      return InRange(byte, 0x40, 0x7E) ? Drop::Last : Drop::After;
    case Dropping::Ss3Parameters:
      return IsSs3Parameter(static_cast<char>(byte)) ? Drop::Inside : Drop::Last;
    case Dropping::ControlString:
      if (byte == kBel) return Drop::Last;
      return byte == kEsc ? Drop::After : Drop::Inside;
    case Dropping::Nothing: break;
  }
  return Drop::After;
}

// How many bytes at the front still belong to the sequence being dropped;
// `dropping` becomes Nothing once its end has been seen.
std::size_t DropRest(std::string_view in, Dropping& dropping) {
  for (std::size_t i = 0; i < in.size(); ++i) {
    const Drop drop = DropOf(static_cast<unsigned char>(in[i]), dropping);
    if (drop == Drop::Inside) continue;
    dropping = Dropping::Nothing;
    return drop == Drop::Last ? i + 1 : i;
  }
  return in.size();
}

}  // namespace

void KeyDecoder::Feed(std::string_view bytes) {
  held_.append(bytes);
  Decode(false);
}

std::optional<Key> KeyDecoder::Next() {
  if (keys_.empty()) return std::nullopt;
  Key key = std::move(keys_.front());
  keys_.pop_front();
  return key;
}

void KeyDecoder::Flush() { Decode(true); }

void KeyDecoder::Decode(bool final) {
  std::string_view rest = held_;
  while (!rest.empty()) {
    if (dropping_ != Dropping::Nothing) {
      rest.remove_prefix(DropRest(rest, dropping_));
      continue;
    }
    Step step = DecodeOne(rest);
    if (step.consumed == 0) {
      if (!final) break;
      step = FlushOne(rest);
    }
    if (step.key) keys_.push_back(std::move(*step.key));
    dropping_ = step.then;
    rest.remove_prefix(step.consumed);
  }
  if (final) dropping_ = Dropping::Nothing;  // a pause ends any noise
  held_.erase(0, held_.size() - rest.size());
}

}  // namespace halverin
