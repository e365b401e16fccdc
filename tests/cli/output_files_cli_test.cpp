// SPDX-License-Identifier: GPL-3.0-or-later
// The files a command writes besides its document: nothing is touched unless
// the whole command succeeds, a write that fails (a full disk) is one line and
// exit 1 with the old file kept, and a file the user may not write is refused.
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "cli/cli_runner.h"
#include "support/test_files.h"

namespace kestrova {
namespace {

namespace fs = std::filesystem;
using testing::read_file;
using testing::run_cli;

constexpr const char* Design =
    "design --app dc-biased --inductance 100 --current 5 --peak-voltage 12 --output-voltage 5 "
    "--frequency 100";
constexpr const char* Sweep =
    "sweep --app dc-biased --peak-voltage 12 --output-voltage 5 --inductance 100 --current 5";
constexpr const char* Analyze =
    "analyze --app dc-biased --current 5 --peak-voltage 20 --output-voltage 5 --frequency 100 "
    "--part T106-31 --gauge 18 --turns 40";

// The stand-in for a file a user already has, which a failed command must leave.
constexpr const char* OldContents = "the user's own file\n";

class OutputFilesCliTest : public ::testing::Test {
 protected:
  std::string path(const std::string& name) const { return folder_.file(name); }
  std::vector<std::string> entries() const { return folder_.entries(); }
  // The words of a command with every {name} replaced by its path.
  std::string words(std::string text) const {
    for (std::size_t at; (at = text.find('{')) != std::string::npos;) {
      const std::size_t end = text.find('}', at);
      text.replace(at, end - at + 1, path(text.substr(at + 1, end - at - 1)));
    }
    return text;
  }
  void make_old(const std::vector<std::string>& names) const {
    for (const std::string& name : names) std::ofstream(path(name)) << OldContents;
  }
  // After a failed command: each file as it was and no temporary file left.
  void expect_untouched(const std::vector<std::string>& names) const {
    for (const std::string& name : names)
      EXPECT_TRUE(read_file(path(name)) == OldContents) << name << " was changed";
    std::vector<std::string> sorted = names;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(entries(), sorted);
  }

