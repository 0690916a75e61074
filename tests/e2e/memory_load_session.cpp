// SPDX-License-Identifier: GPL-3.0-or-later
#include "e2e/memory_load_session.h"

#include <stdlib.h>

#include <fstream>
#include <string>
#include <vector>

#include "e2e/channel_list.h"
#include "e2e/free_port.h"

namespace halverin::e2e {
namespace {

// Sets up one memory-load run: a scratch directory gets the channel list, then the program starts
// inside it, and teardown ends the session before the files go.
std::filesystem::path ScratchDirectory() {
  char name[] = "/tmp/halverin-e2e-loadXXXXXX";
  return mkdtemp(name);
}

}  // namespace

MemoryLoadSession::MemoryLoadSession(int channels, long first_hz)
    : sim_({"--pace"}), dir_(ScratchDirectory()), port_(FreePort()) {
  std::ofstream(dir_ / "band.str", std::ios::binary) << ChannelList(channels, first_hz);
  // The program writes its files where it starts.
  const auto previous = std::filesystem::current_path();
  // The working directory is inherited at start, so it changes before the session is built and is
  // put back afterwards.
  std::filesystem::current_path(dir_);
  terminal_ = std::make_unique<TerminalSession>(
      std::vector<std::string>{HALVERIN_BINARY, "--port", "1=" + sim_.device(), "--rigctld",
                               std::to_string(port_)},
      25, 80, WithUartOutputQueue(sim_.device()));
  std::filesystem::current_path(previous);
}

MemoryLoadSession::~MemoryLoadSession() {
  // Reset by hand because members are otherwise destroyed only after this body, when the directory
  // is already gone.
  terminal_.reset();
  std::filesystem::remove_all(dir_);
}

}  // namespace halverin::e2e
