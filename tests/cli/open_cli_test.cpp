// SPDX-License-Identifier: GPL-3.0-or-later
// A design saved by the design command opens to exactly what the run printed.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "cli/cli_runner.h"

namespace kestrova {
namespace {

using testing::run_cli;

class OpenCliTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the X characters in place, so the pattern must be a writable array and not
    // a string literal. The returned pointer leads into that array, and folder_ keeps its own copy
    // after the array is gone.
    char pattern[] = "/tmp/kestrova-open-cli-XXXXXX";
    folder_ = mkdtemp(pattern);
  }
  // Runs after a failed ASSERT as well, so the folder does not outlive its test.
  void TearDown() override { std::system(("rm -rf '" + folder_ + "'").c_str()); }
  std::string folder_;
};

// The open command is given none of these options, so materials, units and wire standard all have
// to come back from the saved file.
constexpr const char* StackedECoreRun =
    "design --app pfc-boost --shape ecore --stack 2 --materials -31,-57 --inductance 2000 "
    "--current 4 --peak-voltage 340 --output-voltage 400 --frequency 100 --max-rise 80 "
    "--units metric --gauge-standard swg";

TEST_F(OpenCliTest, OpenPrintsWhatTheSavedRunPrintedInEveryFormat) {
  const std::string file = folder_ + "/pfc.kid";
  const auto saved = run_cli(std::string(StackedECoreRun) + " --save '" + file + "'");
  ASSERT_EQ(saved.status, 0) << saved.err;
  for (const char* format : {"text", "csv", "json"}) {
    SCOPED_TRACE(format);
    const auto printed = run_cli(std::string(StackedECoreRun) + " --format " + format);
    const auto opened = run_cli("open '" + file + "' --format " + format);
    ASSERT_EQ(opened.status, 0) << opened.err;
    EXPECT_EQ(opened.out, printed.out);
    // The saving run named no format, so this also holds text to be the default and --save to
    // leave the printout unchanged.
    if (std::string(format) == "text") {
      EXPECT_EQ(opened.out, saved.out);
    }
  }
}

TEST_F(OpenCliTest, OpenAlsoPrintsTheDataTableOfTheSavedRun) {
  const std::string file = folder_ + "/pfc.kid", pdf = folder_ + "/table.pdf";
  // The open command below gets no --row. The checks show that a data table is printed and a PDF
  // started, not which row they hold.
  ASSERT_EQ(run_cli(std::string(StackedECoreRun) + " --row 3 --save '" + file + "'").status, 0);
  const auto opened = run_cli("open '" + file + "' --pdf '" + pdf + "'");
  ASSERT_EQ(opened.status, 0) << opened.err;
  EXPECT_NE(opened.out.find("STATUS:"), std::string::npos);
  std::FILE* written = std::fopen(pdf.c_str(), "rb");
  ASSERT_NE(written, nullptr);
  // One byte more than is read, and zeroed, so the four characters end in a null for the string
  // comparison.
  char magic[5] = {};
  EXPECT_EQ(std::fread(magic, 1, 4, written), 4u);
  std::fclose(written);
  EXPECT_STREQ(magic, "%PDF");
}

TEST_F(OpenCliTest, ARefusedFileExitsWithTheFileAndTheFaultNamedAndPrintsNothing) {
  const std::string file = folder_ + "/broken.kid";
  std::FILE* out = std::fopen(file.c_str(), "w");
  // The text stops inside a key after exactly 48 bytes, the number quoted in the message below.
  // Changing this text means changing that number.
  std::fputs("{\"Format\": \"kestrova-design\", \"Version\": 1, \"Sel", out);
  std::fclose(out);
  const auto result = run_cli("open '" + file + "'");
  EXPECT_EQ(result.status, 2);
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err, "kestrova-cli: " + file +
                            ": it is truncated: the text ends at byte 48 "
                            "before the design is complete\n");
}

TEST_F(OpenCliTest, AFileNestedFarTooDeepIsRefusedNotAStackOverflow) {
  const std::string file = folder_ + "/deep.kid";
  // The brackets are balanced, so depth is the fault and not a missing end. A parser that recursed
  // once per level without a limit could exhaust the stack here.
  const std::size_t depth = 100000;
  std::FILE* out = std::fopen(file.c_str(), "w");
  std::fputs(("{\"Format\": " + std::string(depth, '[') + std::string(depth, ']') + "}").c_str(),
             out);
  std::fclose(out);
  const auto result = run_cli("open '" + file + "'");
  EXPECT_EQ(result.status, 2);
  EXPECT_EQ(result.out, "");
  EXPECT_NE(result.err.find(": it nests lists and objects more than 16 deep"), std::string::npos)
      << result.err;
  // The message may hold the path and a short reason, but must not echo the 200000 brackets.
  EXPECT_LT(result.err.size(), file.size() + 200);
}

TEST_F(OpenCliTest, AFailedSaveExitsOneAndPrintsNoTable) {
  // The folder "missing" is never created, so the file cannot be opened for writing.
  const std::string file = folder_ + "/missing/pfc.kid";
  const auto result = run_cli(std::string(StackedECoreRun) + " --save '" + file + "'");
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.out, "");
  // Told before the run, so nothing else is printed.
  EXPECT_EQ(result.err.rfind("kestrova-cli: --save: " + file + ": cannot be saved", 0), 0u)
      << result.err;
  // The first newline is also the last character, so the refusal is a single line.
  EXPECT_EQ(result.err.find('\n'), result.err.size() - 1) << result.err;
}

}  // namespace
}  // namespace kestrova
