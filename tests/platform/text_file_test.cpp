// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/text_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <string>

#include "platform/failure.h"
#include "platform/file_errors.h"
#include "support/file_size_limit.h"
#include "support/scratch_dir.h"

namespace halverin {
namespace {

using namespace std::string_literals;
using test::FileSizeLimit;
using test::ScratchDir;

// The kind of the failure the operation throws; nothing when it succeeds.
template <typename Operation>
std::optional<FailureKind> FailureOf(Operation operation) {
  // Only Failure is caught; any other exception leaves the function and fails the test. When
  // nothing is thrown, the empty result differs from every kind, so a comparison with an expected
  // kind fails as well.
  try {
    operation();
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.source(), FailureSource::File) << failure.what();
    return failure.kind();
  }
  return std::nullopt;
}

TEST(FileFailureKind, HostErrorsMapToTheKindsTheProgramTellsApart) {
  struct Mapping {
    int error;
    // The step decides the kind for ENOENT: a file missing when opened for reading is
    // FileNotFound, while the same error at another step is Other. EIO gives DeviceIoError at both
    // steps.
    FileStep step;
    FailureKind kind;
  };
  const Mapping cases[] = {
      {ENOENT, FileStep::OpenForReading, FailureKind::FileNotFound},
      {ENOENT, FileStep::Other, FailureKind::Other},
      {EIO, FileStep::Other, FailureKind::DeviceIoError},
      {EIO, FileStep::OpenForReading, FailureKind::DeviceIoError},
      {ENOSPC, FileStep::Other, FailureKind::DiskFull},
      {EDQUOT, FileStep::Other, FailureKind::DiskFull},
      {EFBIG, FileStep::Other, FailureKind::DiskFull},
      {ENOMEDIUM, FileStep::OpenForReading, FailureKind::DiskNotReady},
      {ENXIO, FileStep::Other, FailureKind::DiskNotReady},
      {ENODEV, FileStep::Other, FailureKind::DiskNotReady},
      {EROFS, FileStep::Other, FailureKind::DiskNotReady},
      {EACCES, FileStep::OpenForReading, FailureKind::Other},
      {EISDIR, FileStep::Other, FailureKind::Other},
      {ENOTDIR, FileStep::OpenForReading, FailureKind::Other},
      {ENAMETOOLONG, FileStep::Other, FailureKind::Other},
  };
  for (const Mapping& c : cases) EXPECT_EQ(FileFailureKind(c.error, c.step), c.kind) << c.error;
}

TEST(ReadFile, GivesTheBytesAsTheyAre) {
  ScratchDir dir;
  // The length is given because the text holds a zero byte, at which a plain literal would end:
  // three characters, CR, LF, 00h, 1Ah and FFh make 8.
  const std::string bytes("a,b\r\n\0\x1A\xFF", 8);
  dir.Write("f", bytes);
  EXPECT_EQ(ReadWholeFile(dir.Path("f")), bytes);
  EXPECT_EQ(ReadFileStart(dir.Path("f"), 3), "a,b");
}

TEST(ReadFile, WhatCannotBeRead) {
  ScratchDir dir;
  dir.Write("file", "x");
  mkdir(dir.Path("sub").c_str(), 0777);
  mkfifo(dir.Path("pipe").c_str(), 0666);
  // A missing directory counts as a missing file, but a path that runs through a plain file does
  // not. The last name holds a zero byte; cut off there it would become "fi", so it has to be
  // refused as a whole.
  const std::pair<std::string, FailureKind> cases[] = {
      {dir.Path("missing"), FailureKind::FileNotFound},
      {dir.Path("no-dir/missing"), FailureKind::FileNotFound},
      {dir.Path("file/below"), FailureKind::Other},
      {dir.Path("sub"), FailureKind::Other},
      {dir.Path("pipe"), FailureKind::Other},  // and it does not wait for a writer
      {std::string("fi\0le", 5), FailureKind::Other},
  };
  // The capture makes a new reference named path, because before C++20 a lambda cannot capture a
  // structured binding directly.
  for (const auto& [path, kind] : cases)
    EXPECT_EQ(FailureOf([&path = path] { ReadWholeFile(path); }), kind) << path;
}

TEST(ReadFile, AFileOverTheLimitIsRefusedWhole) {
  ScratchDir dir;
  dir.Write("f", std::string(100, 'x'));
  // The limit is inclusive: 100 bytes pass at 100, and at 99 the call fails instead of returning
  // the first 99.
  EXPECT_EQ(ReadWholeFile(dir.Path("f"), 100).size(), 100u);
  EXPECT_EQ(FailureOf([&] { ReadWholeFile(dir.Path("f"), 99); }), FailureKind::Other);
}

TEST(ReplaceFile, CreatesOrReplacesAndLeavesNothingElse) {
  ScratchDir dir;
  ReplaceFile(dir.Path("f"), "first text");
  EXPECT_EQ(dir.Read("f"), "first text");
  // Shorter than the first text, so any rest of the old contents would show.
  ReplaceFile(dir.Path("f"), "new");
  EXPECT_EQ(dir.Read("f"), "new");
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"f"});
}

