// SPDX-License-Identifier: GPL-3.0-or-later
// Saving a file: every name the file has keeps naming it, the longest names
// save, and what a killed save left behind goes with the next save.
#include "files/atomic_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/test_files.h"

namespace kestrova {
namespace {

namespace fs = std::filesystem;
using testing::read_file;

// Runs the file-saving calls against real files and inspects what is left on disk afterwards. The
// fixture gives each test a temporary folder, and the tests compare both the contents and the
// folder listing, so a leftover temporary file shows up as an extra entry. Failed and killed saves
// are provoked with a small file-size limit, in the test process itself or in forked children that
// die or stall in the middle of their write.
class AtomicFileTest : public ::testing::Test {
 protected:
  std::string path(const std::string& name) const { return folder_.file(name); }
  std::vector<std::string> entries() const { return folder_.entries(); }

  testing::TempDir folder_;
};

TEST_F(AtomicFileTest, TheLongestNameTheSystemAllowsSaves) {
  // File names on Linux are limited to 255 bytes, so a temporary name built by adding characters
  // to this one could not be created.
  const std::string name(255, 'n');
  const FileOutcome saved = write_file_atomically(path(name), "new");
  ASSERT_TRUE(saved.Ok) << saved.Message;
  EXPECT_EQ(read_file(path(name)), "new");
  EXPECT_EQ(entries(), std::vector<std::string>{name});
}

TEST_F(AtomicFileTest, ALinkKeepsNamingTheFileItNamesAndADanglingOneGetsItsTarget) {
  std::ofstream(path("target")) << "old";
  fs::create_symlink("target", path("link"));
  // This target does not exist yet; the save through the link has to create it in the link's
  // folder.
  fs::create_symlink("missing", path("dangling"));
  for (const char* name : {"link", "dangling"}) {
    const FileOutcome saved = write_file_atomically(path(name), std::string("new ") + name);
    ASSERT_TRUE(saved.Ok) << saved.Message;
    EXPECT_TRUE(fs::is_symlink(path(name))) << name << " is still a link";
  }
  EXPECT_EQ(read_file(path("target")), "new link");
  EXPECT_EQ(read_file(path("missing")), "new dangling");
}

// Renaming a new file over "first" would give that name a new inode and leave "second" with the
// old contents, so both names must still reach one file. The old text is longer than "new", so a
// missing truncation would leave a tail behind.
TEST_F(AtomicFileTest, AFileWithAnotherHardLinkStaysOneFile) {
  std::ofstream(path("first")) << "old contents, longer than the new";
  fs::create_hard_link(path("first"), path("second"));
  const FileOutcome saved = write_file_atomically(path("first"), "new");
  ASSERT_TRUE(saved.Ok) << saved.Message;
  EXPECT_EQ(read_file(path("second")), "new");
  EXPECT_EQ(fs::hard_link_count(path("first")), 2u);
  EXPECT_EQ(entries(), (std::vector<std::string>{"first", "second"}));

  // A full disk finds out before the old contents are touched.
  rlimit original{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &original), 0);
  rlimit small = original;
  small.rlim_cur = 4096;
  // With SIGXFSZ ignored, a write past the limit fails with an error instead of killing the test
  // process. The 8192 bytes saved below cannot fit in 4096.
  const auto previous_handler = signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const FileOutcome failed = write_file_atomically(path("first"), std::string(8192, 'x'));
  // The limit is lifted before any expectation runs, and only the soft limit was lowered, so it
  // can be raised again.
  setrlimit(RLIMIT_FSIZE, &original);
  signal(SIGXFSZ, previous_handler);
  EXPECT_FALSE(failed.Ok);
  EXPECT_EQ(read_file(path("second")), "new");
}

TEST_F(AtomicFileTest, AReadOnlyFileIsReplacedOnlyWhenTheUserInsists) {
  std::ofstream(path("kept")) << "old";
  chmod(path("kept").c_str(), 0444);
  const FileOutcome refused = write_file_atomically(path("kept"), "new");
  EXPECT_FALSE(refused.Ok);
  EXPECT_EQ(refused.Message, path("kept") +
                                 ": cannot be saved: it is read-only (the previous file, if "
                                 "any, is unchanged)");
  EXPECT_EQ(read_file(path("kept")), "old");
  EXPECT_TRUE(plan_save(path("kept")).ReadOnly) << "the desktop program asks";

  ASSERT_TRUE(write_file_atomically(path("kept"), "new", ReadOnlyFiles::Replace).Ok);
  EXPECT_EQ(read_file(path("kept")), "new");
  // Replacing the file must not make it writable: the mode is still 0444.
  EXPECT_EQ(fs::status(path("kept")).permissions(), fs::perms(0444));
}

// A save that runs into the file-size limit with the signal's default action
// is killed in the middle of its write, as kill -9 would kill it; a save that
// waits in the signal's handler is one that is still running.
pid_t start_save(const std::string& target, bool stays_alive, int ready_pipe) {
  const pid_t child = fork();
  if (child != 0) return child;
  // The default action of SIGXFSZ also dumps core; a zero core limit keeps that file from being
  // written.
  rlimit small{4096, 4096}, no_core{0, 0};
  setrlimit(RLIMIT_FSIZE, &small);
  setrlimit(RLIMIT_CORE, &no_core);
  // A handler passed to signal cannot capture anything, so the descriptor reaches it through a
  // static.
  static int ready = -1;
  ready = ready_pipe;
  if (stays_alive)
    signal(SIGXFSZ, [](int) {
      const char byte = 1;
      (void)!write(ready, &byte, 1);
      // Returning would let the interrupted write carry on, so the handler parks the child with
      // its temporary file still open.
      for (;;) pause();
    });
  write_file_atomically(target, std::string(65536, 'x'));
  // Skips the exit handlers and the stdio buffers copied from the parent, which would otherwise
  // run or print twice.
  _exit(0);
}

// Ends a child process however the test ends.
struct ChildGuard {
  pid_t Pid;
  ~ChildGuard() {
    // A child parked in its handler never finishes by itself; SIGKILL cannot be caught, and
    // waitpid then reaps it.
    kill(Pid, SIGKILL);
    waitpid(Pid, nullptr, 0);
  }
};

TEST_F(AtomicFileTest, TheNextSaveRemovesWhatAKilledSaveLeftButNotWhatARunningOneHolds) {
  const std::string target = path("design.kid");
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const ChildGuard running{start_save(target, true, ready[1])};
  char byte = 0;
  // Blocks until the child has hit the limit, so its temporary file is known to exist before the
  // folder is listed.
  ASSERT_EQ(read(ready[0], &byte, 1), 1);
  ASSERT_EQ(entries().size(), 1u);
  const std::string held = entries()[0];

  const pid_t killed = start_save(target, false, ready[1]);
  int status = 0;
  ASSERT_EQ(waitpid(killed, &status, 0), killed);
  // Proves that the signal ended the child, not a normal return through _exit.
  ASSERT_TRUE(WIFSIGNALED(status));
  ASSERT_EQ(entries().size(), 2u) << "the killed save left its temporary file";

  ASSERT_TRUE(write_file_atomically(target, "saved").Ok);
  EXPECT_EQ(entries(), (std::vector<std::string>{held, "design.kid"}))
      << "the stale file is gone, the running save keeps its own";

  kill(running.Pid, SIGKILL);
  waitpid(running.Pid, &status, 0);
  // The process that held the remaining temporary file is now dead, so this save may remove it as
  // well.
  ASSERT_TRUE(write_file_atomically(target, "saved again").Ok);
  EXPECT_EQ(entries(), std::vector<std::string>{"design.kid"});
  close(ready[0]);
  close(ready[1]);
}

TEST_F(AtomicFileTest, TemporaryFilesOfEarlierVersionsGoOnceTheyAreOld) {
  // Named ".NAME.XXXXXX" and never locked: only their age tells them apart.
  std::ofstream(path(".design.kid.AbC123")) << "left an hour ago";
  std::ofstream(path(".design.kid.XyZ789")) << "being written now";
  std::ofstream(path(".other.kid.AbC123")) << "another file's";
  const auto hour_ago = fs::file_time_type::clock::now() - std::chrono::hours(1);
  fs::last_write_time(path(".design.kid.AbC123"), hour_ago);
  // Just as old as the stale one, but it belongs to another target's name and so must survive a
  // save of design.kid.
  fs::last_write_time(path(".other.kid.AbC123"), hour_ago);
  ASSERT_TRUE(write_file_atomically(path("design.kid"), "saved").Ok);
  EXPECT_EQ(entries(),
            (std::vector<std::string>{".design.kid.XyZ789", ".other.kid.AbC123", "design.kid"}));
}

TEST_F(AtomicFileTest, AFifoIsRefusedWithoutWaitingForAWriter) {
  ASSERT_EQ(mkfifo(path("fifo").c_str(), 0600), 0);
  alarm(20);  // a read that waits ends the test instead of hanging it
  std::string contents;
  // Opening a FIFO for reading normally blocks until a writer opens it, and none ever does here.
  const FileOutcome read = read_whole_file(path("fifo"), 1024, contents);
  alarm(0);
  EXPECT_FALSE(read.Ok);
  EXPECT_EQ(read.Message, path("fifo") + ": cannot be read: it is not a regular file");
}

}  // namespace
}  // namespace kestrova
