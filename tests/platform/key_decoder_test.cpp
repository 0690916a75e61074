// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/key_decoder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace halverin {
namespace {

using Keys = std::vector<Key>;

// Feeds the decoder bytes as terminals send them and compares the keys that come out, both sides
// turned into text by Show. The helpers differ in how the bytes arrive: in one read, byte by byte,
// cut at given points, or followed by a Flush that stands for a pause in typing. One table of
// complete input serves several tests; others cover unfinished and overlong sequences, modified
// keys and random noise. The rule behind most of them is that the way input is split into reads
// must not change the keys.
Key Ext(int code) { return ExtendedKey(code); }
Key Char(char c) { return Key(1, c); }

// Takes the finished keys out of the decoder, so a second call on the same decoder returns only
// what was finished since the first.
Keys Drain(KeyDecoder& decoder) {
  Keys keys;
  while (auto key = decoder.Next()) keys.push_back(*key);
  return keys;
}

// There is no Flush here, so a key in the result was recognised from its bytes alone, without
// waiting for a pause.
Keys DecodeWhole(const std::string& bytes) {
  KeyDecoder decoder;
  decoder.Feed(bytes);
  return Drain(decoder);
}

// As typed by a person: nothing follows within the escape wait.
Keys DecodeTyped(const std::string& bytes) {
  KeyDecoder decoder;
  decoder.Feed(bytes);
  decoder.Flush();
  return Drain(decoder);
}

// Each byte is a read of its own, and nothing is flushed, so a sequence must survive in the
// decoder from one Feed to the next.
Keys DecodeByteByByte(const std::string& bytes) {
  KeyDecoder decoder;
  for (char c : bytes) decoder.Feed(std::string(1, c));
  return Drain(decoder);
}

// Gives keys a readable form for failure messages: an extended key, a zero followed by its code,
// becomes "<72>" for Up, and a plain Esc becomes "[27]". The cast to unsigned char makes a byte
// such as 0x82 show as 130 and not as a negative number.
std::string Show(const Keys& keys) {
  std::string out;
  for (const Key& key : keys) {
    if (key.size() == 2 && key[0] == '\0')
      out += "<" + std::to_string(ScanCodeOf(key)) + ">";
    else
      out += "[" + std::to_string(static_cast<unsigned char>(key[0])) + "]";
  }
  return out;
}

struct Case {
  const char* name;
  // A std::string and not a char pointer, since one case contains a zero byte that would end a C
  // string.
  std::string bytes;
  Keys keys;
};

// Each entry must end with nothing left open, because the tests that use the table never flush and
// one of them demands that no prefix is held. Where input is to be dropped, an ordinary key
// usually follows, which shows that the dropping stopped at the right byte. Some literals are
// split in two because a hex escape takes in all hex digits after it: "\x1b" followed directly by
// "1x" would be read as one escape.
const std::vector<Case>& CompleteCases() {
  static const std::vector<Case> cases = {
      {"printable ascii",
       "aZ9 ;~",
       {Char('a'), Char('Z'), Char('9'), Char(' '), Char(';'), Char('~')}},
      {"enter as CR", "\r", {Char('\r')}},
      {"enter as LF", "\n", {Char('\r')}},
      {"backspace as DEL", "\x7f", {Char('\b')}},
      {"backspace as BS", "\b", {Char('\b')}},
      {"tab", "\t", {Char('\t')}},
      {"control letter passes", "\x03", {Char('\x03')}},
      {"code 0 dropped", std::string("\0x", 2), {Char('x')}},
      {"CSI cursor keys",
       "\x1b[A\x1b[B\x1b[C\x1b[D",
       {Ext(scan::Up), Ext(scan::Down), Ext(scan::Right), Ext(scan::Left)}},
      {"SS3 cursor keys",
       "\x1bOA\x1bOB\x1bOC\x1bOD",
       {Ext(scan::Up), Ext(scan::Down), Ext(scan::Right), Ext(scan::Left)}},
      {"SS3 F1-F4", "\x1bOP\x1bOQ\x1bOR\x1bOS", {Ext(59), Ext(60), Ext(61), Ext(62)}},
      {"VT F1-F5",
       "\x1b[11~\x1b[12~\x1b[13~\x1b[14~\x1b[15~",
       {Ext(59), Ext(60), Ext(61), Ext(62), Ext(63)}},
      {"VT F6-F10",
       "\x1b[17~\x1b[18~\x1b[19~\x1b[20~\x1b[21~",
       {Ext(64), Ext(65), Ext(66), Ext(67), Ext(68)}},
      {"linux console F1-F5",
       "\x1b[[A\x1b[[B\x1b[[C\x1b[[D\x1b[[E",
       {Ext(59), Ext(60), Ext(61), Ext(62), Ext(63)}},
      {"home variants",
       "\x1b[1~\x1b[7~\x1b[H\x1bOH",
       {Ext(scan::Home), Ext(scan::Home), Ext(scan::Home), Ext(scan::Home)}},
      {"end variants",
       "\x1b[4~\x1b[8~\x1b[F\x1bOF",
       {Ext(scan::End), Ext(scan::End), Ext(scan::End), Ext(scan::End)}},
      {"ins del pgup pgdn",
       "\x1b[2~\x1b[3~\x1b[5~\x1b[6~",
       {Ext(scan::Ins), Ext(scan::Del), Ext(scan::PgUp), Ext(scan::PgDn)}},
      {"modified keys get the PC's own codes",
       "\x1b[1;2A\x1b[1;5D\x1b[5;3~\x1b[1;2P\x1b[15;5~",
       {Ext(scan::Up), Ext(115), Ext(153), Ext(84), Ext(98)}},
      {"keypad application keys", "\x1bOM\x1bOp\x1bOy", {Char('\r'), Char('0'), Char('9')}},
      {"alt letters upper and lower",
       "\x1bq\x1bQ\x1bs\x1bm\x1bz",
       {Ext(16), Ext(16), Ext(31), Ext(50), Ext(44)}},
      {"esc esc is esc then esc", "\x1b\x1b[A", {Char('\x1b'), Ext(scan::Up)}},
      {"esc before a control key", "\x1b\x03", {Char('\x1b'), Char('\x03')}},
      {"alt with enter backspace and tab",
       "\x1b\r\x1b\x7f\x1b\b\x1b\t",
       {Ext(28), Ext(14), Ext(14), Ext(165)}},
      {"keypad centre alone and with ctrl",
       "\x1b[E\x1bOE\x1b[1;5E\x1b[1;3Ex",
       {Ext(76), Ext(76), Ext(143), Char('x')}},
      {"unknown tilde number dropped", "\x1b[16~\x1b[99~x", {Char('x')}},
      {"unknown final dropped", "\x1b[5Zx\x1b[Ix", {Char('x'), Char('x')}},
      {"private sequence dropped", "\x1b[?1;2cx", {Char('x')}},
      {"bracketed paste markers dropped", "\x1b[200~ab\x1b[201~", {Char('a'), Char('b')}},
      {"unknown SS3 dropped", "\x1bOzx", {Char('x')}},
      {"unknown linux console key dropped", "\x1b[[Zx", {Char('x')}},
      {"alt digit",
       "\x1b"
       "1x",
       {Ext(120), Char('x')}},
      {"alt sign without a PC code dropped", "\x1b!x\x1b\\y", {Char('x'), Char('y')}},
      {"broken CSI keeps the stray key", "\x1b[1\x03", {Char('\x03')}},
      {"utf-8 with a cp437 byte", "\xc3\xa9\xe2\x94\x80", {Char('\x82'), Char('\xc4')}},
      {"utf-8 outside cp437 dropped",
       "\xe2\x82\xac"
       "a",
       {Char('a')}},
      {"utf-8 control glyph not a control key",
       "\xe2\x98\xba"
       "a",
       {Char('a')}},
      {"stray continuation dropped",
       "\x80"
       "a",
       {Char('a')}},
      {"bad continuation keeps next byte",
       "\xc3"
       "a",
       {Char('a')}},
      {"x10 mouse report dropped whole", "\x1b[M !!x\x1b[M#\xa1\xb2y", {Char('x'), Char('y')}},
      {"sgr mouse press and release dropped",
       "\x1b[<0;12;5Mx\x1b[<0;12;5my",
       {Char('x'), Char('y')}},
      {"urxvt mouse report dropped", "\x1b[32;12;5Mx", {Char('x')}},
      {"colour report ended by BEL dropped", "\x1b]11;rgb:0000/0000/0000\x07x", {Char('x')}},
      {"colour report ended by ST dropped", "\x1b]10;rgb:ffff/ffff/ffff\x1b\\x", {Char('x')}},
      // 2^32 + 15: a number that wrapped around would come out as F5.
      {"huge key number is no key",
       "\x1b[4294967311~x\x1b[99999999999999999999~y",
       {Char('x'), Char('y')}},
      {"overlong utf-8 of a control byte dropped", "\xe0\x80\x8a\xc1\x81x", {Char('x')}},
      {"utf-8 surrogate and beyond-unicode dropped", "\xed\xa0\x80\xf4\x90\x80\x80x", {Char('x')}},
  };
  return cases;
}

TEST(KeyDecoder, DecodesCompleteInput) {
  for (const Case& c : CompleteCases()) {
    EXPECT_EQ(Show(DecodeWhole(c.bytes)), Show(c.keys)) << c.name;
  }
}

// Terminals may hand a sequence over in pieces; the keys must not change.
TEST(KeyDecoder, DecodesInputArrivingByteByByte) {
  for (const Case& c : CompleteCases()) {
    EXPECT_EQ(Show(DecodeByteByByte(c.bytes)), Show(c.keys)) << c.name;
  }
}

TEST(KeyDecoder, CompleteInputLeavesNothingHeld) {
  for (const Case& c : CompleteCases()) {
    KeyDecoder decoder;
    decoder.Feed(c.bytes);
    // The decoded keys have not been taken out yet, so this also shows that waiting keys do not
    // count as a prefix.
    EXPECT_FALSE(decoder.HasPrefix()) << c.name;
  }
}

// The keys are split by when they appear: those ready at once, and those that only a Flush brings
// out.
struct PrefixCase {
  const char* name;
  std::string bytes;
  Keys before_flush;
  Keys after_flush;
};

// A Flush settles what the held bytes meant. ESC alone becomes the Esc key, ESC O becomes Alt-O,
// an unfinished CSI falls apart into its single characters, and a cut UTF-8 character disappears.
TEST(KeyDecoder, HoldsUnfinishedSequencesUntilFlushed) {
  const std::vector<PrefixCase> cases = {
      {"lone esc", "\x1b", {}, {Char('\x1b')}},
      {"esc bracket", "\x1b[", {}, {Char('\x1b'), Char('[')}},
      {"esc O is alt-O", "\x1bO", {}, {Ext(24)}},
      {"unfinished CSI becomes plain keys",
       "\x1b[1;",
       {},
       {Char('\x1b'), Char('['), Char('1'), Char(';')}},
      {"unfinished linux console key", "\x1b[[", {}, {Char('\x1b'), Char('['), Char('[')}},
      {"keys before the prefix come at once", "ab\x1b", {Char('a'), Char('b')}, {Char('\x1b')}},
      {"cut utf-8 dropped", "a\xe2\x94", {Char('a')}, {}},
  };
  for (const PrefixCase& c : cases) {
    KeyDecoder decoder;
    decoder.Feed(c.bytes);
    EXPECT_TRUE(decoder.HasPrefix()) << c.name;
    // Draining before the Flush keeps the two groups of keys apart.
    EXPECT_EQ(Show(Drain(decoder)), Show(c.before_flush)) << c.name;
    decoder.Flush();
    EXPECT_FALSE(decoder.HasPrefix()) << c.name;
    EXPECT_EQ(Show(Drain(decoder)), Show(c.after_flush)) << c.name;
  }
}

struct OverlongCase {
  const char* name;
  std::string start;  // opens a sequence
  char filler;        // repeated far beyond any key's length
  std::string end;    // closes it, then a real key
  Keys keys;
};

// Noise that never becomes a key holds only a bounded tail however long it
// goes on, and none of it turns into keys.
TEST(KeyDecoder, OverlongSequencesAreDroppedWithoutHoldingThem) {
  const std::vector<OverlongCase> cases = {
      {"csi parameters", "\x1b[", '1', "~x", {Char('x')}},
      {"csi ended by a control key", "\x1b[", ';', "\r", {Char('\r')}},
      {"ss3 parameters", "\x1bO", '5', "Px", {Char('x')}},
      {"report text", "\x1b]", 'r', "\x07x", {Char('x')}},
      {"report text ended by ST", "\x1b]", 'r', "\x1b\\x", {Char('x')}},
  };
  for (const OverlongCase& c : cases) {
    KeyDecoder decoder;
    decoder.Feed(c.start);
    // 4000 chunks of 256 bytes make about a million bytes, and the bound is checked after each
    // chunk, so growth shows at once.
    for (int chunk = 0; chunk < 4000; ++chunk) {
      decoder.Feed(std::string(256, c.filler));
      ASSERT_LE(decoder.HeldBytes(), KeyDecoder::kMaxSequence) << c.name;
    }
    EXPECT_FALSE(decoder.HasKey()) << c.name;
    // The end must still be recognised although most of the sequence is gone. In the case ended by
    // a control key, the carriage return both breaks off the sequence and counts as Enter.
    decoder.Feed(c.end);
    EXPECT_EQ(Show(Drain(decoder)), Show(c.keys)) << c.name;
  }
}

// A sequence cut off for good must not swallow the next key typed.
TEST(KeyDecoder, APauseEndsTheDroppingOfAnOverlongSequence) {
  KeyDecoder decoder;
  // 202 bytes are well past the bound of 64, so the decoder is already dropping when the pause
  // comes.
  decoder.Feed("\x1b[" + std::string(200, '1'));
  EXPECT_TRUE(decoder.HasPrefix()) << "no pause would be waited for";
  decoder.Flush();
  EXPECT_FALSE(decoder.HasPrefix());
  decoder.Feed("q");
  // Only the q comes out: the Flush does not turn an overlong sequence into plain characters, as
  // it does with a short unfinished one.
  EXPECT_EQ(Show(Drain(decoder)), Show({Char('q')}));
}

TEST(KeyDecoder, RandomNoiseNeverGivesAHalfKeyOrHoldsMuch) {
  std::uint32_t seed = 12345;
  // The fixed seed and the wrapping unsigned arithmetic give the same noise in each run, so a
  // failure can be repeated.
  auto next = [&seed] { return seed = seed * 1103515245u + 12345u; };
  KeyDecoder decoder;
  for (int round = 0; round < 20000; ++round) {
    std::string bytes;
    for (std::uint32_t n = next() % 16; n > 0; --n)
      bytes.push_back(static_cast<char>(next() >> 16));
    decoder.Feed(bytes);
    // Flushing only every 97th round lets unfinished sequences run on into the next rounds and
    // still mixes in some pauses.
    if (round % 97 == 0) decoder.Flush();
    ASSERT_LE(decoder.HeldBytes(), KeyDecoder::kMaxSequence);
    while (auto key = decoder.Next()) {
      // A key has one of two shapes: a single character that is not zero, or a zero followed by a
      // code that is not zero. A lone zero would be the half key of the test's name.
      const bool one_char = key->size() == 1 && (*key)[0] != '\0';
      const bool extended = key->size() == 2 && (*key)[0] == '\0' && (*key)[1] != '\0';
      ASSERT_TRUE(one_char || extended) << Show({*key});
    }
  }
}

TEST(KeyDecoder, PrefixCompletedByLaterBytes) {
  KeyDecoder decoder;
  // The cut falls inside the number 17. The first digit alone must give no key, and together with
  // the second read it means F6.
  decoder.Feed("\x1b[1");
  EXPECT_FALSE(decoder.HasKey());
  decoder.Feed("7~");
  EXPECT_EQ(Show(Drain(decoder)), Show({Ext(scan::F6)}));
  EXPECT_FALSE(decoder.HasPrefix());
}

TEST(KeyDecoder, FlushWithNothingHeldChangesNothing) {
  KeyDecoder decoder;
  decoder.Feed("x");
  decoder.Flush();
  EXPECT_EQ(Show(Drain(decoder)), Show({Char('x')}));
}

// ESC O also starts a sequence, so Alt-O (upper case) is known only after the wait.
TEST(KeyDecoder, AltLettersCoverTheAlphabet) {
  const std::string letters = "QWERTYUIOPASDFGHJKLZXCVBNM";
  // The codes follow the rows of the keyboard, with gaps between them: Q to P are 16 to 25, A to L
  // are 30 to 38, and Z to M are 44 to 50.
  const std::vector<int> codes = {16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 30, 31, 32,
                                  33, 34, 35, 36, 37, 38, 44, 45, 46, 47, 48, 49, 50};
  for (std::size_t i = 0; i < letters.size(); ++i) {
    const char upper = letters[i];
    const char lower = static_cast<char>(upper - 'A' + 'a');
    // The upper-case letters go through the helper that flushes, as ESC O would otherwise stay
    // held; the lower-case ones need no pause.
    EXPECT_EQ(Show(DecodeTyped(std::string("\x1b") + upper)), Show({Ext(codes[i])})) << upper;
    EXPECT_EQ(Show(DecodeWhole(std::string("\x1b") + lower)), Show({Ext(codes[i])})) << lower;
  }
}

}  // namespace
}  // namespace halverin