// A program killed in the middle of a save leaves its hidden temporary file
// behind; the next save of that file removes those older than a minute, and
// nothing else.
TEST(ReplaceFile, RemovesItsOwnStaleTemporaryFiles) {
  const struct {
    // A name matches when it is a dot, the target's name, a dot and exactly six letters or digits.
    // For "f" that rules out ".f.txt.Ab3xYz", which has the form used for "f.txt".
    std::string name;
    int age_seconds;
    bool removed;
  } cases[] = {
      {".f.Ab3xYz", 3600, true},      {".f.000000", 61, true},
      {".f.Ab3xYq", 5, false},      // a save that may still be under way
      {".f.Ab3xY", 3600, false},    // not a name the save makes
      {".f.Ab3xYzz", 3600, false},  //
      {".f.Ab-xYz", 3600, false},   //
      {".g.Ab3xYz", 3600, false},   // another file's
      {"f.Ab3xYz", 3600, false},    //
      {".f.txt.Ab3xYz", 3600, false},
  };
  ScratchDir dir;
  // "f" is listed from the start although only the save below creates it.
  std::vector<std::string> kept = {"f"};
  for (const auto& c : cases) {
    dir.Write(c.name, "an earlier save");
    // The two entries are the access and the modification time; both are set back by the age of
    // the case.
    const timespec when[2] = {{std::time(nullptr) - c.age_seconds, 0},
                              {std::time(nullptr) - c.age_seconds, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, dir.Path(c.name).c_str(), when, 0), 0);
    if (!c.removed) kept.push_back(c.name);
  }
  ASSERT_EQ(mkdir(dir.Path(".f.dirXYZ").c_str(), 0777), 0);  // only files go
  kept.push_back(".f.dirXYZ");
  ReplaceFile(dir.Path("f"), "new");
  // The names were added in table order and have to be sorted to compare equal with the directory
  // listing.
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(dir.Entries(), kept);
  EXPECT_EQ(dir.Read("f"), "new");
}

TEST(ReplaceFile, KeepsTheOldFilesPermissionsAndLinks) {
  ScratchDir dir;
  dir.Write("real", "old");
  chmod(dir.Path("real").c_str(), 0640);
  // The target is relative, so it is resolved from the link's own directory and not from the one
  // the test runs in.
  ASSERT_EQ(symlink("real", dir.Path("link").c_str()), 0);
  // The text has to reach the file behind the link. Renaming a new file over the link itself would
  // turn it into a plain file and leave "real" with the old text.
  ReplaceFile(dir.Path("link"), "new");
  EXPECT_EQ(dir.Read("real"), "new");
  struct stat status {};
  // lstat looks at the link itself, while the stat call further down follows it to the file whose
  // mode must still be 0640.
  ASSERT_EQ(lstat(dir.Path("link").c_str(), &status), 0);
  EXPECT_TRUE(S_ISLNK(status.st_mode));
  ASSERT_EQ(stat(dir.Path("real").c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0640u);
}

TEST(ReplaceFile, AFullDiskKeepsTheOldFile) {
  ScratchDir dir;
  const std::string old_text(300, 'o');
  dir.Write("f", old_text);
  {
    // Set only after the 300 old bytes are written, and lifted at the end of the block. The 1300
    // new bytes cannot fit under 100, and the host's EFBIG counts as a full disk.
    const FileSizeLimit limit(100);
    EXPECT_EQ(FailureOf([&] { ReplaceFile(dir.Path("f"), std::string(1300, 'n')); }),
              FailureKind::DiskFull);
  }
  EXPECT_EQ(dir.Read("f"), old_text);
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"f"});
}

