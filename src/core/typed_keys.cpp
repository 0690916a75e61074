// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/typed_keys.h"

#include <utility>

namespace halverin {

// Queues keys under the number of the read that brought them; a read that finds none uses no
// number. Taking a key records its number, and DropStale compares against that: after a key of
// read 1 is taken, the rest of read 1 goes and read 2 stays.
void TypedKeys::Keep(Keyboard& keyboard) {
  bool any = false;
  while (std::optional<Key> key = keyboard.ReadKey()) {
    if (!any) ++reads_;
    any = true;
    if (kept_.size() < kMost) kept_.push_back({std::move(*key), reads_});
  }
}

std::optional<Key> TypedKeys::Take(Keyboard& keyboard) {
  Keep(keyboard);
  if (kept_.empty()) return std::nullopt;
  Kept next = std::move(kept_.front());
  kept_.pop_front();
  last_taken_ = next.read;
  return std::move(next.key);
}

bool TypedKeys::TakeIfNext(const Key& key) {
  if (kept_.empty() || kept_.front().key != key) return false;
  last_taken_ = kept_.front().read;
  kept_.pop_front();
  return true;
}

void TypedKeys::DropStale(Keyboard& keyboard) {
  while (keyboard.ReadKey()) {
  }
  while (!kept_.empty() && kept_.front().read <= last_taken_) kept_.pop_front();
}

// Reading first empties the keyboard too.
void TypedKeys::DropAll(Keyboard& keyboard) {
  Keep(keyboard);
  kept_.clear();
  last_taken_ = reads_;
}

}  // namespace halverin
