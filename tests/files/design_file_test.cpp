// SPDX-License-Identifier: GPL-3.0-or-later
// Design files: a saved design opens as it was, a damaged or foreign file is
// refused without touching the design, and a failed save keeps the old file.
#include "files/design_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/design_driver.h"
#include "engine/requirement_entry.h"
#include "files/design_state_compare.h"
#include "support/design_setup.h"
#include "support/message_recorder.h"
#include "support/state_fixture.h"
#include "support/test_files.h"

namespace kestrova {
namespace {

namespace fs = std::filesystem;
using testing::enter_requirements;

using testing::read_file;

// Checks saving and opening of design files against the program's global DesignState and
// ResultsList. Round-trip tests run a design, snapshot both globals, save, disturb the state, open
// the file and compare. Refusal tests damage the text of a good file in one place and check that
// the message names the fault while the globals stay as they were. The remaining tests look at the
// file system: permissions, failed writes and leftover files. Binary mode here keeps damaged text
// byte for byte.
void write_file(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// Adds a private folder to the state reset of StateTest. The state is reset first, then the folder
// is made, and the folder goes with everything in it after each test.
class DesignFileTest : public testing::StateTest {
 protected:
  void SetUp() override {
    StateTest::SetUp();
    // mkdtemp overwrites the X characters in place, so the pattern must be a writable array and
    // not a pointer to a literal.
    char pattern[] = "/tmp/kestrova-design-file-XXXXXX";
    folder_ = mkdtemp(pattern);
  }
  void TearDown() override { fs::remove_all(folder_); }

  fs::path file(const std::string& name) const { return folder_ / name; }

  // Directory iteration has no defined order, so the result is compared only with lists of one
  // name.
  std::vector<std::string> folder_entries() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder_))
      names.push_back(entry.path().filename());
    return names;
  }

  fs::path folder_;
  testing::MessageRecorder quiet_;
};

// Copies both global records when it is constructed, so the place where it is declared decides
// which moment is kept. expect_current later compares the live globals with those copies. The
// copies live on the heap, which keeps the records off the test's stack.
struct SavedSnapshot {
  std::unique_ptr<DesignStateRecord> State = std::make_unique<DesignStateRecord>(DesignState);
  std::unique_ptr<ResultsListRecord> Results = std::make_unique<ResultsListRecord>(ResultsList);

  void expect_current() const {
    testing::expect_same_design(DesignState, *State);
    testing::expect_same_results(ResultsList, *Results);
  }
};

// Starts from the fields of the current state, so only the temperature rise, units and gauge
// change. The fields are looked up by application type, so a caller that wants another application
// must set ApplicationType first. A failed assertion leaves only this function; the calling case
// carries on.
void set_display(std::uint8_t units, std::uint8_t gauge, const char* max_rise) {
  ParameterFields fields = parameter_fields_from_state(DesignState.ApplicationType);
  fields[CellMaxTemperatureRise] = max_rise;
  const EntryResult result = accept_design_parameters(fields, units, gauge);
  ASSERT_TRUE(result.Accepted) << result.Message;
}

// Empties every slot by clearing its first character, then writes the standard designation back
// into the listed ones. For {4, 11}, exactly two slots end up selected, each holding the
// designation that belongs to its position.
void select_only(std::initializer_list<int> slots) {
  for (auto& slot : DesignState.SelectedMaterials) slot[0] = '\0';
  for (int slot : slots)
    std::strcpy(DesignState.SelectedMaterials[slot], MaterialSlotDesignations[slot]);
}

// SetUp changes the global state and enters the requirements; the test resets the state before it
// and runs the design after it.
struct RoundTripCase {
  const char* Name;
  std::function<void()> SetUp;
};