TEST(ReplaceFile, WhatCannotBeReplaced) {
  ScratchDir dir;
  mkdir(dir.Path("sub").c_str(), 0777);
  dir.Write("file", "x");
  mkfifo(dir.Path("pipe").c_str(), 0666);
  // A missing directory is Other here and not FileNotFound as in reading, because that kind
  // belongs to opening for reading.
  const std::pair<std::string, FailureKind> cases[] = {
      {dir.Path("sub"), FailureKind::Other},
      {dir.Path("pipe"), FailureKind::Other},
      {dir.Path("no-dir/f"), FailureKind::Other},
      {dir.Path("file/below"), FailureKind::Other},
  };
  for (const auto& [path, kind] : cases)
    EXPECT_EQ(FailureOf([&path = path] { ReplaceFile(path, "text"); }), kind) << path;
  // A refused save must leave no temporary file behind either.
  EXPECT_EQ(dir.Entries(), (std::vector<std::string>{"file", "pipe", "sub"}));
  struct stat status {};
  ASSERT_EQ(lstat(dir.Path("pipe").c_str(), &status), 0);
  EXPECT_TRUE(S_ISFIFO(status.st_mode)) << "a pipe, like a device, is never renamed over";
}

// A file its owner made read-only is kept, as writing it in place would
// be refused. Root may write any file, so the child gives that up first.
TEST(TextFileDeathTest, AFileThatMayNotBeWrittenIsNotReplaced) {
  ScratchDir dir;
  // Open to everyone, so that the child can still create files here after giving up root. The
  // refusal then comes from the mode of "f" and not from the directory.
  chmod(dir.path().c_str(), 0777);
  dir.Write("f", "old");
  chmod(dir.Path("f").c_str(), 0444);
  // The group is given up before the user, since without root setgid would no longer be allowed.
  // Exit code 2 means that root could not be given up, 1 that the save succeeded or failed with
  // another kind. _Exit runs no destructors, so the child does not remove the directory that the
  // parent looks at next.
  EXPECT_EXIT(
      {
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) std::_Exit(2);
        const auto kind = FailureOf([&] { ReplaceFile(dir.Path("f"), "new"); });
        std::_Exit(kind == FailureKind::Other ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
  EXPECT_EQ(dir.Read("f"), "old");
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"f"});
}

struct AppendCase {
  std::string_view what;
  // The whole contents of the file before and after "new" with CR LF is appended.
  std::string before, after;
};

TEST(AppendToFile, StartsAtTheEndOfTheData) {
  // Puts a 1Ah before it 201 bytes from the end, well outside the last 128.
  const std::string long_data(200, 'd');
  // A 1Ah ends the data when it lies in the last 128 bytes, itself counted, and only filler
  // follows: blanks, tabs, CR, LF, 00h or further 1Ah. In "a", 1Ah and 127 blanks it is 128 bytes
  // from the end and counts; one more blank makes it data. Some literals are split after \x1A
  // because a hex escape takes in every hex digit that follows, so "\x1Ab" would be one oversized
  // character.
  const AppendCase cases[] = {
      {"at the end", "old\r\n", "old\r\nnew\r\n"},
      {"into an empty file", "", "new\r\n"},
      {"over a final 1Ah", "old\r\n\x1A", "old\r\nnew\r\n"},
      // The new lines never run on into a last line without its line end.
      // The filler that followed a 1Ah near the end moves behind the new
      // text with the 1Ah: nothing is dropped, and it still reads as no data.
      {"over a 1Ah near the end, keeping the filler after it",
       "old\x1A"
       "\r\n \t\0\x1A"s,
       "old\r\nnew\r\n\x1A"
       "\r\n \t\0\x1A"s},
      {"1Ah exactly 128 bytes from the end", "a\x1A" + std::string(127, ' '),
       "a\r\nnew\r\n\x1A" + std::string(127, ' ')},
      // Further from the end, or before more data, a 1Ah is a stray byte
      // inside the data.
      {"at the end after a 1Ah 129 bytes from it", "a\x1A" + std::string(128, ' '),
       "a\x1A" + std::string(128, ' ') + "\r\nnew\r\n"},
      {"at the end after a 1Ah before the last 128 bytes", "a\x1A" + long_data,
       "a\x1A" + long_data + "\r\nnew\r\n"},
      {"at the end after a 1Ah near it that data follow",
       "old\x1A"
       "ab\x1A"
       "cd",
       "old\x1A"
       "ab\x1A"
       "cd\r\nnew\r\n"},
      {"over the second of two 1Ah bytes, data between them",
       "a\x1A"
       "b\r\n\x1A\r\n",
       "a\x1A"
       "b\r\nnew\r\n\x1A\r\n"},
      {"a last line without its line end", "old", "old\r\nnew\r\n"},
      {"a last line ended by CR alone", "old\r", "old\rnew\r\n"},
      {"after a 1Ah at the very start",
       "\x1A"
       "old",
       "\x1A"
       "old\r\nnew\r\n"},
  };
  for (const AppendCase& c : cases) {
    // A new directory for each case, so that no file is left over from the case before.
    ScratchDir dir;
    dir.Write("f", c.before);
    AppendToFile(dir.Path("f"), "new\r\n");
    EXPECT_EQ(dir.Read("f"), c.after) << c.what;
  }
}

