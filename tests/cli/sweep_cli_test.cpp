// SPDX-License-Identifier: GPL-3.0-or-later
// Every sweep point must be the design run of its values, however many workers
// share the grid.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "cli/cli_runner.h"
#include "support/test_files.h"

namespace kestrova {
namespace {

using testing::run_cli;

// The values a swept option takes, as the grid's points should carry them.
struct Axis {
  std::string Option;  // without the dashes, as in the JSON points
  // Kept as text, so the sweep and the single runs receive the same characters. The check below
  // reads exactly two values per axis.
  std::vector<std::string> Values;
};

// The picks of one design document, chosen as the sweep promises them.
nlohmann::json picks_of(const nlohmann::json& design) {
  const int count = design["DesignCount"];
  const auto& rows = design["Designs"];
  // An index of -1 means nothing is chosen yet. Both stay -1 without designs, and lowest_price
  // also stays -1 when no row has a usable price; each then becomes a null pick.
  int lowest_loss = -1, lowest_price = -1;
  // Added as float, so rows whose losses differ only beyond float precision tie, and the earlier
  // row stays the pick.
  auto loss = [&](int i) {
    return rows[i]["DesignResult"]["CoreLoss"].get<float>() +
           rows[i]["DesignResult"]["CopperLoss"].get<float>();
  };
  for (int i = 0; i < count; ++i) {
    // The strict comparison keeps the first of equal rows: losses of 3, 2, 2 pick index 1.
    if (lowest_loss < 0 || loss(i) < loss(lowest_loss)) lowest_loss = i;
    const float price = rows[i]["DesignResult"]["Price"];
    // A negative price is left out, as it would otherwise win as the lowest: prices of -1, 8, 6
    // pick index 2.
    if (price >= 0 &&
        (lowest_price < 0 || price < rows[lowest_price]["DesignResult"]["Price"].get<float>()))
      lowest_price = i;
  }
  nlohmann::json picks;
  // A null stands for a missing pick, so it compares equal to the null in a sweep point without
  // designs.
  picks["First"] = count > 0 ? rows[0] : nlohmann::json();
  picks["LowestLoss"] = lowest_loss >= 0 ? rows[lowest_loss] : nlohmann::json();
  picks["LowestPrice"] = lowest_price >= 0 ? rows[lowest_price] : nlohmann::json();
  return picks;
}

// Runs the sweep with `workers` and checks each point, in grid order, against
// `design` run alone with that point's values.
void expect_points_equal_single_runs(const std::string& fixed, const Axis& outer, const Axis& inner,
                                     int workers) {
  // For the first grid case this gives " --inductance 100,0 --current 5,60", which makes the four
  // points asserted below.
  const std::string swept = " --" + outer.Option + " " + outer.Values[0] + "," + outer.Values[1] +
                            " --" + inner.Option + " " + inner.Values[0] + "," + inner.Values[1];
  const auto sweep =
      run_cli("sweep " + fixed + swept + " --format json --jobs " + std::to_string(workers));
  // A failed ASSERT leaves only this helper; the calling test goes on with its next grid case.
  ASSERT_EQ(sweep.status, 0) << sweep.err;
  EXPECT_EQ(sweep.err, "");  // messages travel with their points
  const auto points = nlohmann::json::parse(sweep.out)["Points"];
  ASSERT_EQ(points.size(), 4u);
  // Counts points in step with the two loops, the outer axis slowest: (100, 5), (100, 60), (0, 5),
  // (0, 60). It advances where the point is read, so the early continue for a refused point cannot
  // shift the ones after it.
  std::size_t p = 0;
  for (const std::string& a : outer.Values) {
    for (const std::string& b : inner.Values) {
      const auto& point = points[p++];
      const std::string where = outer.Option + "=" + a + " " + inner.Option + "=" + b;
      EXPECT_EQ(point[outer.Option], std::stod(a)) << where;
      EXPECT_EQ(point[inner.Option], std::stod(b)) << where;
      const auto single = run_cli("design " + fixed + " --" + outer.Option + " " + a + " --" +
                                  inner.Option + " " + b + " --format json");
      // Rebuilds what the single run prints to its error stream: one "Title: Text" line per
      // message, in the point's order.
      std::string messages;
      for (const auto& m : point["Messages"])
        messages += m["Title"].get<std::string>() + ": " + m["Text"].get<std::string>() + "\n";
      // The single run refused its values, so there is no document on its output to parse. The
      // point must carry the same text, without the closing newline, and hold no designs.
      if (single.status == 2) {
        EXPECT_EQ(point["Refusal"].get<std::string>() + "\n", single.err) << where;
        EXPECT_EQ(point["DesignCount"], 0) << where;
        EXPECT_TRUE(point["First"].is_null()) << where;
        continue;
      }
      ASSERT_EQ(single.status, 0) << where << ": " << single.err;
      EXPECT_FALSE(point.contains("Refusal")) << where;
      EXPECT_EQ(messages, single.err) << where;
      const auto design = nlohmann::json::parse(single.out);
      EXPECT_EQ(point["DesignCount"], design["DesignCount"]) << where;
      const auto picks = picks_of(design);
      // Compares whole design rows, not just their losses or prices, so a point that picked
      // another row of equal loss fails too.
      for (const char* pick : {"First", "LowestLoss", "LowestPrice"})
        EXPECT_EQ(point[pick], picks[pick]) << where << " " << pick;
    }
  }
}

// clang-format off
const struct GridCase {
  const char* Fixed;
  // Outer is given first on the command line and so varies slowest, the order in which the check
  // walks the points.
  Axis Outer, Inner;
} GridCases[] = {
    // Designs, a requirement no core meets (energy message) and a refused entry.
    {"--app dc-biased --peak-voltage 12 --output-voltage 5 --frequency 100",
     {"inductance", {"100", "0"}}, {"current", {"5", "60"}}},
    // E-cores with stacking and strands: the state a run scales or raises in place.
    {"--app pfc-boost --shape ecore --inductance 2000 --current 4 --peak-voltage 340 "
     "--output-voltage 400 --frequency 100 --max-rise 80",
     {"stack", {"1", "2"}}, {"strands", {"1", "3"}}},
};
// clang-format on

TEST(SweepCliTest, PointsEqualSingleRunsWithOneWorkerAndWithSeveral) {
  for (const GridCase& c : GridCases) {
    // With three workers and four points, some worker has to run more than one, so state carried
    // over from an earlier point would show as a difference from the single run.
    for (const int workers : {1, 3}) {
      // The helper's own messages name only the swept values; this adds the fixed options and the
      // worker count to each failure.
      SCOPED_TRACE(std::string(c.Fixed) + " with " + std::to_string(workers) + " workers");
      expect_points_equal_single_runs(c.Fixed, c.Outer, c.Inner, workers);
    }
  }
}

// The first CSV column of each row after the header.
std::vector<std::string> first_column(const std::string& csv) {
  // Splits at the first comma without regard to quoting, which is enough for the plain numbers of
  // a swept column. A line without a comma is taken whole, and an output with only a header gives
  // an empty list.
  std::vector<std::string> cells;
  std::istringstream lines(csv);
  std::string line;
  std::getline(lines, line);
  while (std::getline(lines, line)) cells.push_back(line.substr(0, line.find(',')));
  return cells;
}

TEST(SweepCliTest, RangesAndListsGiveTheirValuesInOrder) {
  // clang-format off
  const struct { const char* Value; std::vector<std::string> Expected; } cases[] = {
      {"50:100:25", {"50", "75", "100"}},
      {"0.1:0.3:0.1", {"0.1", "0.2", "0.3"}},  // the stop survives binary rounding
      {"50:60:25", {"50"}},                     // a stop the steps do not reach
      {"7:7:1", {"7"}},
      // Each value start + k * step in decimal, as the shortest text the entry fields take.
      {"123456.1:123456.5:0.1", {"123456.1", "123456.2", "123456.3", "123456.4", "123456.5"}},
      {"1000000:2000000:1000000", {"1000000", "2000000"}},
      {"1e2:3e2:1e2", {"100", "200", "300"}},
      {"0.00005:0.00015:0.00005", {"0.00005", "0.0001", "0.00015"}},
      {"'220, 47 ,100'", {"220", "47", "100"}},  // a list keeps its order and its texts
  };
  // clang-format on
  for (const auto& c : cases) {
    // The value goes to the command line unquoted, so the list with spaces brings its own single
    // quotes to stay one word.
    const auto result = run_cli(std::string("sweep --app dc-biased --current 5 --inductance ") +
                                c.Value + " --format csv --jobs 1");
    ASSERT_EQ(result.status, 0) << c.Value << ": " << result.err;
    // Compared as text, not as numbers: 1e2:3e2:1e2 must print 100, 200, 300, and a first cell of
    // 1e2 would fail.
    EXPECT_EQ(first_column(result.out), c.Expected) << c.Value;
  }
}

TEST(SweepCliTest, ARangeRunsAndReportsWhatItsValuesTypedAsAListWould) {
  // clang-format off
  const struct { const char* Range; const char* List; std::vector<double> Reported; } cases[] = {
      {"1000000:2000000:1000000", "1000000,2000000", {1000000, 2000000}},
      {"123456.1:123456.3:0.1", "123456.1,123456.2,123456.3", {123456.1, 123456.2, 123456.3}},
  };
  // clang-format on
  const std::string fixed =
      "sweep --app dc-biased --current 0.5 --peak-voltage 12 --output-voltage 5 --frequency 100 "
      "--format json --jobs 1 --inductance ";
  for (const auto& c : cases) {
    const auto range = run_cli(fixed + c.Range);
    const auto list = run_cli(fixed + c.List);
    ASSERT_EQ(range.status, 0) << c.Range << ": " << range.err;
    // The whole documents must match byte for byte, so a range value that differed from its typed
    // form in the last digit would show up in any figure it changed.
    EXPECT_EQ(range.out, list.out) << c.Range;
    const auto points = nlohmann::json::parse(range.out)["Points"];
    ASSERT_EQ(points.size(), c.Reported.size()) << c.Range;
    for (std::size_t p = 0; p < points.size(); ++p) {
      // Exact equality is intended. The reported number must be the double nearest to 123456.2,
      // which adding 0.1 to 123456.1 in binary need not give.
      EXPECT_EQ(points[p]["inductance"].get<double>(), c.Reported[p]) << c.Range;
      // The document is const, so reading "Refusal" is valid only when the key exists. The message
      // is evaluated only on failure, which is when it does.
      EXPECT_FALSE(points[p].contains("Refusal")) << c.Range << ": " << points[p]["Refusal"];
      // Without designs in each point, the range and the list could agree merely by both finding
      // nothing.
      EXPECT_GT(points[p]["DesignCount"].get<int>(), 0) << c.Range;
    }
  }
}

TEST(SweepCliTest, TheFirstSweptOptionVariesSlowest) {
  const auto result =
      run_cli("sweep --app dc-biased --current 5,6 --inductance 100:200:100 --format csv --jobs 1");
  ASSERT_EQ(result.status, 0) << result.err;
  std::istringstream lines(result.out);
  std::string header, line;
  std::getline(lines, header);
  // The 24 characters cover both swept columns in the order of the command line and the start of
  // the next column's name.
  EXPECT_EQ(header.substr(0, 24), "current,inductance,Desig");
  std::vector<std::string> grid;
  while (std::getline(lines, line)) {
    // Finds the second comma, so a row starting "5,100," is cut to "5,100".
    const std::size_t second = line.find(',', line.find(',') + 1);
    grid.push_back(line.substr(0, second));
  }
  EXPECT_EQ(grid, (std::vector<std::string>{"5,100", "5,200", "6,100", "6,200"}));
}

TEST(SweepCliTest, MalformedGridsAreRefusedBeforeAnyRun) {
  // clang-format off
  const struct { const char* Args; const char* Message; } cases[] = {
      {"--inductance 100:50:10", "--inductance: the stop of '100:50:10' is below its start"},
      {"--inductance 50:100:0", "--inductance: the step of '50:100:0' must be positive"},
      {"--inductance 50:100:-5", "must be positive"},
      {"--inductance 50:100", "--inductance: '50:100' is not a range start:stop:step"},
      {"--inductance 50:x:5", "--inductance: 'x' is not a number"},
      {"--frequency 50,,100", "--frequency: '50,,100' has an empty value"},
      {"--frequency 5,abc", "--frequency: 'abc' is not a number"},
      {"--frequency 1:5:1,7", "mixes a range (:) and a list (,)"},
      {"--frequency 1:200000:1", "has more than 100000 values"},
      {"--frequency 1:2:0.000000000000000000000000000000000001", "more digits than a range"},
      {"--frequency 1:1000:1 --inductance 1:1000:1", "the grid has 1000000 points"},
      {"--frequency 50,100 --inductance 10,20 --ambient 20,30", "at most two options"},
      {"--frequency 50", "give one or two of --frequency"},
  };
  // clang-format on
  for (const auto& c : cases) {
    const auto result = run_cli(std::string("sweep --app dc-biased --current 5 ") + c.Args);
    EXPECT_EQ(result.status, 2) << c.Args;
    // Only a part of the message is looked for, since several cases list just the words that tell
    // their refusal from the others.
    EXPECT_NE(result.err.find(c.Message), std::string::npos) << c.Args << ": " << result.err;
    // Results go to the standard output, so it must stay empty: a refused grid prints neither a
    // header nor a point.
    EXPECT_EQ(result.out, "") << c.Args;
  }
}

// The first child process of `pid`, once it has one (0 when none came).
pid_t first_child(pid_t pid) {
  // Linux lists the children of a process's main thread here, separated by spaces. The file is
  // opened anew on each try to get the current list.
  const std::string path =
      "/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/children";
  // With 1 ms between tries this waits at least two seconds before giving up, and returns as soon
  // as a child appears.
  for (int tries = 0; tries < 2000; ++tries) {
    std::ifstream children(path);
    pid_t child = 0;
    if (children >> child && child > 0) return child;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return 0;
}

// Runs the CLI with `args` and a worker silence limit of one second, sends
// `signal` to its first worker as soon as it exists, and waits at most 60 s for
// the end (status -1 for a run that did not end, which is then killed).
testing::CliResult run_signalling_a_worker(const std::string& args, int signal) {
  const std::string out = testing::scratch_path("kestrova-lost-worker.out");
  const std::string err = testing::scratch_path("kestrova-lost-worker.err");
  // The exec replaces the shell with the CLI, so the forked pid is the CLI itself and its first
  // child is a worker. Without it, that child could be the CLI, and the signal would hit the wrong
  // process.
  const std::string command = std::string("exec '") + KESTROVA_CLI_PATH + "' " + args + " >'" +
                              out + "' 2>'" + err + "' </dev/null";
  const pid_t pid = fork();
  if (pid == 0) {
    // Set after the fork, so the limit reaches the CLI but not the test process or the later runs
    // it starts.
    setenv("KESTROVA_SWEEP_WORKER_TIMEOUT", "1", 1);
    execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
    // Reached only if execl fails. _exit skips the exit handlers and buffered output copied from
    // the test process; 127 is the shell's status for a command not found.
    _exit(127);
  }
  const pid_t worker = first_child(pid);
  // The guard matters: a pid of 0 would send the signal to the whole process group, the test
  // included.
  if (worker > 0) kill(worker, signal);
  testing::CliResult result{-1, {}, {}};
  int status = 0;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  // WNOHANG returns 0 while the CLI still runs, so the loop can watch the deadline instead of
  // blocking on a hung sweep.
  while (waitpid(pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      // Marks the run as not ended, so the status decoding below is skipped and the result keeps
      // its -1.
      status = -1;
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  if (worker > 0) kill(worker, SIGKILL);  // a stopped worker left behind
  // A CLI that was itself ended by a signal has no exit code and also reports -1.
  if (status != -1 && WIFEXITED(status)) result.status = WEXITSTATUS(status);
  result.out = testing::read_file(out);
  result.err = testing::read_file(err);
  std::remove(out.c_str());
  std::remove(err.c_str());
  return result;
}

TEST(SweepCliTest, ALostWorkerIsReplacedItsPointRunAgainAndTheSweepExitsOne) {
  // 100 currents by 20 inductances make 2,000 points. The grid has to be long enough for the
  // signal to reach a worker that still has work.
  const std::string sweep =
      "sweep --app dc-biased --peak-voltage 12 --output-voltage 5 --frequency 100 "
      "--current 0.5:50:0.5 --inductance 10:200:10 --format csv";
  // The undisturbed run with one worker is the reference for both signals below.
  const auto serial = run_cli(sweep + " --jobs 1");
  ASSERT_EQ(serial.status, 0) << serial.err;
  // clang-format off
  const struct { int Signal; const char* Message; } cases[] = {
      {SIGSTOP, "finished no point for 1 s and was ended"},  // silent: ended after the limit
      {SIGKILL, "killed by signal 9"},
  };
  // clang-format on
  for (const auto& c : cases) {
    const auto result = run_signalling_a_worker(sweep + " --jobs 3", c.Signal);
    // The exit status reports the lost worker even though the output is complete.
    EXPECT_EQ(result.status, 1) << c.Message << ": " << result.err;
    // The bytes must match, so the repeated point appears once and in its place. EXPECT_TRUE keeps
    // a failure from printing both tables.
    EXPECT_TRUE(result.out == serial.out) << c.Message;  // every point, each run whole
    EXPECT_EQ(result.err.rfind("kestrova-cli: sweep worker ", 0), 0u) << result.err;
    EXPECT_NE(result.err.find(c.Message), std::string::npos) << result.err;
    EXPECT_EQ(result.err.find('\n'), result.err.size() - 1) << result.err;
  }
}

// The peak resident set in KB of one run of the CLI (the largest of it and its
// workers), its output thrown away; -1 when it failed.
long peak_kilobytes(const std::string& args) {
  // As above, exec makes the forked pid the CLI, so wait4 reports its usage and that of the
  // workers it has waited for.
  const std::string command =
      std::string("exec '") + KESTROVA_CLI_PATH + "' " + args + " >/dev/null 2>&1 </dev/null";
  const pid_t pid = fork();
  if (pid == 0) {
    execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    return -1;
  // Linux gives this in kilobytes, as the largest single process and not the sum over the workers.
  return usage.ru_maxrss;
}

TEST(SweepCliTest, PeakMemoryStaysFlatAsTheGridGrows) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer keeps freed memory in quarantine";
#endif
  // Ends in "--format " so that the loop can append the format's name directly.
  const std::string sweep =
      "sweep --app dc-biased --peak-voltage 12 --output-voltage 5 --frequency 100 "
      "--inductance 10:1000:10 --jobs 4 --format ";
  for (const char* format : {"json", "csv", "text"}) {
    // 1,000 and 10,000 points: the JSON document grows by 27 MB, the others by 2 MB.
    const long small = peak_kilobytes(sweep + format + " --current 0.5:5:0.5");
    // The 100 inductances are fixed; 10 currents give the small grid and 100 the large one.
    const long large = peak_kilobytes(sweep + format + " --current 0.5:50:0.5");
    ASSERT_GT(small, 0) << format;
    ASSERT_GT(large, 0) << format;
    // The allowance is 4 MB, far below the growth of the JSON document, so holding that document
    // in memory until the end would fail here. A smaller peak for the large grid passes.
    EXPECT_LT(large - small, 4096) << format << ": " << small << " KB, then " << large << " KB";
  }
}

// The first bytes of a file, or "" when it cannot be read.
std::string file_start(const std::string& path, std::size_t count) {
  // A file shorter than count also gives "", not its partial contents, so a non-empty result has
  // exactly count bytes.
  std::ifstream file(path, std::ios::binary);
  std::string bytes(count, '\0');
  if (!file.read(bytes.data(), static_cast<std::streamsize>(count))) return "";
  return bytes;
}

using testing::scratch_path;

// Leaves out --frequency, so the sweeps below can add it as their swept option while the design
// run takes it as it stands.
const char* const DcRun =
    "--app dc-biased --peak-voltage 12 --output-voltage 5 --inductance 100 --current 5";

TEST(SweepCliTest, PicturesOfASweepAndOfARunsDesignSpaceAreWritten) {
  const std::string png = scratch_path("kestrova-sweep.png");
  const std::string pdf = scratch_path("kestrova-sweep.pdf");
  const std::string space = scratch_path("kestrova-space.png");
  // clang-format off
  const struct { std::string Args; std::string Path, Signature; } cases[] = {
      {std::string("sweep --app dc-biased --peak-voltage 12 --output-voltage 5 --inductance 100 "
                   "--current 2:6:2 --png ") + png, png, "\x89PNG"},
      {std::string("sweep ") + DcRun + " --frequency 50,100 --pdf " + pdf, pdf, "%PDF"},
      {"graph --kind space --measure price --row 1 --png " + space + " design " + DcRun, space,
       "\x89PNG"},
  };
  // clang-format on
  for (const auto& c : cases) {
    // A picture from an earlier run would carry the right signature and hide a command that wrote
    // nothing.
    std::remove(c.Path.c_str());
    const auto result = run_cli(c.Args);
    EXPECT_EQ(result.status, 0) << c.Args << ": " << result.err;
    // Reads as many bytes as the signature has, four in each case. A missing file gives "" and
    // fails the comparison.
    EXPECT_EQ(file_start(c.Path, c.Signature.size()), c.Signature) << c.Args;
    std::remove(c.Path.c_str());
  }
}

TEST(SweepCliTest, PicturesThatCannotBeDrawnAreRefusedBeforeTheSweep) {
  const std::string png = scratch_path("kestrova-refused.png");
  // clang-format off
  const struct { std::string Args; const char* Message; int Status; } cases[] = {
      {std::string("sweep ") + DcRun + " --frequency 50,100 --max-rise 40,60 --png " + png,
       "a sweep of one option", 2},
      {std::string("sweep ") + DcRun + " --ambient -10:30:20 --png " + png,
       "every value of --ambient must be positive", 2},
      {std::string("sweep ") + DcRun + " --frequency 50,100 --png /nonexistent/dir/x.png",
       "--png: /nonexistent/dir/x.png: cannot be saved", 1},
      {"graph --kind space --png " + png, "graph kind space is of one run", 2},
  };
  // clang-format on
  for (const auto& c : cases) {
    const auto result = run_cli(c.Args);
    // The status tells the causes apart: 2 for a picture the options do not allow, 1 for a path
    // that cannot be written.
    EXPECT_EQ(result.status, c.Status) << c.Args;
    EXPECT_NE(result.err.find(c.Message), std::string::npos) << c.Args << ": " << result.err;
    EXPECT_EQ(result.out, "") << c.Args;
  }
  std::remove(png.c_str());
}

TEST(SweepCliTest, ADesignSpaceOfARunWithoutDesignsWritesNoFile) {
  const std::string png = scratch_path("kestrova-empty-space.png");
  // The last check takes an empty read as proof that no file was written, so an old picture must
  // be gone first.
  std::remove(png.c_str());
  const auto result = run_cli("graph --kind space --png " + png +
                              " design --app dc-biased --inductance 9999999 --current 60");
  // The command is well formed and the run itself comes out empty, hence 1 and not the 2 of a
  // refused command line.
  EXPECT_EQ(result.status, 1);
  EXPECT_NE(result.err.find("the run found no design to draw"), std::string::npos) << result.err;
  EXPECT_EQ(file_start(png, 4), "");
}

}  // namespace
}  // namespace kestrova