// Each application, each shape, each gauge standard and unit system, a stack,
// strands, a material subset and a scrolled, dimensional table between them.
const RoundTripCase RoundTripCases[] = {
    {"dc biased toroid",
     [] {
       enter_requirements(DcBiased, {"100", "0", "5", "0", "0", "12", "5", "100", "55", "1", "1"});
     }},
    {"controlled swing, metric units and gauge",
     [] {
       // Set before set_display, which reads the parameter fields of whichever application is
       // current.
       DesignState.ApplicationType = ControlledSwing;
       set_display(MetricUnits, MetricGauge, "50");
       enter_requirements(ControlledSwing,
                          {"100", "0", "5", "150", "1", "12", "5", "100", "55", "1", "1"});
     }},
    {"wide swing composite, SWG, mixed units",
     [] {
       DesignState.ApplicationType = WideSwing;
       DesignState.CoreShape = Composite;
       set_display(MixedEnglishUnits, SwgGauge, "60");
       enter_requirements(WideSwing,
                          {"50", "0", "5", "500", "0.2", "12", "5", "100", "55", "1", "1"});
     }},
    {"pfc boost stacked E-cores of two materials",
     [] {
       DesignState.CoreShape = ECore;
       select_only({4, 11});
       enter_requirements(PfcBoost,
                          {"2000", "0", "4", "0", "0", "340", "400", "100", "55", "2", "1"});
     }},
    {"powerline with two strands",
     [] {
       enter_requirements(PowerlineFrequency,
                          {"10000", "0", "5", "20000", "1", "0", "0", "60", "40", "1", "2"});
     }},
    {"resonant single layer, scrolled dimensional table",
     [] {
       DesignState.WindingType = SingleLayer;
       enter_requirements(Resonant, {"10", "0", "2", "0", "0", "100", "0", "0", "55", "1", "1"});
     }},
};

TEST_F(DesignFileTest, EveryApplicationOpensFieldByFieldAsItWasSaved) {
  for (const RoundTripCase& c : RoundTripCases) {
    SCOPED_TRACE(c.Name);
    // Only the state is reset here; calling the fixture's own SetUp would make another folder and
    // lose track of the first. Without the reset, a shape or unit setting from the previous case
    // would leak into this one.
    StateTest::SetUp();
    c.SetUp();
    run_auto_design();
    ASSERT_GT(DesignState.DesignCount, 0);
    // Index 7 needs at least eight designs; with fewer, the first row is selected. A nonzero
    // selection shows that the field is really stored and not just left at its starting value.
    DesignState.SelectedDesign = DesignState.DesignCount > 7 ? 7 : 0;
    DesignState.DataTableView = DesignState.ApplicationType == Resonant ? 1 : 0;
    // Taken after the selection and table view are set, so that they are part of the comparison
    // too.
    const SavedSnapshot saved;
    const fs::path path = file("design.kid");
    const FileOutcome save = save_design_file(path);
    ASSERT_TRUE(save.Ok) << save.Message;

    // Clears the results of the run, so a field that the file fails to restore shows up as a
    // difference instead of matching by leftover.
    StateTest::SetUp();
    const FileOutcome open = open_design_file(path);
    ASSERT_TRUE(open.Ok) << open.Message;
    saved.expect_current();
  }
}

TEST_F(DesignFileTest, TheStartingStateRoundTripsWithAnEmptyResultsList) {
  const SavedSnapshot initial;
  const fs::path path = file("new.kid");
  ASSERT_TRUE(save_design_file(path).Ok);
  // Fills the results list with a different state, so opening the file has to empty the list again
  // and not merely leave it alone.
  enter_requirements(DcBiased, {"100", "0", "5", "0", "0", "12", "5", "100", "55", "1", "1"});
  run_auto_design();
  const FileOutcome open = open_design_file(path);
  ASSERT_TRUE(open.Ok) << open.Message;
  initial.expect_current();
}

