// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "cli/cli_runner.h"
#include "support/test_files.h"

namespace kestrova {
namespace {

using testing::run_cli;

// The operating conditions shared by the commands in both tests. Each command adds its own core
// and winding, or the inductance to design for, and run_cli takes one string, so callers must put
// spaces around these words.
constexpr const char* Buck =
    "--app dc-biased --current 5 --peak-voltage 20 --output-voltage 5 --frequency 100";

using testing::read_file;
using testing::scratch_path;

// The search resumes one character after each hit, and a hit may be the start of a longer word:
// "/Type /Page" is also found in "/Type /Pages". A PDF with one page and one page tree therefore
// counts 2.
int count_of(const std::string& text, const std::string& word) {
  int count = 0;
  for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1))
    ++count;
  return count;
}

TEST(ReportPdfCli, AnalysesAlsoWriteOnePortraitPage) {
  const std::string path = scratch_path("kestrova-report.pdf");
  const char* commands[] = {
      "analyze --part T106-31 --gauge 18 --turns 40",
      "design --inductance 100 --ambient 25 --analyze 0",
  };
  for (const char* command : commands) {
    // Both commands write the same path. Without this removal the second could pass on the file
    // the first one left.
    std::remove(path.c_str());
    const auto result = run_cli(std::string(command) + " " + Buck + " --pdf '" + path + "'");
    ASSERT_EQ(result.status, 0) << command << result.err;
    EXPECT_NE(result.out.find("MECHANICAL PROPERTIES:"), std::string::npos) << command;
    const std::string pdf = read_file(path);
    EXPECT_EQ(pdf.rfind("%PDF-", 0), 0u) << command;
    // One page object besides the page tree, US letter upright (612 x 792 points).
    EXPECT_EQ(count_of(pdf, "/Type /Page"), 2) << command;
    EXPECT_NE(pdf.find("/MediaBox [0 0 612.000000 792.000000]"), std::string::npos) << command;
  }
  std::remove(path.c_str());
}

TEST(ReportPdfCli, NoFileForAFailedAnalysisAndAClearUnwritablePath) {
  const std::string path = scratch_path("kestrova-missing.pdf");
  // A file left by an earlier run would make the existence check below fail.
  std::remove(path.c_str());
  const auto missing = run_cli(std::string("analyze ") + Buck +
                               " --part T106-99 --gauge 18 --turns 40 --pdf '" + path + "'");
  EXPECT_EQ(missing.status, 1);
  EXPECT_FALSE(std::ifstream(path).good());

  const auto unwritable = run_cli(std::string("analyze ") + Buck +
                                  " --part T106-31 --gauge 18 --turns 40 --pdf /nonexistent/r.pdf");
  EXPECT_EQ(unwritable.status, 1);
  EXPECT_EQ(unwritable.err.rfind("kestrova-cli: --pdf: /nonexistent/r.pdf: cannot be saved: ", 0),
            0u)
      << unwritable.err;
  // The first newline must be the last character. An empty text would pass too, since both sides
  // become npos, but the prefix check above fails on one.
  EXPECT_EQ(unwritable.err.find('\n'), unwritable.err.size() - 1) << "one line only";
}

}  // namespace
}  // namespace kestrova
