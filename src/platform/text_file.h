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
// new file beside it that takes the old one's place only once it is safely
// on the disk, so a failure leaves the old file as it was.
void ReplaceFile(const std::string& path, std::string_view text);

// What an append writes before its text, chosen from the data the text is
// to follow: the file's bytes before the point where appending starts.
using AppendLead = std::function<std::string(std::string_view data)>;

// CR LF, unless the data are empty or end with a line end (CR or LF; NUL
// bytes do not count), so the text starts a line of its own.
std::string LineEndFirst(std::string_view data);

// Writes `lead(data)` and `text` at the end of the file's data, creating the
// file when it is missing. The data end where a read stops: at the first
// byte 1Ah of the file, which the text overwrites together with what follows
// it, or else at the file's end. A failure puts the file back as it was.
// With no text nothing is written at all.
void AppendToFile(const std::string& path, std::string_view text,
                  const AppendLead& lead = LineEndFirst);

}  // namespace halverin
