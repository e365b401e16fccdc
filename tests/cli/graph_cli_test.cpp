// SPDX-License-Identifier: GPL-3.0-or-later
// The graph command and design --pdf: the printouts as files, and their usage errors.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "cli/cli_runner.h"
#include "support/test_files.h"

namespace kestrova {
namespace {

using testing::run_cli;

// The leading space lets this follow other arguments directly: "graph --kind 7 --png FILE" +
// Design hands graph a whole design command. Text added after it, such as " --materials -63",
// therefore lands among the options of the design run. The design test below drops the space with
// substr(1).
const std::string Design =
    " design --app dc-biased --inductance 100 --current 5 --peak-voltage 12 --output-voltage 5 "
    "--frequency 100";

using testing::read_file;

// Width and height from a PNG's header.
std::pair<int, int> png_size(const std::string& bytes) {
  // PNG stores its numbers with the high byte first. Each byte goes through unsigned char because
  // a signed char of 0x80 or more would turn negative and set all the upper bits. A width of 640
  // is stored as 00 00 02 80 and gives 2 << 8 | 128 = 640.
  auto be32 = [&](std::size_t at) {
    return (static_cast<unsigned char>(bytes[at]) << 24) |
           (static_cast<unsigned char>(bytes[at + 1]) << 16) |
           (static_cast<unsigned char>(bytes[at + 2]) << 8) |
           static_cast<unsigned char>(bytes[at + 3]);
  };
  // Width sits at bytes 16 to 19 and height at 20 to 23, so 24 bytes are the least that can be
  // read. The length test must come first, since compare(1, ...) throws on an empty string.
  // Anything else gives 0 by 0, which matches no requested size.
  if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0) return {0, 0};
  return {be32(16), be32(20)};
}

struct UsageCase {
  // What follows "graph " on the command line. USAGE.png stands for the scratch path, which is
  // only known when the test runs.
  std::string Args;
  // A part of the expected stderr text, not the whole of it.
  std::string Error;
};

class GraphUsage : public ::testing::TestWithParam<UsageCase> {};

TEST_P(GraphUsage, RejectedWithAReason) {
  const UsageCase& c = GetParam();
  const std::string path = testing::scratch_path("kestrova-graph-usage.png");
  // A picture left by an earlier run would fail the last check, which takes any content at this
  // path as written by this run.
  std::remove(path.c_str());
  std::string args = c.Args;
  // Each search starts again from the beginning, so the scratch path must not itself contain
  // USAGE.png or the loop would not end. The 9 is the length of that placeholder. Arguments
  // without it pass through unchanged.
  for (std::size_t at; (at = args.find("USAGE.png")) != std::string::npos;)
    args.replace(at, 9, path);
  const auto result = run_cli("graph " + args);
  EXPECT_EQ(result.status, 2) << result.err;
  EXPECT_NE(result.err.find(c.Error), std::string::npos) << result.err;
  EXPECT_TRUE(read_file(path).empty());
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, GraphUsage, ::testing::Values(
    UsageCase{"--kind 7 --png USAGE.png", "is of one design"},
    UsageCase{"--kind 10 --png USAGE.png", "--kind"},
    UsageCase{"--kind 1", "--png FILE or --pdf FILE"},
    UsageCase{"--kind 1 --png USAGE.png --pdf x.pdf", "excludes"},
    UsageCase{"--kind 1 --png USAGE.png --size 800", "WIDTHxHEIGHT"},
    // Digits only, each side read without overflow: 2^32 + 200 is no 200.
    UsageCase{"--kind 1 --png USAGE.png --size 4294967496x1000", "WIDTHxHEIGHT"},
    UsageCase{"--kind 1 --png USAGE.png --size ' 1600x1000'", "WIDTHxHEIGHT"},
    UsageCase{"--kind 1 --png USAGE.png --size '1600x 1000'", "WIDTHxHEIGHT"},
    UsageCase{"--kind 1 --png USAGE.png --size +1600x+1000", "WIDTHxHEIGHT"},
    UsageCase{"--kind 1 --png USAGE.png --size 1600x1000x", "WIDTHxHEIGHT"},
    UsageCase{"--kind 1 --png USAGE.png --material -99", "-99"},
    UsageCase{"--kind 7 --row 40 --png USAGE.png" + Design, "--row"}));
// clang-format on

TEST(GraphCli, PngOfTheRequestedSize) {
  const std::string path = testing::scratch_path("kestrova-graph-size.png");
  const auto result = run_cli("graph --kind 5 --material -31 --size 640x480 --png " + path);
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(png_size(read_file(path)), std::make_pair(640, 480));
  EXPECT_EQ(result.err, "");  // no warnings of the offscreen drawing either
  std::remove(path.c_str());
}

TEST(GraphCli, AgingGraphOfAMaterialThatDoesNotAgeIsRefused) {
  // Row 2 of this run is a -57 core; with -63 only, every row is -63.
  const std::string path = testing::scratch_path("kestrova-graph-aging.png");
  const auto result = run_cli("graph --kind 9 --png " + path + Design + " --materials -63");
  EXPECT_EQ(result.status, 2) << result.err;
  EXPECT_NE(result.err.find("NEGLIGABLE AGING"), std::string::npos) << result.err;
  EXPECT_TRUE(read_file(path).empty());
}

TEST(GraphCli, DesignGraphsOfARunAndOfAnAnalysis) {
  const std::string path = testing::scratch_path("kestrova-graph-design.pdf");
  // No file signature is checked for the second graph below, which reuses this path; only its exit
  // status counts there.
  auto result = run_cli("graph --kind 7 --row 1 --pdf " + path + Design);
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(read_file(path).compare(0, 5, "%PDF-"), 0);
  result = run_cli("graph --kind 9 --pdf " + path +
                   " analyze --app dc-biased --part T106-31 --gauge 18 --turns 40 --current 5 "
                   "--frequency 100 --peak-voltage 12 --output-voltage 5");
  EXPECT_EQ(result.status, 0) << result.err;
  std::remove(path.c_str());
}

TEST(DesignCli, PdfHasAPageForEachView) {
  const std::string path = testing::scratch_path("kestrova-graph-table.pdf");
  const auto result = run_cli(Design.substr(1) + " --pdf " + path + " --row 3");
  ASSERT_EQ(result.status, 0) << result.err;
  const std::string pdf = read_file(path);
  std::size_t pages = 0;
  // The newline in the search text keeps the page tree node, "/Type /Pages", out of the count, so
  // a document of two pages and one tree node counts 2.
  for (std::size_t at = pdf.find("/Type /Page\n"); at != std::string::npos;
       at = pdf.find("/Type /Page\n", at + 1))
    ++pages;
  EXPECT_EQ(pages, 2u);
  EXPECT_NE(result.out.find("ELECTRICAL PROPERTIES DATA"), std::string::npos);
  std::remove(path.c_str());
}

// The page writer is a module loaded from beside the program: a program
// without it still designs, and a picture it cannot write is a clear failure
// that leaves no file.
TEST(GraphCliTest, WithoutItsPageWriterTheProgramDesignsAndRefusesPictures) {
  namespace fs = std::filesystem;
  const fs::path folder = testing::scratch_path("kestrova-alone");
  fs::remove_all(folder);
  fs::create_directories(folder);
  const fs::path program = folder / "kestrova-cli";
  // copy_file throws when the target exists, which is why the folder is emptied first. Only the
  // program is copied, so the module is not beside it.
  fs::copy_file(KESTROVA_CLI_PATH, program);
  const fs::path picture = folder / "graph.png";
  const std::string err = (folder / "err.txt").string();
  const std::string run = "'" + program.string() + "' ";
  EXPECT_EQ(std::system((run + Design + " >/dev/null 2>'" + err + "'").c_str()), 0);
  // system returns a wait status, not an exit code, so WIFEXITED is tested before WEXITSTATUS:
  // death by a signal does not count as a refusal. The redirection truncates err.txt, so the text
  // read below comes from this run alone.
  const int status = std::system(
      (run + "graph --kind 1 --png '" + picture.string() + "' 2>'" + err + "'").c_str());
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) != 0);
  EXPECT_NE(read_file(err).find("libkestrova-page-writer.so"), std::string::npos) << read_file(err);
  EXPECT_FALSE(fs::exists(picture));
  fs::remove_all(folder);
}

}  // namespace
}  // namespace kestrova
