#pragma once
// The network clients that share the radio, as the rest of the program sees
// them: how many there are, and the sets they ask of the radio, which leave
// through the main loop's send like a key's command.
#include <string>

namespace halverin {

class SharedRadio {
 public:
  virtual ~SharedRadio() = default;
  virtual int Clients() const = 0;
  virtual bool HasSet() const = 0;
  // The next client's set as the commands the keys use, "IF;" behind it.
  virtual std::string TakeSet() = 0;
};

}  // namespace halverin
