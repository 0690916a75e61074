// SPDX-License-Identifier: GPL-3.0-or-later
#include "convert/memory_readout.h"

#include "core/answer_fields.h"
#include "radio/command_link.h"
#include "radio/commands.h"

namespace halverin {
namespace {

// Reads the channels in strict turn: a question goes out only once the channel before it has given
// a record. Bytes from the port collect in one buffer that outlives a single question, are cut
// into answers at each ";", and go through a strict field check that yields a record, an empty
// record or nothing. Input left from earlier is dropped once, before the first question. A channel
// that fails its last attempt ends the whole run by exception, so a table is returned only when
// complete.
constexpr int kTries = 2;

std::string TwoDigits(int value) { return (value < 10 ? "0" : "") + std::to_string(value); }

bool Flag(char c) { return c == '0' || c == '1'; }

using Deadline = std::chrono::steady_clock::time_point;

// The next answer the radio completes, without its ";"; nothing when none
// comes before the deadline.
class AnswerReader {
 public:
  explicit AnswerReader(ReadoutLine line) : line_(line) {}

  std::optional<std::string> Next(Deadline deadline) {
    for (;;) {
      // One read can bring several answers, so those already buffered are handed out before the
      // clock is looked at. Text after the ";" stays for the next call.
      if (const std::size_t end = pending_.find(';'); end != std::string::npos) {
        std::string answer = pending_.substr(0, end);
        pending_.erase(0, end + 1);
        return answer;
      }
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          deadline - std::chrono::steady_clock::now());
      // The cast cuts off fractions, so less than a millisecond left counts as time up.
      if (left <= std::chrono::milliseconds::zero() || !line_.wait_readable(left))
        return std::nullopt;
      const std::size_t waiting = line_.port.Waiting();
      if (waiting > 0) pending_ += line_.port.Read(waiting);
    }
  }

  // What came before the first question (reports the radio sends by itself).
  void Forget() {
    pending_.clear();
    while (line_.wait_readable(std::chrono::milliseconds::zero()) && line_.port.Waiting() > 0)
      line_.port.Read(line_.port.Waiting());
  }

 private:
  ReadoutLine line_;
  // An answer still incomplete at the deadline stays here, and the next attempt goes on with it.
  std::string pending_;
};

// One question; answers other than this channel's (a report the radio
// sends by itself) are passed over. Nothing when the time runs out or the
// radio refuses. The bound holds for the whole wait, however many reports
// come meanwhile: automatic information can keep them coming for ever.
std::optional<MemoryRecord> AskOnce(ReadoutLine line, AnswerReader& answers, int channel,
                                    std::string& trouble) {
  line.port.Write(cmd::MemoryRead("0", TwoDigits(channel)));
  const Deadline deadline = std::chrono::steady_clock::now() + kAnswerBound;
  for (std::optional<std::string> answer = answers.Next(deadline); answer;
       answer = answers.Next(deadline)) {
    if (answer->rfind("MR", 0) == 0) {
      if (std::optional<MemoryRecord> record = RecordOfMemoryAnswer(*answer, channel))
        return record;
      // The parser gives nothing both for another channel and for a bad answer; this tells them
      // apart. While 07 is awaited, a late answer with "06" here is passed over, but a malformed
      // one for 07 ends the attempt.
      if (answer->size() >= 6 && answer->substr(4, 2) != TwoDigits(channel)) continue;
      trouble = "an answer that does not read (\"" + *answer + ";\")";
      return std::nullopt;
    }
    if (IsErrorReply(*answer)) {
      trouble = "the radio's error reply \"" + *answer + ";\"";
      return std::nullopt;
    }
  }
  trouble = "no answer within " + std::to_string(kAnswerBound.count()) + " ms";
  return std::nullopt;
}

}  // namespace

std::optional<MemoryRecord> RecordOfMemoryAnswer(std::string_view answer, int channel) {
  if (answer.size() == 23 && answer.back() == ' ') answer.remove_suffix(1);
  if (answer.size() != 22 || answer.substr(0, 2) != "MR" || !Flag(answer[2]) || answer[3] != ' ')
    return std::nullopt;
  // In "MR0 050001402500030112" the channel is 05, the frequency 00014025000 (14.025 MHz), then
  // mode 3, lockout 0, tone encode 1 and tone number 12.
  const std::string_view number = answer.substr(4, 2);
  const std::string_view hertz = answer.substr(6, 11);
  const std::string_view tone = answer.substr(20, 2);
  if (number != TwoDigits(channel) || !AllDigits(hertz) || !AllDigits(tone) || answer[17] < '1' ||
      answer[17] > '9' || !Flag(answer[18]) || !Flag(answer[19]))
    return std::nullopt;
  if (hertz.find_first_not_of('0') == std::string_view::npos) return MemoryRecord{};
  MemoryRecord record;
  record.split = std::string(1, answer[2]);
  record.channel = std::string(number);
  record.frequency = std::string(hertz);
  record.mode = std::string(1, answer[17]);
  record.lockout = std::string(1, answer[18]);
  record.toneEncode = std::string(1, answer[19]);
  record.toneNumber = std::string(tone);
  return record;
}

MemoryTable ReadRadioMemories(ReadoutLine line, const std::function<void(int)>& after_channel) {
  MemoryTable table;
  AnswerReader answers(line);
  answers.Forget();
  for (int channel = 0; channel < kRadioMemoryChannels; ++channel) {
    std::string trouble;
    std::optional<MemoryRecord> record;
    // An empty record still counts as an answer and ends the attempts. After a failure, the text
    // of the last attempt is the one reported.
    for (int attempt = 0; attempt < kTries && !record; ++attempt)
      record = AskOnce(line, answers, channel, trouble);
    if (!record) throw ReadoutFailed(channel, "channel " + TwoDigits(channel) + ": " + trouble);
    table[channel] = *record;
    after_channel(channel);
  }
  return table;
}

}  // namespace halverin
