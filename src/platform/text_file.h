// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Text files as the program uses them: read at once, replaced whole, or
// appended to. Failures come as Failure with FailureSource::File; none
// leaves a file with less than it held before.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace halverin {

// More than any file the program writes will ever hold; a bound on what an
// odd file can make the program take into memory.
constexpr std::size_t kFileReadLimit = std::size_t{1} << 20;

// The file's first `limit` bytes, all of it when shorter. Only regular
// files are read: a directory, a pipe or a device is refused.
std::string ReadFileStart(const std::string& path, std::size_t limit = kFileReadLimit);

// The whole file; a file longer than `limit` is refused (kind Other).
std::string ReadWholeFile(const std::string& path, std::size_t limit = kFileReadLimit);

// Creates the file or replaces its contents with `text`. The text goes to a
// new hidden file beside it (".NAME.XXXXXX") that takes the old one's place
// only once it is safely on the disk, so a failure leaves the old file as it
// was. Such hidden files of earlier saves of the same file that are older
// than a minute (left by a program killed while saving) are removed first.
void ReplaceFile(const std::string& path, std::string_view text);

// A file that is appended to ends its data at its first byte 1Ah among its
// last kEndMarkReach bytes, else at its physical end; a 1Ah further from the
// end is a stray byte inside the data. The offset of that end in `file`,
// which holds all of the file's bytes (or its last ones: the end is then
// counted from their start).
constexpr std::size_t kEndMarkReach = 128;
std::size_t DataEndOf(std::string_view file);

// What an append writes before its text, chosen from the data the text is
// to follow: the file's bytes before the point where appending starts (the
// last kFileReadLimit of them).
using AppendLead = std::function<std::string(std::string_view data)>;

// CR LF, unless the data are empty or end with a line end (CR or LF; NUL
// bytes do not count), so the text starts a line of its own.
std::string LineEndFirst(std::string_view data);

// The points of an append where a test may look at the file, or hold the
// appending process while another one tries.
enum class AppendStep {
  Locked,     // the file is locked, nothing is read yet
  MarkMoved,  // the text and a 1Ah behind it stand over the old 1Ah; the old
              // bytes after it not yet put back behind the new one
};
using AppendSeam = std::function<void(AppendStep)>;

// Writes `lead(data)` and `text` at the end of the file's data (above),
// creating the file when it is missing. The file is locked (flock,
// exclusive) from finding that end to the last byte written, so appends of
// two processes never meet. Over a 1Ah the text goes first with a 1Ah
// behind it, then the bytes that followed the old 1Ah are put back behind
// that one, so the file reads at every moment as before or as after; a 1Ah
// that ended the file is simply overwritten. Nothing is removed from a
// file. A failure puts the file back as it was. With no text nothing is
// written at all.
void AppendToFile(const std::string& path, std::string_view text,
                  const AppendLead& lead = LineEndFirst, const AppendSeam& seam = {});

}  // namespace halverin
