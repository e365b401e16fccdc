// SPDX-License-Identifier: GPL-3.0-or-later
// MAS documents: every listed design written as MAS analyses to the same report
// as the design itself, and documents the analysis cannot take are refused.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "cli/cli_runner.h"
#include "support/test_files.h"

namespace kestrova {
namespace {

using testing::CliResult;
using testing::run_cli;
using testing::TempDir;
using Json = nlohmann::json;

// App goes to both the design run and the analysis of its document; Options go to the design run
// only, so the document has to carry whatever they determined.
struct RequirementCase {
  const char* App;
  const char* Options;
};

// Each application gets the options it needs. The resonant case has no --frequency because the
// design command refuses that option there and derives the frequency from the other three values.
const RequirementCase Cases[] = {
    {"dc-biased",
     "--inductance 100 --current 5 --peak-voltage 12 --output-voltage 5 --frequency 100"},
    {"controlled-swing",
     "--inductance 100 --inductance-min 200 --current 5 --current-min 1 --peak-voltage 12 "
     "--output-voltage 5 --frequency 100"},
    {"wide-swing",
     "--inductance 100 --inductance-min 400 --current 5 --current-min 0.5 --peak-voltage 12 "
     "--output-voltage 5 --frequency 100"},
    {"pfc-boost",
     "--shape ecore --stack 2 --inductance 500 --current 5 --peak-voltage 170 "
     "--output-voltage 400 --frequency 100"},
    {"powerline",
     "--inductance 5000 --inductance-min 6000 --current 5 --current-min 1 --frequency 60"},
    {"resonant", "--inductance 20 --current 5 --peak-voltage 100"},
};

// GoogleTest finds this by argument-dependent lookup and shows the application name for a
// parameter instead of its raw bytes.
void PrintTo(const RequirementCase& c, std::ostream* os) { *os << c.App; }

class MasRoundTrip : public ::testing::TestWithParam<RequirementCase> {};

// A first run only counts the designs. Each row is then analysed twice, once from the design run,
// which also writes the document, and once from that document alone, and both reports must be the
// same text.
TEST_P(MasRoundTrip, EveryListedRowAnalysesAsTheRowItself) {
  const RequirementCase& c = GetParam();
  const std::string design = std::string("design --app ") + c.App + " " + c.Options;
  const CliResult run = run_cli(design + " --format json");
  ASSERT_EQ(run.status, 0) << run.err;
  const int rows = Json::parse(run.out)["DesignCount"].get<int>();
  // With no rows the loop below would not run and the test would pass without comparing anything.
  ASSERT_GT(rows, 0);
  TempDir dir;
  const std::string mas = dir.path() + "/design.json";
  // Rows count from 0, so a DesignCount of 3 means rows 0, 1 and 2. Every row overwrites the same
  // document, and the assertions stop at the first failed run so that a document left by the
  // previous row is never compared.
  for (int row = 0; row < rows; ++row) {
    const CliResult of_row =
        run_cli(design + " --analyze " + std::to_string(row) + " --mas " + mas);
    ASSERT_EQ(of_row.status, 0) << row << ": " << of_row.err;
    const CliResult of_mas = run_cli(std::string("analyze --app ") + c.App + " --mas " + mas);
    ASSERT_EQ(of_mas.status, 0) << row << ": " << of_mas.err;
    // Only stdout is compared; stderr serves as the failure text of the status checks.
    EXPECT_EQ(of_mas.out, of_row.out) << c.App << " row " << row;
  }
}

INSTANTIATE_TEST_SUITE_P(EachApplication, MasRoundTrip, ::testing::ValuesIn(Cases),
                         [](const auto& info) {
                           // GoogleTest accepts only letters, digits and underscores in these
                           // names, so "dc-biased" becomes "dcbiased". The names must still differ
                           // from each other once the hyphens are gone.
                           std::string name = info.param.App;
                           std::erase(name, '-');
                           return name;
                         });

// The refusal messages below quote grade -41 and T106-41 from this part, so another part here
// means changing those texts too.
constexpr const char* Analysis =
    "--app dc-biased --part T106-41 --gauge 18 --turns 40 --current 5 --peak-voltage 12 "
    "--output-voltage 5 --frequency 100";

// The document of the analysis above, as the program writes it.
Json written_document(const TempDir& dir) {
  // A fatal ASSERT cannot be used in a function that returns a value. After a failed run it is the
  // parse that ends the test, by throwing on text that is not JSON.
  const std::string path = dir.path() + "/written.json";
  const CliResult run = run_cli(std::string("analyze ") + Analysis + " --mas " + path);
  EXPECT_EQ(run.status, 0) << run.err;
  return Json::parse(testing::read_file(path));
}

void write(const std::string& path, const std::string& text) {
  // The temporary stream is closed at the end of the statement, so the file is complete before the
  // next command reads it.
  std::ofstream(path, std::ios::binary) << text;
}

// Returns a reference into the document, so an assignment through it edits the document itself.
// The same holds for winding, which takes the first winding only.
Json& core(Json& doc) { return doc["magnetic"]["core"]; }
Json& winding(Json& doc) { return doc["magnetic"]["coil"]["functionalDescription"][0]; }
// Takes away the core's name and maker details and leaves its shape and material to identify it.
void unname_core(Json& doc) {
  core(doc).erase("name");
  core(doc).erase("manufacturerInfo");
}

TEST(MasCli, CoreFoundByShapeAndGradeWithoutItsPartNumber) {
  TempDir dir;
  Json doc = written_document(dir);
  unname_core(doc);
  write(dir.path() + "/by-shape.json", doc.dump());
  const CliResult by_shape =
      run_cli("analyze --app dc-biased --mas " + dir.path() + "/by-shape.json");
  ASSERT_EQ(by_shape.status, 0) << by_shape.err;
  EXPECT_EQ(by_shape.out, run_cli(std::string("analyze ") + Analysis).out);
}

struct Refusal {
  const char* Name;
  // Edits a valid document so that it has a single reason to be refused.
  std::function<void(Json&)> Change;
  const char* Message;
};

TEST(MasCli, DocumentsTheAnalysisCannotTakeAreRefusedWithNothingWritten) {
  const Refusal refusals[] = {
      {"foreign grade", [](Json& d) { core(d)["functionalDescription"]["material"] = "N87"; },
       "the core material 'N87' is not a Kestrova grade"},
      {"other maker",
       [](Json& d) {
         core(d)["functionalDescription"]["material"] = {
             {"name", "41"}, {"manufacturerInfo", {{"name", "Another Works"}}}};
       },
       "another maker's ('Another Works')"},
      {"two windings",
       [](Json& d) {
         Json& coil = d["magnetic"]["coil"]["functionalDescription"];
         // Repeats the only winding, which gives the count of 2 in the expected message.
         coil.push_back(coil[0]);
       },
       "a magnetic of 2 windings"},
      {"unknown shape",
       [](Json& d) {
         // Without this the core could still be identified by its name, and the altered shape
         // would not be what decides.
         unname_core(d);
         core(d)["functionalDescription"]["shape"]["dimensions"]["A"] = 0.042;
       },
       "unknown core shape: no Kestrova core of grade -41"},
      {"shape by a foreign name",
       [](Json& d) {
         unname_core(d);
         core(d)["functionalDescription"]["shape"] = "ETD 34/17/11";
       },
       "the core shape 'ETD 34/17/11' is not a Kestrova shape"},
      {"gapped core",
       [](Json& d) {
         core(d)["functionalDescription"]["gapping"] = {
             {{"type", "subtractive"}, {"length", 1e-3}}};
       },
       "a core with a subtractive gap"},
      {"litz wire", [](Json& d) { winding(d)["wire"]["type"] = "litz"; }, "a litz wire"},
      {"no turns", [](Json& d) { winding(d).erase("numberTurns"); }, "no number of turns"},
      {"no operating point", [](Json& d) { d["inputs"].erase("operatingPoints"); },
       "no operating point"},
      {"no voltage",
       [](Json& d) {
         d["inputs"]["operatingPoints"][0]["excitationsPerWinding"][0].erase("voltage");
       },
       "no voltage of the operating point"},
      {"grade unlike the part's",
       [](Json& d) { core(d)["functionalDescription"]["material"] = "-17"; },
       "the core T106-41 is of grade -41, the document's material is -17"},
      {"class B", [](Json& d) { d["masConformance"] = "B"; }, "conformance class"},
  };
  TempDir dir;
  const Json original = written_document(dir);
  const std::string pdf = dir.path() + "/report.pdf", spice = dir.path() + "/model.cir";
  for (const Refusal& refusal : refusals) {
    // A fresh copy for each case keeps the changes from adding up.
    Json doc = original;
    refusal.Change(doc);
    const std::string path = dir.path() + "/refused.json";
    write(path, doc.dump());
    // Both output files are requested so that their absence afterwards shows the refusal came
    // before any writing.
    const CliResult run =
        run_cli("analyze --app dc-biased --mas " + path + " --pdf " + pdf + " --spice " + spice);
    EXPECT_EQ(run.status, 2) << refusal.Name;
    EXPECT_EQ(run.out, "") << refusal.Name;
    EXPECT_NE(run.err.find(refusal.Message), std::string::npos) << refusal.Name << ": " << run.err;
    // The first newline must be the last character, so the refusal is exactly one line. An empty
    // text would pass this check, since both sides are then npos; the message check above rules
    // that out.
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << refusal.Name << ": " << run.err;
    EXPECT_FALSE(std::filesystem::exists(pdf) || std::filesystem::exists(spice)) << refusal.Name;
  }
  write(dir.path() + "/text.json", "MAS?");
  EXPECT_NE(run_cli("analyze --app dc-biased --mas " + dir.path() + "/text.json")
                .err.find("not a JSON document"),
            std::string::npos);
}

TEST(MasCli, WithoutTheDesignOrADocumentTheOptionsAreRequired) {
  const CliResult run = run_cli("analyze --app dc-biased --gauge 18 --turns 40");
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err, "kestrova-cli: --part is required\n");
}

TEST(MasCli, AnUnwritableFileFailsTheRun) {
  // The analysis itself is valid, so the status is 1 for a failed run and not the 2 of a refused
  // document.
  const CliResult run =
      run_cli(std::string("analyze ") + Analysis + " --mas /nonexistent-folder/design.json");
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("--mas: /nonexistent-folder/design.json"), std::string::npos) << run.err;
}

}  // namespace
}  // namespace kestrova