TEST(AppendToFile, CreatesAMissingFileAndWritesNothingWhenThereIsNothing) {
  ScratchDir dir;
  AppendToFile(dir.Path("f"), "");
  EXPECT_EQ(dir.Read("f"), "");
  dir.Write("g", "old\x1A");
  // With nothing to add, the final 1Ah stays and no line end is put after "old", although both
  // would change for a real append.
  AppendToFile(dir.Path("g"), "");
  EXPECT_EQ(dir.Read("g"), "old\x1A");
}

TEST(AppendToFile, AFullDeviceIsADiskFull) {
  // Linux answers a write to /dev/full with ENOSPC. It also shows that a device may be appended
  // to, while a pipe is refused.
  EXPECT_EQ(FailureOf([] { AppendToFile("/dev/full", "line\r\n"); }), FailureKind::DiskFull);
}

TEST(AppendToFile, APartialAppendIsUndone) {
  // Each case needs a different undo: cutting off new bytes, restoring an overwritten 1Ah, leaving
  // a 1Ah inside the data alone, putting back the filler after a 1Ah, and returning to an empty
  // file.
  const std::string cases[] = {"old line\r\n", "old line\r\n\x1A",
                               std::string("old\x1A"
                                           "tail",
                                           8),
                               std::string("old\x1A\r\n \t\0", 8), ""};
  for (const std::string& before : cases) {
    ScratchDir dir;
    dir.Write("f", before);
    {
      // Ten bytes above the present size, so the append can begin but not finish. The second case
      // has 11 bytes and gets a limit of 21, far too little for 100 more.
      const FileSizeLimit limit(static_cast<off_t>(before.size()) + 10);
      EXPECT_EQ(FailureOf([&] { AppendToFile(dir.Path("f"), std::string(100, 'n')); }),
                FailureKind::DiskFull);
    }
    EXPECT_EQ(dir.Read("f"), before);
  }
}

TEST(AppendToFile, AFailedAppendToAMissingFileLeavesNoFile) {
  ScratchDir dir;
  {
    // Leaves room for some of the 100 bytes, so the failure may come after the file exists; the
    // undo then has to remove it, not just empty it.
    const FileSizeLimit limit(10);
    EXPECT_EQ(FailureOf([&] { AppendToFile(dir.Path("f"), std::string(100, 'n')); }),
              FailureKind::DiskFull);
  }
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{});
}

TEST(AppendToFile, WhatCannotBeAppendedTo) {
  ScratchDir dir;
  mkdir(dir.Path("sub").c_str(), 0777);
  mkfifo(dir.Path("pipe").c_str(), 0666);
  // A missing directory is Other here too, because the file is not being opened for reading.
  // Opening a pipe for writing normally blocks until a reader comes, so it has to be recognised
  // without such a wait.
  const std::pair<std::string, FailureKind> cases[] = {
      {dir.Path("sub"), FailureKind::Other},
      {dir.Path("no-dir/f"), FailureKind::Other},
      {dir.Path("pipe"), FailureKind::Other},  // and it does not wait for a reader
  };
  for (const auto& [path, kind] : cases)
    EXPECT_EQ(FailureOf([&path = path] { AppendToFile(path, "x"); }), kind) << path;
  // The refused calls must neither create a file nor remove the pipe.
  EXPECT_EQ(dir.Entries(), (std::vector<std::string>{"pipe", "sub"}));
}

// A shell's "ulimit -f" leaves the signal of an oversized write at its
// default, which ends the process; run in a child so that it cannot end the
// tests.
TEST(TextFileDeathTest, AFileSizeLimitIsAFullDiskNotTheEndOfTheProgram) {
  ScratchDir dir;
  // Only the soft limit is lowered, and SIGXFSZ is set to its default, which kills the process.
  // Exit code 0 therefore needs both calls to survive the oversized write and report a full disk;
  // a child ended by the signal does not count as exited. As _Exit skips destructors, the
  // directory remains for the parent to check.
  EXPECT_EXIT(
      {
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = 100;
        setrlimit(RLIMIT_FSIZE, &limit);
        signal(SIGXFSZ, SIG_DFL);
        const std::string text(1300, 'n');
        const bool replace =
            FailureOf([&] { ReplaceFile(dir.Path("r"), text); }) == FailureKind::DiskFull;
        const bool append =
            FailureOf([&] { AppendToFile(dir.Path("a"), text); }) == FailureKind::DiskFull;
        std::_Exit(replace && append ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
  // Neither "r" nor "a" existed before, so the failed save and the failed append must both leave
  // nothing, temporary files included.
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{});
}

}  // namespace
}  // namespace halverin
