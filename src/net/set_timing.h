#pragma once
// How long a client's set may take.
#include <chrono>

namespace halverin {

// The longest a set waits for its reply: the radio's report of it, or a
// refusal when the program could not send it.
inline constexpr std::chrono::milliseconds kSetReplyBound{2500};

}  // namespace halverin
