// SPDX-License-Identifier: GPL-3.0-or-later
// Terminal bytes into the key decoder. Invariants: the keys do not depend on
// how the bytes are cut into reads; every key is one character or code 0
// and a scan code; the decoder never holds more than its bound.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_check.h"
#include "platform/key_decoder.h"

namespace halverin::fuzz {
namespace {

// Takes keys until Next gives none. A one-byte key may hold any value, but a two-byte key must
// begin with code 0, and an empty or longer key ends the run.
std::vector<Key> Drain(KeyDecoder& decoder) {
  std::vector<Key> keys;
  while (std::optional<Key> key = decoder.Next()) {
    Require(key->size() == 1 || (key->size() == 2 && (*key)[0] == '\0'),
            "a key is one character or code 0 and a scan code");
    keys.push_back(*key);
  }
  return keys;
}

void FeedPiece(KeyDecoder& decoder, std::string_view piece, std::vector<Key>& keys) {
  decoder.Feed(piece);
  // Checked before the drain, so the bound covers what Feed itself leaves held.
  Require(decoder.HeldBytes() <= KeyDecoder::kMaxSequence, "held bytes stay within the bound");
  const std::vector<Key> more = Drain(decoder);
  keys.insert(keys.end(), more.begin(), more.end());
}

// Cuts must ascend and stay within the bytes, or the subtraction wraps or substr throws. Equal
// cuts feed an empty piece: 2, 2 on five bytes gives pieces of 2, 0 and 3.
std::vector<Key> Decode(std::string_view bytes, const std::vector<std::size_t>& cuts) {
  KeyDecoder decoder;
  std::vector<Key> keys;
  std::size_t from = 0;
  for (const std::size_t cut : cuts) {
    FeedPiece(decoder, bytes.substr(from, cut - from), keys);
    from = cut;
  }
  FeedPiece(decoder, bytes.substr(from), keys);
  // The input may end inside a sequence, so the keys the flush releases are drained too before the
  // decoder is checked for leftovers.
  decoder.Flush();
  const std::vector<Key> rest = Drain(decoder);
  keys.insert(keys.end(), rest.begin(), rest.end());
  Require(!decoder.HasPrefix(), "nothing is held after a flush");
  return keys;
}

}  // namespace
}  // namespace halverin::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace halverin::fuzz;
  FuzzedDataProvider in(data, size);
  const int cut_count = in.ConsumeIntegralInRange(0, 6);
  std::vector<std::uint16_t> raw_cuts;
  // Drawn before the bytes, because the string below takes all the input that is left.
  for (int i = 0; i < cut_count; ++i) raw_cuts.push_back(in.ConsumeIntegral<std::uint16_t>());
  const std::string bytes = in.ConsumeRemainingBytesAsString();
  std::vector<std::size_t> cuts;
  // The remainder keeps a cut inside the input: 300 on 7 bytes becomes 6. Empty input would divide
  // by zero, so its cuts are 0.
  for (const std::uint16_t raw : raw_cuts) cuts.push_back(bytes.empty() ? 0 : raw % bytes.size());
  std::sort(cuts.begin(), cuts.end());
  std::vector<std::size_t> every_byte;
  // Starting at 1 avoids an empty first piece: four bytes give cuts 1, 2, 3.
  for (std::size_t i = 1; i < bytes.size(); ++i) every_byte.push_back(i);
  const std::vector<halverin::Key> whole = Decode(bytes, {});
  Require(Decode(bytes, cuts) == whole, "the keys do not depend on where the reads are cut");
  Require(Decode(bytes, every_byte) == whole, "byte by byte gives the same keys as one read");
  return 0;
}
