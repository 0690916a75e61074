#include "convert/read_memories.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "convert/memory_file_name.h"
#include "convert/memory_readout.h"
#include "memory/memory_file.h"
#include "platform/failure.h"
#include "platform/termios_serial_port.h"

namespace halverin {
namespace {

bool ReadableWithin(int fd, std::chrono::milliseconds bound) {
  pollfd pfd{fd, POLLIN, 0};
  for (;;) {
    const int ready = poll(&pfd, 1, static_cast<int>(bound.count()));
    if (ready >= 0) return ready > 0;
    if (errno != EINTR) return false;
  }
}

// On a terminal one line that counts up; elsewhere (a log, a pipe) a line
// every ten channels.
class Progress {
 public:
  explicit Progress(std::ostream& err) : err_(err), terminal_(isatty(STDERR_FILENO) == 1) {}

  void Read(int channel) {
    const std::string count = std::to_string(channel + 1);
    if (terminal_) {
      err_ << "\rhalverin: channels read: " << count << " of 100" << std::flush;
    } else if ((channel + 1) % 10 == 0) {
      err_ << "halverin: channels read: " << count << " of 100\n" << std::flush;
    }
  }

  void End() {
    if (terminal_) err_ << "\n";
  }

 private:
  std::ostream& err_;
  bool terminal_;
};

int InUse(const MemoryTable& table) {
  int count = 0;
  for (int slot = 0; slot < kRadioMemoryChannels; ++slot) count += !table[slot].channel.empty();
  return count;
}

}  // namespace

int RunReadMemories(const ReadMemoriesRequest& request, std::ostream& err) {
  std::error_code error;
  if (!request.force &&
      std::filesystem::exists(std::filesystem::symlink_status(request.file, error))) {
    err << "halverin: " << request.file << " exists; give --force to replace it\n";
    return 1;
  }
  WarnIfUtilitiesCannotOpen(request.file, err);
  Progress progress(err);
  try {
    TermiosSerialPort port(request.ports);
    port.Open(request.port);
    const ReadoutLine line{port, [&port](std::chrono::milliseconds bound) {
                             return ReadableWithin(port.Descriptor(), bound);
                           }};
    const MemoryTable table =
        ReadRadioMemories(line, [&progress](int channel) { progress.Read(channel); });
    progress.End();
    WriteMemoryFile(table, request.file);
    err << "halverin: " << request.file << ": channels read: 100, in use: " << InUse(table)
        << ", empty: " << kRadioMemoryChannels - InUse(table) << "\n";
    return 0;
  } catch (const ReadoutFailed& failed) {
    progress.End();
    err << "halverin: the radio on port " << request.port << " ("
        << request.ports.at(request.port) << ") gave no usable answer to the read of " << failed.what()
        << "; " << request.file << " was not written\n";
    return 1;
  } catch (const std::exception& failure) {
    progress.End();
    err << "halverin: " << failure.what() << "\n";
    return 1;
  }
}

}  // namespace halverin
