#pragma once
// Waiting for keys. Reception runs between the reads, so answers from the
// radio are shown while the operator thinks; the wait itself sleeps in poll().
#include <chrono>

#include "frame/program.h"

namespace halverin {

// Throws away every key typed so far.
void DiscardTypeAhead(Program& p);
// Waits for one key; keys typed before are taken first.
Key WaitKey(Program& p);
// Discards the keys typed ahead, then waits for a new one.
Key DiscardAndWaitKey(Program& p);
// Shows the screen and does nothing for a moment: no key, no reception.
void Pause(Program& p, std::chrono::milliseconds length);
// A moment in which answers from the radio are still handled; keys typed
// meanwhile stay in the keyboard buffer.
void PauseWithReception(Program& p, std::chrono::milliseconds length);

}  // namespace halverin
