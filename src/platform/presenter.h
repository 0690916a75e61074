// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the event wait and the shell need of the terminal that shows the
// screen buffer.
namespace halverin {

class Presenter {
 public:
  virtual ~Presenter() = default;
  // Brings the terminal up to date with the buffer (only what changed).
  virtual void Present() = 0;
  // False while the terminal is too small and shows a notice instead.
  virtual bool ShowsScreen() const = 0;
  // The terminal changed size: take the new size and paint everything again.
  virtual void Resized() = 0;
  // Hands the terminal to another program, and takes it back.
  virtual void Suspend() = 0;
  virtual void Resume() = 0;
};

}  // namespace halverin