  testing::TempDir folder_;
};

TEST_F(OutputFilesCliTest, ARefusedOrFailingCommandLeavesEveryFileAsItWas) {
  const std::vector<std::string> old{"keep.png", "keep.pdf", "s.kid", "p.pdf"};
  // clang-format off
  const struct { std::string Args; int Status; const char* Message; } cases[] = {
      {std::string(Sweep) + " --frequency 50,100 --max-rise 40,60 --png {keep.png}", 2,
       "a sweep of one option"},
      {std::string(Sweep) + " --ambient -10:30:20 --pdf {keep.pdf}", 2,
       "must be positive"},
      {std::string(Design) + " --save {s.kid} --pdf /nonexistent/x.pdf", 1,
       "kestrova-cli: --pdf: /nonexistent/x.pdf: cannot be saved: its folder /nonexistent "},
      {std::string(Design) + " --save {s.kid} --pdf {p.pdf} --spice /nonexistent/m.cir", 1,
       "kestrova-cli: --spice: /nonexistent/m.cir: cannot be saved"},
      {"design --app dc-biased --inductance 9999999 --current 60 --save {s.kid} --pdf {p.pdf}",
       1, "no design meets the requirements"},
      {"graph --kind space --png {keep.png} design --app dc-biased --inductance 9999999 "
       "--current 60", 1, "the run found no design to draw"},
      {std::string(Design) + " --save {s.kid} --pdf {s.kid}", 1, "it is also"},
  };
  // clang-format on
  for (const auto& c : cases) {
    make_old(old);
    const auto result = run_cli(words(c.Args));
    EXPECT_EQ(result.status, c.Status) << c.Args << ": " << result.err;
    EXPECT_NE(result.err.find(c.Message), std::string::npos) << c.Args << ": " << result.err;
    EXPECT_EQ(result.out, "") << c.Args;
    expect_untouched(old);
  }
  // One line, not a warning of the painter before it.
  const auto missing = run_cli(std::string(Design) + " --pdf /nonexistent/x.pdf");
  EXPECT_EQ(missing.err.find('\n'), missing.err.size() - 1) << missing.err;
}

// The file-size limit stops a write part-way with an error, as a full disk
// does, and needs no privilege or file system of its own.
std::string full_disk(int kilobytes) {
  return "ulimit -f " + std::to_string(2 * kilobytes) + "; trap '' XFSZ; ";
}

TEST_F(OutputFilesCliTest, AFullDiskIsOneLineAndExitOneForEveryWriterAndKeepsTheOldFile) {
  // clang-format off
  const struct { std::string Args; const char* Option; const char* Name; } cases[] = {
      {std::string(Design) + " --save {out}", "--save", "out"},
      {std::string(Design) + " --pdf {out}", "--pdf", "out"},
      {std::string(Design) + " --spice {out}", "--spice", "out"},
      {std::string(Analyze) + " --pdf {out}", "--pdf", "out"},
      {std::string(Analyze) + " --mas {out}", "--mas", "out"},
      {std::string(Sweep) + " --frequency 50,100 --png {out}", "--png", "out"},
      {"graph --kind 1 --pdf {out}", "--pdf", "out"},
  };
  // clang-format on
  for (const auto& c : cases) {
    make_old({c.Name});
    const auto result = run_cli(words(c.Args), full_disk(2));
    EXPECT_EQ(result.status, 1) << c.Args << ": " << result.err;
    EXPECT_EQ(result.err.rfind(std::string("kestrova-cli: ") + c.Option + ": " + path(c.Name) +
                                   ": cannot be saved: writing failed: ",
                               0),
              0u)
        << c.Args << ": " << result.err;
    EXPECT_EQ(result.err.find('\n'), result.err.size() - 1) << c.Args << ": " << result.err;
    EXPECT_EQ(result.out, "") << c.Args;
    expect_untouched({c.Name});
  }
}

// The same on a file system that is really full: a tiny tmpfs in a mount
// namespace of its own, where the system lets the test make one.
TEST_F(OutputFilesCliTest, AFullFileSystemKeepsTheOldFileToo) {
  const std::string disk = path("disk");
  ASSERT_EQ(mkdir(disk.c_str(), 0700), 0);
  const std::string before = "unshare -m sh -c 'mount -t tmpfs -o size=8k tmpfs " + disk +
                             " 2>/dev/null || exit 99; printf old >" + disk +
                             "/x.pdf; \"$0\" "
                             "\"$@\"; status=$?; cat " +
                             disk + "/x.pdf >" + path("after") + "; ls -A " + disk + " >" +
                             path("entries") + "; exit $status' ";
  const auto result = run_cli(std::string(Design) + " --pdf " + disk + "/x.pdf", before);
  if (result.status == 99 || result.status == -1 || result.err.find("unshare") != std::string::npos)
    GTEST_SKIP() << "no tmpfs can be mounted here: " << result.err;
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err, "kestrova-cli: --pdf: " + disk +
                            "/x.pdf: cannot be saved: writing failed: No space left on device "
                            "(the previous file, if any, is unchanged)\n");
  EXPECT_EQ(read_file(path("after")), "old");
  EXPECT_EQ(read_file(path("entries")), "x.pdf\n");
}

TEST_F(OutputFilesCliTest, WhenOneOfSeveralFilesFailsNoneIsWritten) {
  const auto sizes = run_cli(words(std::string(Design) + " --pdf {p.pdf} --spice {m.cir}"));
  ASSERT_EQ(sizes.status, 0) << sizes.err;
  const auto pdf = fs::file_size(path("p.pdf")), spice = fs::file_size(path("m.cir"));
  // Room for the PDF, which is written first, but not for the model.
  const int kilobytes = static_cast<int>(pdf / 1024 + 1);
  if (static_cast<std::uintmax_t>(kilobytes) * 1024 >= spice) GTEST_SKIP() << "sizes too close";
  make_old({"p.pdf", "m.cir"});
  const auto result =
      run_cli(words(std::string(Design) + " --pdf {p.pdf} --spice {m.cir}"), full_disk(kilobytes));
  EXPECT_EQ(result.status, 1);
  EXPECT_NE(result.err.find("kestrova-cli: --spice: "), std::string::npos) << result.err;
  expect_untouched({"p.pdf", "m.cir"});
}

TEST_F(OutputFilesCliTest, AFileTheUserMayNotWriteIsRefused) {
  make_old({"read-only.kid"});
  chmod(path("read-only.kid").c_str(), 0444);
  const auto read_only = run_cli(words(std::string(Design) + " --save {read-only.kid}"));
  EXPECT_EQ(read_only.status, 1);
  EXPECT_NE(read_only.err.find(path("read-only.kid") + ": cannot be saved: it is read-only"),
            std::string::npos)
      << read_only.err;
  expect_untouched({"read-only.kid"});

  // Another user's file in a folder anyone may write: the folder would let a
  // new file replace it, its permissions do not.
  if (geteuid() != 0 || access("/usr/bin/setpriv", X_OK) != 0)
    GTEST_SKIP() << "needs the superuser and setpriv to act as another user";
  chmod(folder_.path().c_str(), 0777);
  make_old({"theirs.kid"});
  chmod(path("theirs.kid").c_str(), 0644);
  const auto theirs = run_cli(words(std::string(Design) + " --save {theirs.kid}"),
                              "setpriv --reuid=65534 --regid=65534 --clear-groups ");
  EXPECT_EQ(theirs.status, 1);
  EXPECT_NE(theirs.err.find(path("theirs.kid") +
                            ": cannot be saved: it belongs to another user and may not be "
                            "written by you: Permission denied"),
            std::string::npos)
      << theirs.err;
  expect_untouched({"read-only.kid", "theirs.kid"});
}

TEST_F(OutputFilesCliTest, AStreamOrADeviceIsWrittenNotReplaced) {
  const auto streamed = run_cli(std::string(Design) + " --spice /dev/stdout");
  EXPECT_EQ(streamed.status, 0) << streamed.err;
  EXPECT_EQ(streamed.out.rfind("* Kestrova Inductor Designer", 0), 0u) << "the model comes first";
  EXPECT_NE(streamed.out.find("ELECTRICAL PROPERTIES DATA"), std::string::npos);

  // Redirected to a file, the model goes into that file and does not replace it.
  const auto redirected = run_cli(std::string(Design) + " --spice /dev/stdout >" + path("both"));
  EXPECT_EQ(redirected.status, 0) << redirected.err;
  const std::string both = read_file(path("both"));
  EXPECT_EQ(both.rfind("* Kestrova Inductor Designer", 0), 0u);
  EXPECT_NE(both.find("ELECTRICAL PROPERTIES DATA"), std::string::npos);

  struct stat null_device {};
  const auto discarded = run_cli(std::string(Design) + " --pdf /dev/null");
  EXPECT_EQ(discarded.status, 0) << discarded.err;
  ASSERT_EQ(stat("/dev/null", &null_device), 0);
  EXPECT_TRUE(S_ISCHR(null_device.st_mode));
}

TEST_F(OutputFilesCliTest, OpeningAFifoIsRefusedWithoutWaitingForAWriter) {
  const std::string fifo = path("f.kid");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const auto result = run_cli("open '" + fifo + "'", "timeout 20 ");
  EXPECT_EQ(result.status, 2) << "124 is the timeout";
  EXPECT_EQ(result.err, "kestrova-cli: " + fifo + ": cannot be read: it is not a regular file\n");
}

}  // namespace
}  // namespace kestrova
