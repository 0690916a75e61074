// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Keys read from the keyboard and not taken yet, each marked with the read
// that brought it. The program reads the keyboard whenever it waits, so keys
// of one read were typed together (a paste, or while nothing was read), and
// keys of a later read were typed after them. That is what tells a key typed
// behind the last one taken while the program waited for the radio, which
// counts, from one typed with it or before it, which the discards throw away.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>

#include "platform/keyboard.h"

namespace halverin {

class TypedKeys {
 public:
  // Keys beyond these in one wait are dropped: the longest line an entry
  // takes, and its Enter.
  static constexpr std::size_t kMost = 256;

  // Reads every key the keyboard holds, as one read.
  void Keep(Keyboard& keyboard);
  // The next key typed and not taken yet, in the order typed; nothing when
  // there is none.
  std::optional<Key> Take(Keyboard& keyboard);
  // The next kept key, taken when it is `key`.
  bool TakeIfNext(const Key& key);
  // The next kept key, left kept; nothing when none is kept.
  const Key* Next() const { return kept_.empty() ? nullptr : &kept_.front().key; }
  // Throws away what the keyboard holds unread (typed while the program did
  // its work and read nothing) and the kept keys read before the last key
  // taken or with it; keys kept from a later read stay.
  void DropStale(Keyboard& keyboard);
  // Throws away every key typed so far.
  void DropAll(Keyboard& keyboard);
  std::size_t Count() const { return kept_.size(); }

 private:
  struct Kept {
    Key key;
    std::uint64_t read;
  };
  std::deque<Kept> kept_;
  std::uint64_t reads_ = 0;       // reads that brought keys
  std::uint64_t last_taken_ = 0;  // the read of the last key taken
};

}  // namespace halverin