// A file saved from one run, then a different run in the program, so that any
// partial commit of a refused file would show.
class RefusedFileTest : public DesignFileTest {
 protected:
  // Keeps the text of a toroid run in good_, then leaves the program holding an E-core run for
  // another application. If both runs were alike, a refused file that had been partly applied
  // could go unnoticed.
  void SetUp() override {
    DesignFileTest::SetUp();
    enter_requirements(DcBiased, {"100", "0", "5", "0", "0", "12", "5", "100", "55", "1", "1"});
    run_auto_design();
    const fs::path path = file("good.kid");
    ASSERT_TRUE(save_design_file(path).Ok);
    good_ = read_file(path);
    StateTest::SetUp();
    DesignState.CoreShape = ECore;
    enter_requirements(PfcBoost, {"2000", "0", "4", "0", "0", "340", "400", "100", "55", "2", "1"});
    run_auto_design();
  }

  // Writes the text to a file, tries to open it and expects failure. The message must begin with
  // the path and a colon, which is what rfind at position 0 checks, and must contain the fault
  // somewhere after that. The snapshot is taken before the attempt, so any change to the design or
  // the results fails the test.
  void expect_refused(const std::string& text, const std::string& fault) {
    const SavedSnapshot before;
    const fs::path path = file("damaged.kid");
    write_file(path, text);
    const FileOutcome open = open_design_file(path);
    EXPECT_FALSE(open.Ok);
    EXPECT_EQ(open.Message.rfind(path.string() + ": ", 0), 0u) << open.Message;
    EXPECT_NE(open.Message.find(fault), std::string::npos) << open.Message;
    before.expect_current();
  }

  // The text of a valid file. Tests damage copies of it and leave this one as it is.
  std::string good_;
};

