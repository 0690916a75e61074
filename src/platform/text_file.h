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

// The file read from start to end in pieces of kFilePiece bytes (the last
// one shorter), each handed to `each` in turn, so a file of any size is
// read in little memory. Only regular files are read.
constexpr std::size_t kFilePiece = std::size_t{64} << 10;
using EachPiece = std::function<void(std::string_view piece)>;
void ReadFileInPieces(const std::string& path, const EachPiece& each);

// The same in two steps: the file opened (failing as ReadFileStart does)
// before anything else is done, then read.
class FilePieces {
 public:
  explicit FilePieces(const std::string& path);
  ~FilePieces();
  FilePieces(const FilePieces&) = delete;
  FilePieces& operator=(const FilePieces&) = delete;
  void ReadAll(const EachPiece& each);

 private:
  std::string path_;
  int fd_ = -1;
};

// The whole file; a file longer than `limit` is refused (kind Other).
std::string ReadWholeFile(const std::string& path, std::size_t limit = kFileReadLimit);

// Creates the file or replaces its contents with `text`. The text goes to a
// new hidden file beside it (".NAME.XXXXXX") that takes the old one's place
// only once it is safely on the disk, so a failure leaves the old file as it
// was. Such hidden files of earlier saves of the same file that are older
// than a minute (left by a program killed while saving) are removed first.
void ReplaceFile(const std::string& path, std::string_view text);

// The same for a text written piece by piece: the pieces go to the hidden
// file, which takes the old one's place at Commit. Until then, and when
// anything fails, the old file stays as it was; one never committed is
// removed again.
class FileReplacement {
 public:
  explicit FileReplacement(const std::string& path);
  ~FileReplacement();
  FileReplacement(const FileReplacement&) = delete;
  FileReplacement& operator=(const FileReplacement&) = delete;

  void Write(std::string_view text);
  void Commit();

 private:
  void Flush();
  void WriteOut(std::string_view text);
  [[noreturn]] void Fail(int error);

  std::string path_, target_, temp_;
  int fd_ = -1;
  long long written_ = 0;
  std::string buffer_;
};

// What may follow the end of a file's data and is no data itself: blanks,
// tabs, NULs, line ends and 1Ah bytes.
bool IsFiller(char c);

// A file that is appended to ends its data at a byte 1Ah (the DOS
// end-of-file mark) among its last kEndMarkReach bytes that nothing but
// filler follows, else at its physical end: a 1Ah further from the end, or
// one with more data after it, is a stray byte inside the data. The offset
// of that end in `file`, which holds all of the file's bytes (or its last
// ones: the end is then counted from their start).
constexpr std::size_t kEndMarkReach = 128;
std::size_t DataEndOf(std::string_view file);

// What an append writes before its text, chosen from the data the text is
// to follow: the file's bytes before the point where appending starts (the
// last kFileReadLimit of them).
using AppendLead = std::function<std::string(std::string_view data)>;

// CR LF, unless the data are empty or end with a line end (CR or LF; NUL
// bytes do not count), so the text starts a line of its own.
std::string LineEndFirst(std::string_view data);

// The points of an append where a test may look at the file, hold the
// appending process while another one tries, or end it.
enum class AppendStep {
  Locked,   // the file is locked, nothing is read yet
  Writing,  // a write of the file is about to start
};
using AppendSeam = std::function<void(AppendStep)>;

// Writes `lead(data)` and `text` at the end of the file's data (above),
// creating the file when it is missing. The file is locked (flock,
// exclusive) from finding that end to the last byte written, so appends of
// two processes never meet. Over a 1Ah that filler follows, that tail is
// first copied to where it stays behind the text, and only then does the
// text overwrite the 1Ah, so the file reads at every moment as before or as
// after and holds every byte it held; a 1Ah that ended the file is simply
// overwritten. Nothing is removed from a file. A failure puts the file back
// as it was. With no text nothing is written at all.
void AppendToFile(const std::string& path, std::string_view text,
                  const AppendLead& lead = LineEndFirst, const AppendSeam& seam = {});

}  // namespace halverin
