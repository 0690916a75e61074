// SPDX-License-Identifier: GPL-3.0-or-later
#include "simulator/radio_model.h"

#include <cctype>

#include "simulator/answer_format.h"
#include "simulator/command_table.h"

namespace halverin::sim {
namespace {

constexpr const char* kErrorReply = "?;";

// Meter readings and the automatic-information switch itself are not
// changes the radio reports.
bool SameSettings(TransceiverState a, const TransceiverState& b) {
  // `a` is a copy, so the ignored fields can be levelled here and the rest left to the state's own
  // comparison, which then covers new fields too.
  a.readings = b.readings;
  a.auto_info = b.auto_info;
  return a == b;
}

// Gives an empty string unless the text begins with two letters, so "F" and "1A" both end up as
// unknown commands.
std::string UpperLetters(std::string_view text) {
  std::string letters;
  for (char c : text.substr(0, 2)) {
    // The cast matters: passing a negative char to isalpha or toupper is undefined behaviour.
    if (!std::isalpha(static_cast<unsigned char>(c))) return {};
    letters += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  return letters.size() == 2 ? letters : std::string();
}

}  // namespace

std::string RadioModel::Receive(std::string_view bytes) {
  if (!switched_on_) return {};
  std::string sent;
  for (const Frame& frame : framer_.Feed(bytes)) {
    // Logged before it is executed, so rejected commands appear in the log as well.
    log_.push_back(frame.text);
    sent += Execute(frame);
  }
  return sent;
}

std::string RadioModel::Execute(const Frame& frame) {
  if (frame.too_long) return kErrorReply;
  const CommandHandler handler = FindCommand(UpperLetters(frame.text));
  if (handler == nullptr) return kErrorReply;
  // A known command has two letters, so the text is long enough for substr(2). "FA" alone leaves
  // empty parameters, which the handlers that can be queried take as a read.
  const CommandResult answer = handler(state_, std::string_view(frame.text).substr(2));
  if (!answer) return kErrorReply;
  return *answer;
}

std::string RadioModel::ReportIfChanged(const TransceiverState& before) const {
  // Called only from the operator's actions, never from Receive, which is why the computer's own
  // commands are not echoed back as reports.
  if (!switched_on_ || !state_.auto_info || SameSettings(before, state_)) return {};
  return InformationAnswer(state_);
}

// Scanning and transmitting end with the power; other settings are left alone.
void RadioModel::SwitchOff() {
  switched_on_ = false;
  state_.scan_on = false;
  state_.transmitting = false;
}

// A command cut off by the switch is not finished by what comes after.
void RadioModel::SwitchOn() {
  // Switching on a radio that is already on must do nothing, or it would turn automatic
  // information off and drop a half-received command.
  if (switched_on_) return;
  switched_on_ = true;
  state_.auto_info = false;
  framer_ = CommandFramer{};
}

std::vector<std::string> RadioModel::TakeCommandLog() {
  std::vector<std::string> taken;
  // Swapping with an empty vector hands over the entries without copying them and leaves the log
  // empty.
  taken.swap(log_);
  return taken;
}

}  // namespace halverin::sim