TEST_F(RefusedFileTest, TextThatIsNoDesignFileIsRefused) {
  // The last case is valid JSON grammar, but 78e777 is far above the largest double, about
  // 1.8e308, so it has to be reported as a range fault and not as broken syntax.
  const struct {
    const char* Name;
    std::string Text;
    const char* Fault;
  } cases[] = {
      {"empty", "", "empty"},
      {"plain text", "DESIGN T94-23A\n", "not JSON"},
      {"a JSON list", "[1, 2, 3]", "not a design file"},
      {"another format", R"({"Format": "spreadsheet", "Version": 1})", "\"spreadsheet\" file"},
      {"a number beyond a double", R"({"Format": "kestrova-design", "Version": 78e777})",
       "a number beyond any range ('78e777')"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    expect_refused(c.Text, c.Fault);
  }
}

TEST_F(RefusedFileTest, TruncatedFilesAreRefusedWhereverTheyEnd) {
  const std::size_t size = good_.size();
  // Covers a cut after the first byte, near the start, in the middle and just before the end. For
  // a text of 9000 bytes the lengths would be 1, 40, 3000, 4500 and 8997.
  for (std::size_t length : {std::size_t{1}, std::size_t{40}, size / 3, size / 2, size - 3}) {
    SCOPED_TRACE(length);
    expect_refused(good_.substr(0, length), "truncated");
  }
}

TEST_F(RefusedFileTest, ForeignVersionsWrongTypesAndValuesOutOfRangeAreRefused) {
  using Json = nlohmann::json;
  // Each case replaces one value by its JSON pointer and names the words the refusal must contain.
  // Some values pass a simpler check and fail a later one: 1e39 fits a double but not a float,
  // whose limit is about 3.4e38, and a DesignCount of 3 is within range but disagrees with the
  // rows present, while 41 is refused for its size.
  const struct {
    const char* Pointer;
    Json Value;
    const char* Fault;
  } cases[] = {
      {"/Version", 2, "newer version"},
      {"/Version", 0, "Version is 0"},
      {"/Selection/CoreShape", 3, "Selection.CoreShape is 3"},
      {"/Selection/CoreShape", "toroid", "must be a whole number"},
      {"/Selection/ApplicationType", 1.5, "must be a whole number"},
      {"/Selection/StackedCores", -1, "StackedCores is -1"},
      {"/Selection/SelectedMaterials/4", "-99", "SelectedMaterials[4]"},
      {"/Selection/SelectedMaterials", Json::array({"-11"}), "holds 1 entries"},
      {"/DesignParameterTable/3/0", 250, "DesignParameterTable[3][0] is 250"},
      {"/RequirementTable/0/2", -5, "RequirementTable[0][2] is -5"},
      {"/WorkingParameters/MaxWindowFill", 1.5, "MaxWindowFill is 1.5"},
      {"/WorkingRequirements/Frequency", 1e39, "beyond the range"},
      {"/WorkingRequirements/Frequency", "100", "must be a number"},
      {"/UnitLabels/LengthFactor", 0, "LengthFactor is 0"},
      {"/Results/DesignCount", 41, "DesignCount is 41"},
      {"/Results/DesignCount", 3, "calls for 3"},
      {"/Results/SelectedDesign", -1, "SelectedDesign is -1"},
      {"/Results/Rows/0/DesignResult/Turns", "65", "Rows[0].DesignResult.Turns"},
      {"/Results/Rows/2/DesignResult/PartNumber", std::string(25, 'T'), "longer than its 19"},
      {"/Results/Rows/1/ResultWire/Gauge", nullptr, "Rows[1].ResultWire.Gauge must be a number"},
      {"/Results/Rows/1/ResultDims", Json::array(), "must be an object"},
      {"/Results/Extra", 1, "unknown field Results.Extra"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Pointer);
    // Parsed afresh for each case, so a document carries one fault and the message cannot come
    // from an earlier one.
    Json document = Json::parse(good_);
    // Indexing by pointer creates a member that is absent, which is how /Results/Extra becomes an
    // unknown field.
    document[Json::json_pointer(c.Pointer)] = c.Value;
    expect_refused(document.dump(1), c.Fault);
  }
  Json missing = Json::parse(good_);
  // Removes a whole record, which assigning a value through a pointer cannot do.
  missing.erase("WorkingParameters");
  expect_refused(missing.dump(), "WorkingParameters is missing");
}

// Well-formed JSON that no run of the program could have written: each is
// refused with the fault it really has.
TEST_F(RefusedFileTest, ContentNoRunCouldWriteIsRefused) {
  using Json = nlohmann::json;
  // Built by joining strings because a plain literal would end at the NUL. Copied as a C string,
  // the caption would silently lose everything after INDUCTANCE.
  const std::string nul_inside = std::string("MAXIMUM INDUCTANCE") + '\0' + "AT 5 AMPS";
  const struct {
    const char* Pointer;
    Json Value;
    const char* Fault;
  } cases[] = {
      {"/UnitLabels/LengthFactor", 3e38, "LengthFactor is 3e+38, not one of 25.4, 1"},
      {"/UnitLabels/WeightFactor", 2.2, "WeightFactor is 2.2, not one of 453.6, 1"},
      {"/UnitLabels/GaugeLabel", "AWX", "GaugeLabel is \"AWX\", not one of \"mm \""},
      {"/UnitLabels/LengthUnitLabel", "mm ", "mix two unit systems"},
      {"/Results/Rows/0/DesignResult/PartNumber", "\x1b[2J\x1b[31mT1",
       "PartNumber \"\\u001b[2J\\u001b[31mT1\" holds the control character U+001B"},
      {"/Results/Rows/0/DesignResult/WireName", "\r\n", "holds the control character U+000D"},
      {"/Results/Rows/0/DesignResult/PartNumber", "T\u009b2J", "control character U+009B"},
      {"/Results/RequirementText/0/Caption", nul_inside, "control character U+0000"},
      {"/Results/Rows/0/DesignResult/DcResistance", -0.5, "DcResistance is -0.5"},
      {"/Results/Rows/1/ResultDims/OD", -1, "ResultDims.OD is -1"},
      {"/Results/Rows/0/DesignResult/Price", -0.5, "neither a price nor -1"},
      {"/Results/Rows/0/DesignResult/Turns", 0, "Rows[0].DesignResult.Turns is 0"},
      {"/Results/Rows/2/DesignResult/Strands", 0, "Rows[2].DesignResult.Strands is 0"},
      {"/Results/Rows/1/DesignResult/PartNumber", "END OF CATALG",
       "Rows[1].DesignResult.PartNumber is the end row"},
      {"/Results/Rows/1/DesignResult/PartNumber", "", "is empty"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Pointer);
    Json document = Json::parse(good_);
    document[Json::json_pointer(c.Pointer)] = c.Value;
    expect_refused(document.dump(1), c.Fault);
  }
  // What a run does write opens: a core without a price, an AWG 0000 wire.
  Json document = Json::parse(good_);
  // -1 is the one negative price accepted, against -0.5 in the table above. Gauges larger than AWG
  // 0 count downwards: 00 is -1, 000 is -2 and 0000 is -3.
  document["Results"]["Rows"][0]["DesignResult"]["Price"] = -1;
  document["Results"]["Rows"][0]["ResultWire"]["Gauge"] = -3;
  const fs::path path = file("priceless.kid");
  write_file(path, document.dump(1));
  // The second open runs only if the first one fails, to supply the reason for the test output.
  EXPECT_TRUE(open_design_file(path).Ok) << open_design_file(path).Message;
}

TEST_F(RefusedFileTest, DuplicateFieldsAndDeepNestingAreRefusedWhileParsing) {
  const std::size_t selection = good_.find("\"CoreShape\"");
  ASSERT_NE(selection, std::string::npos);
  std::string twice = good_;
  // Puts a second CoreShape just ahead of the first, inside Selection. An ordinary JSON object
  // keeps one value per key, so the duplicate would be gone once the document is built; it has to
  // be caught during parsing.
  twice.insert(selection, "\"CoreShape\": 1, ");
  // The limit expected below is 16 levels, so the refusal has to come long before the other end of
  // these lists is reached.
  const std::size_t depth = 100000;  // deep enough to overflow any recursive walk
  const std::string deep =
      "{\"Format\": " + std::string(depth, '[') + std::string(depth, ']') + "}";
  const struct {
    const char* Name;
    std::string Text;
    const char* Fault;
  } cases[] = {
      {"top level", R"({"Format": "spreadsheet", "Format": "kestrova-design", "Version": 1})",
       "the field Format appears twice"},
      {"inside a record", twice, "the field Selection.CoreShape appears twice"},
      {"100000 lists deep", deep, "nests lists and objects more than 16 deep (at Format[0]"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    expect_refused(c.Text, c.Fault);
  }
  // The refusal quotes a short flat excerpt, never the nested value.
  const fs::path path = file("deep.kid");
  write_file(path, deep);
  // The nested text is over 200000 characters long, so quoting it would break this bound at once.
  // The path is allowed for separately because the message begins with it.
  EXPECT_LT(open_design_file(path).Message.size(), path.string().size() + 200);
}

TEST_F(RefusedFileTest, AFileThatCannotBeReadIsRefused) {
  const SavedSnapshot before;
  const fs::path path = file("absent.kid");
  const FileOutcome open = open_design_file(path);
  EXPECT_FALSE(open.Ok);
  EXPECT_NE(open.Message.find(path.string()), std::string::npos) << open.Message;
  before.expect_current();
  // A folder can exist and even be opened, so this takes a different route to failure than the
  // absent file above.
  EXPECT_FALSE(open_design_file(folder_).Ok) << "a folder is no design file";
}

TEST_F(DesignFileTest, SavingReplacesTheOldFileAndKeepsItsPermissions) {
  const fs::path path = file("design.kid");
  write_file(path, "old");
  // Differs from both 0644 and 0600, the usual modes of a new file, so a save that dropped the old
  // permissions would show.
  chmod(path.c_str(), 0640);
  enter_requirements(DcBiased, {"100", "0", "5", "0", "0", "12", "5", "100", "55", "1", "1"});
  run_auto_design();
  ASSERT_TRUE(save_design_file(path).Ok);
  EXPECT_EQ(read_file(path), design_file_text());
  struct stat info {};
  ASSERT_EQ(stat(path.c_str(), &info), 0);
  // The mask 07777 drops the file-type bits and keeps the permission and special bits.
  EXPECT_EQ(info.st_mode & 07777, 0640u);
  EXPECT_EQ(folder_entries(), std::vector<std::string>{"design.kid"});
}

// A new file takes the mode the mask leaves, but never one that locks its
// owner out of the design just saved.
TEST_F(DesignFileTest, ANewFileFollowsTheMaskAndStaysReadableByItsOwner) {
  // A new file starts from 0666 less the mask: 022 gives 0644 and 077 gives 0600. A mask of 0777
  // would leave no permissions at all, yet the owner's read and write bits are still expected,
  // hence 0600.
  const struct {
    mode_t Mask;
    mode_t Mode;
  } cases[] = {{022, 0644}, {077, 0600}, {0777, 0600}};
  for (const auto& c : cases) {
    const fs::path path = file("new.kid");
    // Saving over an existing file keeps its mode, so the previous case's file must go first for
    // the mask to matter.
    fs::remove(path);
    const mode_t old_mask = umask(c.Mask);
    const FileOutcome saved = save_design_file(path);
    // The mask belongs to the whole process; it is put back before an assertion can leave the
    // test.
    umask(old_mask);
    ASSERT_TRUE(saved.Ok) << saved.Message;
    struct stat info {};
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, c.Mode) << std::oct << c.Mask;
    EXPECT_EQ(read_file(path), design_file_text());
  }
}

// The operating system stops the write part-way, as a full disk does.
TEST_F(DesignFileTest, AnInterruptedSaveLeavesTheOldFileIntactAndNoTemporaryFile) {
  const fs::path path = file("design.kid");
  enter_requirements(DcBiased, {"100", "0", "5", "0", "0", "12", "5", "100", "55", "1", "1"});
  run_auto_design();
  ASSERT_TRUE(save_design_file(path).Ok);
  const std::string old_file = read_file(path);

  enter_requirements(DcBiased, {"200", "0", "3", "0", "0", "12", "5", "50", "55", "1", "1"});
  run_auto_design();
  // If both runs gave the same text, finding the old contents later would prove nothing.
  ASSERT_NE(design_file_text(), old_file);
  rlimit original{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &original), 0);
  rlimit small = original;
  // Only the soft limit drops, so the original can be restored afterwards. The design text must be
  // longer than 4096 bytes for the save to fail.
  small.rlim_cur = 4096;
  // Ignored so that the oversized write returns an error the save can report, instead of ending
  // the test process.
  const auto previous_handler = std::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const FileOutcome save = save_design_file(path);
  // Restored before the checks, so a failing expectation does not leave later tests under the
  // small limit.
  setrlimit(RLIMIT_FSIZE, &original);
  std::signal(SIGXFSZ, previous_handler);

  EXPECT_FALSE(save.Ok);
  EXPECT_EQ(save.Message.rfind(path.string() + ": cannot be saved", 0), 0u) << save.Message;
  EXPECT_EQ(read_file(path), old_file);
  EXPECT_EQ(folder_entries(), std::vector<std::string>{"design.kid"});
}

TEST_F(DesignFileTest, SavingIntoAMissingFolderFailsWithTheFileNamed) {
  // The parent folder is never created, so there is nowhere to put a new file, temporary or final.
  const fs::path path = file("no-such-folder/design.kid");
  const FileOutcome save = save_design_file(path);
  EXPECT_FALSE(save.Ok);
  EXPECT_EQ(save.Message.rfind(path.string(), 0), 0u) << save.Message;
}

}  // namespace
}  // namespace kestrova
