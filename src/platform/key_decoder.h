// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Turns the bytes a terminal sends into the program's keys: one character,
// or code 0 and a PC scan code. No I/O and no clock: the caller decides when
// an unfinished escape sequence has waited long enough and calls Flush().
#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "platform/keyboard.h"

namespace halverin {

// Where the decoder stands in a sequence too long to be a key: it drops
// bytes up to the sequence's end without holding them, ending it exactly
// where a whole sequence read at once would end.
enum class Dropping { Nothing, CsiParameters, CsiIntermediates, Ss3Parameters, ControlString };

class KeyDecoder {
 public:
  // No key is longer; a sequence that grows beyond this is terminal noise,
  // however the bytes were cut into reads.
  static constexpr std::size_t kMaxSequence = 64;

  // Decodes as far as the bytes allow; an unfinished sequence stays held.
  void Feed(std::string_view bytes);
  std::optional<Key> Next();
  bool HasKey() const { return !keys_.empty(); }
  // True while held bytes may still become a longer key (ESC, ESC [ 1 ...),
  // or the rest of an overlong sequence is being dropped.
  bool HasPrefix() const { return !held_.empty() || dropping_ != Dropping::Nothing; }
  // Bytes held for an unfinished key: never more than kMaxSequence.
  std::size_t HeldBytes() const { return held_.size(); }
  // No more bytes are coming for the held ones: a lone ESC becomes Esc, ESC O
  // becomes Alt-O, the rest of an unfinished sequence is read as plain keys,
  // and an overlong one being dropped is over.
  void Flush();

 private:
  void Decode(bool final);
  std::string held_;
  Dropping dropping_ = Dropping::Nothing;
  std::deque<Key> keys_;
};

}  // namespace halverin
