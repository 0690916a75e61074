// SPDX-License-Identifier: GPL-3.0-or-later
#include "convert/read_memories.h"

#include <filesystem>
#include <string>
#include <vector>

#include "convert/conversion_report.h"
#include "convert/memory_file_name.h"
#include "convert/memory_readout.h"
#include "convert/pc_text.h"
#include "core/answer_fields.h"
#include "memory/memory_file.h"
#include "platform/failure.h"

namespace halverin {
namespace {

// On a terminal one line that counts up; elsewhere (a log, a pipe) a line
// every ten channels.
class Progress {
 public:
  Progress(std::ostream& err, bool terminal) : err_(err), terminal_(terminal) {}

  void Read(int channel) {
    // Channels count from 0, so channel 9 reports 10 and brings the first line in a log.
    const std::string count = std::to_string(channel + 1);
    if (terminal_) {
      err_ << "\rhalverin: channels read: " << count << " of 100" << std::flush;
    } else if ((channel + 1) % 10 == 0) {
      err_ << "halverin: channels read: " << count << " of 100\n" << std::flush;
    }
  }

  // The counting line has no line end of its own, so this comes before any further message;
  // otherwise that message would run on behind the count.
  void End() {
    if (terminal_) err_ << "\n";
  }

 private:
  std::ostream& err_;
  bool terminal_;
};

struct CarriedNotes {
  int kept = 0;
  std::vector<std::string> dropped;  // one message each, the note in it
};

// The radio holds no notes. A file replaced with --force keeps each note
// whose channel the radio still holds at the same frequency; the others
// are told with their lines, so none is lost without a word.
CarriedNotes CarryNotes(const std::string& file, MemoryTable& table) {
  CarriedNotes carried;
  std::error_code error;
  // With no regular file there are no notes to carry. The error code keeps a failed lookup from
  // throwing.
  if (!std::filesystem::is_regular_file(file, error)) return carried;
  for (const MemoryFileRecord& line : MemoryFileRecords(ReadMemoryFile(file))) {
    const MemoryRecord& old = line.record;
    if (old.notes.empty()) continue;
    // The slot index comes from the file's text, so exactly two digits are required first; that
    // bounds it to 0 to 99.
    const bool number = old.channel.size() == 2 && AllDigits(old.channel);
    MemoryRecord* now = number ? &table[NumberOf(old.channel)] : nullptr;
    // An empty slot has no channel text and so never matches. Frequencies are compared as text,
    // leading zeros included.
    if (now && now->channel == old.channel && now->frequency == old.frequency) {
      now->notes = old.notes;
      ++carried.kept;
      continue;
    }
    const std::string why = !now                   ? "it names no channel"
                            : now->channel.empty() ? "the radio's channel is empty"
                                                   : "the radio's channel holds another frequency";
    carried.dropped.push_back(
        AtLine(file, line.line, "note \"" + Utf8FromPc(old.notes) + "\" not kept: " + why));
  }
  return carried;
}

int InUse(const MemoryTable& table) {
  int count = 0;
  for (int slot = 0; slot < kRadioMemoryChannels; ++slot) count += !table[slot].channel.empty();
  return count;
}

}  // namespace

int ReadMemoriesIntoFile(const ReadMemoriesRequest& request, const ReadoutLine& line,
                         std::ostream& err) {
  std::error_code error;
  // The link itself is looked at, not its target, so a symbolic link that points nowhere also
  // counts as an existing file.
  if (!request.force &&
      std::filesystem::exists(std::filesystem::symlink_status(request.file, error))) {
    err << "halverin: " << request.file << " exists; give --force to replace it\n";
    return 1;
  }
  WarnIfUtilitiesCannotOpen(request.file, err);
  Progress progress(err, request.progress_counts_up);
  // Declared outside the try block so that the handler can still tell how far the reading came.
  int channels_read = 0;
  try {
    line.port.Open(request.port);
    MemoryTable table = ReadRadioMemories(line, [&](int channel) {
      channels_read = channel + 1;
      progress.Read(channel);
    });
    progress.End();
    // The old notes have to be read before the write replaces their file, and after the readout,
    // since each is matched against what the radio holds now.
    const CarriedNotes carried = CarryNotes(request.file, table);
    WriteMemoryFile(table, request.file);
    for (const std::string& message : carried.dropped) err << message << "\n";
    err << "halverin: " << request.file << ": channels read: 100, in use: " << InUse(table)
        << ", empty: " << kRadioMemoryChannels - InUse(table)
        << ", notes kept from the file replaced: " << carried.kept << "\n";
    // A dropped note gives status 1 although the new file has been written.
    return carried.dropped.empty() ? 0 : 1;
  } catch (const ReadoutFailed& failed) {
    // This handler stands before the general one, which would otherwise catch ReadoutFailed too,
    // as it derives from std::exception.
    progress.End();
    err << "halverin: the radio on port " << request.port << " (" << request.device
        << ") gave no usable answer to the read of " << failed.what() << "; " << request.file
        << " was not written\n";
    return 1;
  } catch (const std::exception& failure) {
    // A port that does not open arrives here with 0 channels read, a failed write with 100.
    progress.End();
    err << "halverin: " << failure.what() << "; channels read: " << channels_read << ", "
        << request.file << " was not written\n";
    return 1;
  }
}

}  // namespace halverin
