#include "support/key_script.h"

namespace halverin::test {

Key Fn(int number) { return ExtendedKey(58 + number); }

Keys Chars(std::string_view text) {
  Keys keys;
  for (char c : text) keys.push_back(Key(1, c));
  return keys;
}

Keys operator+(Keys a, const Keys& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

void PutInBuffer(Scenario& s, const Keys& keys) {
  s.keyboard.typed.assign(keys.begin(), keys.end());
}

void StartWith(Scenario& s, std::string_view radio_first, const Keys& keys) {
  s.Type("1");
  if (!radio_first.empty()) s.RadioSends(radio_first);
  for (const Key& key : keys) s.Press(key);
}

std::vector<std::string> CommandsSent(const Scenario& s) {
  const std::vector<std::string> writes = s.WritesAfterStartUp();
  std::vector<std::string> commands;
  for (std::size_t i = 1; i < writes.size(); ++i) {
    const std::string& w = writes[i];
    const bool polled = w.size() >= kPollSent.size() &&
                        w.compare(w.size() - kPollSent.size(), kPollSent.size(), kPollSent) == 0;
    commands.push_back(polled ? w.substr(0, w.size() - kPollSent.size()) : "<no poll> " + w);
  }
  return commands;
}

std::vector<std::string> CommandsFor(std::string_view radio_first, const Keys& keys) {
  Scenario s;
  StartWith(s, radio_first, keys);
  s.Run();
  return CommandsSent(s);
}

}  // namespace halverin::test
