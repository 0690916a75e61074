#pragma once
// Turns the bytes a terminal sends into the program's keys: one character,
// or code 0 and a PC scan code. No I/O and no clock: the caller decides when
// an unfinished escape sequence has waited long enough and calls Flush().
#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "platform/keyboard.h"

namespace halverin {

class KeyDecoder {
 public:
  // Decodes as far as the bytes allow; an unfinished sequence stays held.
  void Feed(std::string_view bytes);
  std::optional<Key> Next();
  bool HasKey() const { return !keys_.empty(); }
  // True while held bytes may still become a longer key (ESC, ESC [ 1 ...).
  bool HasPrefix() const { return !held_.empty(); }
  // No more bytes are coming for the held ones: a lone ESC becomes Esc, ESC O
  // becomes Alt-O, the rest of an unfinished sequence is read as plain keys.
  void Flush();

 private:
  void Decode(bool final);
  std::string held_;
  std::deque<Key> keys_;
};

}  // namespace halverin