namespace halverin {
namespace {

// The last two entries of the table use the four forms for other combinations, so there the field
// names do not tell which modifier is held.
struct PcCodeCase {
  const char* key;
  std::string plain, shift, ctrl, alt;  // as xterm sends them
  int codes[4];                         // the PC's codes, in the same order
};

// xterm's modifier numbers: 2 Shift, 5 Ctrl, 3 Alt; 9 (Meta) counts as Alt,
// and with several held the PC's order wins: Alt, then Ctrl, then Shift.
TEST(KeyDecoder, ModifiedKeysGiveThePcCodes) {
  // The number sent is one more than the sum of Shift 1, Alt 2, Ctrl 4 and Meta 8. Thus 6 is
  // Ctrl-Shift and gives F2 the Ctrl code 95, while 8 holds all of Shift, Alt and Ctrl and gives
  // the Alt code 105.
  const std::vector<PcCodeCase> cases = {
      {"F1", "\x1bOP", "\x1b[1;2P", "\x1b[1;5P", "\x1b[1;3P", {59, 84, 94, 104}},
      {"F4", "\x1bOS", "\x1b[1;2S", "\x1b[1;5S", "\x1b[1;3S", {62, 87, 97, 107}},
      {"F5", "\x1b[15~", "\x1b[15;2~", "\x1b[15;5~", "\x1b[15;3~", {63, 88, 98, 108}},
      {"F6", "\x1b[17~", "\x1b[17;2~", "\x1b[17;5~", "\x1b[17;3~", {64, 89, 99, 109}},
      {"F10", "\x1b[21~", "\x1b[21;2~", "\x1b[21;5~", "\x1b[21;3~", {68, 93, 103, 113}},
      {"F11", "\x1b[23~", "\x1b[23;2~", "\x1b[23;5~", "\x1b[23;3~", {133, 135, 137, 139}},
      {"F12", "\x1b[24~", "\x1b[24;2~", "\x1b[24;5~", "\x1b[24;3~", {134, 136, 138, 140}},
      {"Up", "\x1b[A", "\x1b[1;2A", "\x1b[1;5A", "\x1b[1;3A", {72, 72, 141, 152}},
      {"Down", "\x1b[B", "\x1b[1;2B", "\x1b[1;5B", "\x1b[1;3B", {80, 80, 145, 160}},
      {"Right", "\x1b[C", "\x1b[1;2C", "\x1b[1;5C", "\x1b[1;3C", {77, 77, 116, 157}},
      {"Left", "\x1b[D", "\x1b[1;2D", "\x1b[1;5D", "\x1b[1;3D", {75, 75, 115, 155}},
      {"Home", "\x1b[H", "\x1b[1;2H", "\x1b[1;5H", "\x1b[1;3H", {71, 71, 119, 151}},
      {"End", "\x1b[F", "\x1b[1;2F", "\x1b[1;5F", "\x1b[1;3F", {79, 79, 117, 159}},
      {"PgUp", "\x1b[5~", "\x1b[5;2~", "\x1b[5;5~", "\x1b[5;3~", {73, 73, 132, 153}},
      {"PgDn", "\x1b[6~", "\x1b[6;2~", "\x1b[6;5~", "\x1b[6;3~", {81, 81, 118, 161}},
      {"Ins", "\x1b[2~", "\x1b[2;2~", "\x1b[2;5~", "\x1b[2;3~", {82, 82, 146, 162}},
      {"Del", "\x1b[3~", "\x1b[3;2~", "\x1b[3;5~", "\x1b[3;3~", {83, 83, 147, 163}},
      // Ctrl-Shift, Alt-Shift, Ctrl-Alt, Meta: Ctrl over Shift, Alt over both.
      {"F2 with several modifiers",
       "\x1b[1;6Q",
       "\x1b[1;4Q",
       "\x1b[1;8Q",
       "\x1b[1;9Q",
       {95, 105, 105, 105}},
      {"SS3 with a modifier inside",
       "\x1bO2P",
       "\x1bO5A",
       "\x1bO3B",
       "\x1bO1;5C",
       {84, 141, 160, 116}},
  };
  for (const PcCodeCase& c : cases) {
    // The same index picks the form and its code, so this order must match that of the codes
    // array.
    const std::string* forms[] = {&c.plain, &c.shift, &c.ctrl, &c.alt};
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(Show(DecodeWhole(*forms[i])), Show({Ext(c.codes[i])})) << c.key << " form " << i;
    }
  }
}

TEST(KeyDecoder, AltWithDigitsAndSignsGivesThePcCodes) {
  const std::string signs = "1234567890-=;'`,./";
  const std::vector<int> codes = {120, 121, 122, 123, 124, 125, 126, 127, 128,
                                  129, 130, 131, 39,  40,  41,  51,  52,  53};
  for (std::size_t i = 0; i < signs.size(); ++i) {
    EXPECT_EQ(Show(DecodeWhole(std::string("\x1b") + signs[i])), Show({Ext(codes[i])})) << signs[i];
  }
  // Three sequences go in but only two keys with code 15 come out, so one of them is dropped, as
  // ESC [ 5 Z is in the table of complete input.
  EXPECT_EQ(Show(DecodeWhole("\x1b[Z\x1b[1Z\x1b[2Z")), Show({Ext(15), Ext(15)})) << "Shift-Tab";
}

// How the keys come out when the bytes are cut into reads at these points;
// nothing is flushed between the reads, once at the end.
Keys DecodeCut(const std::string& bytes, const std::vector<std::size_t>& cuts) {
  KeyDecoder decoder;
  std::size_t from = 0;
  for (std::size_t cut : cuts) {
    decoder.Feed(bytes.substr(from, cut - from));
    from = cut;
  }
  decoder.Feed(bytes.substr(from));
  decoder.Flush();
  return Drain(decoder);
}

std::string Repeat(char c, std::size_t n) { return std::string(n, c); }

// Sequences around the length bound (64 bytes with ESC and the final), each
// followed by a real key so that a sequence ending too late shows.
std::vector<std::string> SequencesAroundTheBound() {
  std::vector<std::string> out;
  // With n digits, the first form has n + 3 bytes up to its final A, so it reaches 64 at n = 61.
  // The second has one byte more and reaches 64 at n = 60. The range therefore covers both sides
  // of the bound for each form.
  for (std::size_t n = 58; n <= 66; ++n) {
    out.push_back("\x1b[" + Repeat('1', n) + "Ax");       // CSI: Up when short enough
    out.push_back("\x1b[" + Repeat(';', n) + "5~q");      // CSI: PgUp
    out.push_back("\x1b[" + Repeat('1', n) + " Ax");      // an intermediate byte
    out.push_back("\x1b[" + Repeat(' ', n) + "1Ax");      // a parameter after intermediates
    out.push_back("\x1b[" + Repeat('1', n) + "\x03x");    // broken by a control key
    out.push_back("\x1bO" + Repeat('1', n) + "Px");       // SS3 with parameters
    out.push_back("\x1bO" + Repeat(';', n) + " x");       // SS3 ended by a blank
    out.push_back("\x1bO" + Repeat('5', n) + "\rx");      // SS3 ended by a control byte
    out.push_back("\x1b]" + Repeat('r', n) + "\x07x");    // a report ended by BEL
    out.push_back("\x1b]" + Repeat('r', n) + "\x1b\\x");  // ... and by ESC backslash
  }
  return out;
}

TEST(KeyDecoder, TheLengthBoundHoldsHoweverTheReadsAreCut) {
  for (const std::string& bytes : SequencesAroundTheBound()) {
    // The single read serves as the reference, so this test fixes no keys itself; it only demands
    // that every cut gives the same ones.
    const std::string whole = Show(DecodeCut(bytes, {}));
    std::vector<std::size_t> every_byte;
    for (std::size_t cut = 1; cut < bytes.size(); ++cut) {
      every_byte.push_back(cut);
      ASSERT_EQ(Show(DecodeCut(bytes, {cut})), whole) << bytes.size() << " bytes cut at " << cut;
    }
    EXPECT_EQ(Show(DecodeCut(bytes, every_byte)), whole) << bytes.size() << " bytes one by one";
  }
}

TEST(KeyDecoder, ASequenceLongerThanTheBoundIsNoKeyEvenInOneRead) {
  // ESC and the bracket, 61 digits and the final A make 2 + 61 + 1 = 64 bytes, the longest
  // sequence that still counts as a key.
  const std::string longest_key = "\x1b[" + Repeat('1', 61) + "A";  // 64 bytes
  ASSERT_EQ(longest_key.size(), KeyDecoder::kMaxSequence);
  EXPECT_EQ(Show(DecodeWhole(longest_key)), Show({Ext(scan::Up)}));
  // One digit more makes 65 bytes: the sequence gives no key, its final letter does not leak out
  // as a character, and the x after it is kept.
  EXPECT_EQ(Show(DecodeWhole("\x1b[" + Repeat('1', 62) + "Ax")), Show({Char('x')}));
  EXPECT_EQ(Show(DecodeWhole("\x1bO" + Repeat('1', 62) + "Px")), Show({Char('x')}));
}

// Random bytes rich in the characters of escape sequences, cut at random:
// the keys never depend on the cuts.
TEST(KeyDecoder, RandomInputGivesTheSameKeysInAnyChunking) {
  // ESC stands in the list three times and the bracket twice, so sequences begin more often than
  // an even choice would give.
  const std::string alphabet = "\x1b\x1b\x1b[[O];~1;5 !/\x07\\APx\r\x03\xc3\xa9M<";
  std::uint32_t seed = 2024;
  // The shift discards the lowest bits, which repeat after a few steps in a generator of this kind
  // and would make the small remainders below follow a pattern.
  auto next = [&seed] { return (seed = seed * 1103515245u + 12345u) >> 8; };
  for (int round = 0; round < 3000; ++round) {
    std::string bytes;
    const std::size_t length = next() % 160;
    const bool long_run = next() % 3 == 0;  // runs that cross the length bound
    for (std::size_t i = 0; i < length; ++i) {
      // In a long run about three bytes in four are the digit 1; the rest come from the alphabet
      // and may begin, break or end a sequence.
      bytes.push_back(long_run && next() % 4 != 0 ? '1' : alphabet[next() % alphabet.size()]);
    }
    std::vector<std::size_t> cuts;
    // Steps of 1 to 9 keep the cuts rising and below the length, as DecodeCut needs. Empty input
    // gets no cuts.
    for (std::size_t at = 1; at < bytes.size(); at += 1 + next() % 9) cuts.push_back(at);
    ASSERT_EQ(Show(DecodeCut(bytes, cuts)), Show(DecodeCut(bytes, {}))) << "round " << round;
  }
}

}  // namespace
}  // namespace halverin
