// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/screening.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "catalog/catalog_lookup.h"
#include "materials/permeability.h"
#include "support/design_setup.h"
#include "support/message_recorder.h"
#include "support/state_fixture.h"

namespace kestrova {
namespace {

using testing::enter_requirements;

// Exercises the core screening as a resumable walk: requirements go into the shared DesignState,
// screen_next_core moves to the next fitting core, and the result is read back from CurrentDesign.
// A first argument of 1 starts a walk and 0 continues it. A positive result means a candidate was
// loaded, 0 that the walk has run out, and -2 that nothing was found. Because the next step
// overwrites CurrentDesign, walk copies out the fields the tests compare. The last tests call
// solve_swing_perm and material_selected directly, on globals filled by hand.
struct Candidate {
  std::string PartNumber;
  float AL, Ac, PercentPerm, Turns;
};

// Every candidate of one walk, in order.
std::vector<Candidate> walk(std::uint8_t application) {
  std::vector<Candidate> candidates;
  // The flag must drop to 0 after the first call; left at 1 it would ask for a new walk on every
  // pass and the loop would not advance.
  int first = 1;
  for (;;) {
    const std::int32_t result = screen_next_core(first, DesignState.MinPercentPerm, application);
    first = 0;
    // Both the normal end (0) and the empty result (-2) stop here, so an empty vector does not
    // tell them apart. Tests assert that the vector is not empty before looping over it, since a
    // loop over nothing would pass.
    if (result <= 0) break;
    const CurrentDesignRecord& d = CurrentDesign;
    // d refers to the global record that the next call rewrites, so the part number is copied into
    // a std::string and the numbers by value.
    candidates.push_back({d.PartNumber, d.AL, d.Ac, d.PercentPerm, d.Turns});
  }
  return candidates;
}

// Gives the designation token with its dash, such as "-31", in the form the material tests
// compare.
std::string material_of(const std::string& part_number) {
  char material[16];
  part_material(part_number.c_str(), material, sizeof material);
  return material;
}

class ScreeningTest : public testing::StateTest {};

TEST_F(ScreeningTest, TurnsGiveTheRequiredInductanceAtTheOperatingPermeability) {
  enter_requirements(DcBiased, {"100", "0", "5", "0", "0", "12", "5", "100", "55", "1", "1"});
  const auto candidates = walk(DcBiased);
  ASSERT_FALSE(candidates.empty());
  for (const Candidate& c : candidates) {
    // Turns are rounded to whole turns: N^2 AL p/100 lies within a turn of 100 uH.
    const float exact = 1000 * std::sqrt(0.1f / c.AL / (0.01f * c.PercentPerm));
    // With AL 40 and 80 percent, exact is 1000 x sqrt(0.1 / 40 / 0.8) = 55.9, so 56 turns are
    // expected. Exact equality is possible because both sides are whole numbers.
    EXPECT_EQ(c.Turns, std::floor(exact + 0.5f)) << c.PartNumber;
    EXPECT_GE(c.PercentPerm, DesignState.MinPercentPerm) << c.PartNumber;
  }
}

TEST_F(ScreeningTest, WalkVisitsRowsInCatalogOrderAndEndsWithZero) {
  enter_requirements(DcBiased, {"10", "0", "1", "0", "0", "12", "5", "100", "55", "1", "1"});
  // Starting one above the part count lets the first result be as high as ToroidPartCount and
  // still pass the strict comparison.
  std::int32_t previous = ToroidPartCount + 1;
  int first = 1;
  for (;;) {
    const std::int32_t remaining = screen_next_core(first, 40, DcBiased);
    first = 0;
    if (remaining == 0) break;
    // A negative result has to end the test here: -2 is below previous, so if it kept coming back
    // after the first time the loop would never reach 0.
    ASSERT_GT(remaining, 0);
    EXPECT_LT(remaining, previous);
    previous = remaining;
  }
  // Asking again after the end must give 0 once more, not restart the walk.
  EXPECT_EQ(screen_next_core(0, 40, DcBiased), 0);
}

TEST_F(ScreeningTest, NoSelectedMaterialGivesTheEmptyWalkResult) {
  for (auto& slot : DesignState.SelectedMaterials) slot[0] = '\0';
  enter_requirements(DcBiased, {"100", "0", "5", "0", "0", "12", "5", "100", "55", "1", "1"});
  // A walk that never had a candidate reports -2, which keeps it apart from the 0 of a walk that
  // has run out.
  EXPECT_EQ(screen_next_core(1, 40, DcBiased), -2);
}

TEST_F(ScreeningTest, MaterialFilterKeepsOnlySelectedMaterials) {
  for (auto& slot : DesignState.SelectedMaterials) slot[0] = '\0';
  // The single selection sits in slot 4 behind emptied slots, so the filter has to look past empty
  // entries to find it.
  std::strcpy(DesignState.SelectedMaterials[4], "-31");
  enter_requirements(DcBiased, {"100", "0", "5", "0", "0", "12", "5", "100", "55", "1", "1"});
  const auto candidates = walk(DcBiased);
  ASSERT_FALSE(candidates.empty());
  for (const Candidate& c : candidates) EXPECT_EQ(material_of(c.PartNumber), "-31");
}

TEST_F(ScreeningTest, CompositeCoresServeOnlyTheSwingApplications) {
  DesignState.CoreShape = Composite;
  enter_requirements(DcBiased, {"100", "0", "5", "0", "0", "12", "5", "100", "55", "1", "1"});
  EXPECT_EQ(screen_next_core(1, 40, DcBiased), -2);

  DesignState.CoreShape = Composite;
  enter_requirements(WideSwing, {"50", "0", "5", "500", "0.2", "12", "5", "100", "55", "1", "1"});
  const auto candidates = walk(WideSwing);
  ASSERT_FALSE(candidates.empty());
  // The ST prefix marks the composite parts, so the check shows that the walk stayed within the
  // requested shape.
  for (const Candidate& c : candidates) EXPECT_EQ(c.PartNumber.substr(0, 2), "ST");
}

// Percent of initial permeability of a candidate's turns at a current, as the
// analysis evaluates it.
float percent_at(const Candidate& c, float amperes) {
  char material[16];
  part_material(c.PartNumber.c_str(), material, sizeof material);
  // Magnetizing force in oersteds, 0.4 pi N I / Lm with Lm in centimetres: 50 turns at 5 A on a 10
  // cm path give 31.4. Lm comes from CurrentDesign and not from c, so the candidate's core must
  // still be the loaded one when this runs.
  const float H = 1.256636f * c.Turns * amperes / CurrentDesign.Lm;
  return calc_pct_perm_dc(material, 50, H)->Percent;
}

TEST_F(ScreeningTest, WideSwingTurnsMeetBothInductances) {
  // 50 uH at 5 A and 500 uH at 0.2 A: most toroids swing too little and are wound
  // for the light-load inductance.
  enter_requirements(WideSwing, {"50", "0", "5", "500", "0.2", "12", "5", "100", "55", "1", "1"});
  int first = 1, checked = 0;
  // The loop is written out instead of using walk, because percent_at needs the Lm of the core
  // that is loaded at that moment.
  while (screen_next_core(first, DesignState.MinPercentPerm, WideSwing) > 0) {
    first = 0;
    const CurrentDesignRecord& d = CurrentDesign;
    const Candidate c{d.PartNumber, d.AL, d.Ac, d.PercentPerm, d.Turns};
    // The solvers stop within 1 % of the force (2 % of the inductance); the turns
    // are rounded to whole turns.
    const float margin = 0.98f - 1 / c.Turns;
    // AL is in nH per turn squared; 1e-3 turns nH into uH and 1e-2 goes from the full value to one
    // percent. AL 100 with 50 turns is 250 uH at full permeability, or 2.5 uH per percent.
    const float uh_per_percent = c.AL * c.Turns * c.Turns * 1e-5f;
    // At 50 turns the margin is 0.98 - 0.02 = 0.96, so 480 uH at 0.2 A and 48 uH at 5 A are still
    // accepted.
    EXPECT_GE(uh_per_percent * percent_at(c, 0.2f), 500 * margin) << c.PartNumber;
    EXPECT_GE(uh_per_percent * percent_at(c, 5.0f), 50 * margin) << c.PartNumber;
    ++checked;
  }
  // Without a minimum count, a walk that ended at once would pass with nothing checked.
  EXPECT_GT(checked, 10);
}

TEST_F(ScreeningTest, StackedCoresMultiplyAlAndAcAndMarkThePartNumber) {
  enter_requirements(DcBiased, {"100", "0", "5", "0", "0", "12", "5", "100", "55", "1", "1"});
  const auto single = walk(DcBiased);
  enter_requirements(DcBiased, {"100", "0", "5", "0", "0", "12", "5", "100", "55", "2", "1"});
  const auto stacked = walk(DcBiased);
  ASSERT_FALSE(stacked.empty());
  for (const Candidate& c : stacked) {
    // The size is unsigned, so a name shorter than three characters would wrap in size() - 3 and
    // make substr throw.
    ASSERT_GE(c.PartNumber.size(), 3u);
    EXPECT_EQ(c.PartNumber.substr(c.PartNumber.size() - 3), " x2");
    const std::string base = c.PartNumber.substr(0, c.PartNumber.size() - 3);
    // The catalog knows the part without the stack mark, so " x2" is cut off before the search
    // supplies the single-core values.
    const PartSearch search = search_catalog(base.c_str(), Toroid);
    ASSERT_EQ(search.Status, 1) << base;
    EXPECT_FLOAT_EQ(c.AL, 2 * search.Fields.AL) << base;
    EXPECT_FLOAT_EQ(c.Ac, 2 * search.Fields.Ac) << base;
  }
  // A stack of two carries the energy on smaller cores.
  ASSERT_FALSE(single.empty());
  // The stacked name always differs by its " x2", so just its leading part is compared; otherwise
  // the same core in both walks would go unnoticed.
  EXPECT_NE(stacked.front().PartNumber.substr(0, single.front().PartNumber.size()),
            single.front().PartNumber);
}

TEST_F(ScreeningTest, StackedECoresScaleTheECoreRecordAndTheTurns) {
  DesignState.CoreShape = ECore;
  enter_requirements(DcBiased, {"100", "0", "5", "0", "0", "12", "5", "100", "55", "2", "1"});
  int first = 1;
  for (int candidate = 0; candidate < 5; ++candidate) {
    ASSERT_GT(screen_next_core(first, 40, DcBiased), 0);
    first = 0;
    // Both records are copied by value because the search below replaces CurrentECore with the
    // unstacked row. The walk goes on afterwards with first = 0, so its position must survive a
    // catalog search.
    const ECoreSize stacked = CurrentECore;
    const CurrentDesignRecord d = CurrentDesign;
    const std::string part_number = d.PartNumber;
    ASSERT_EQ(part_number.substr(part_number.size() - 3), " x2");
    const std::string base = part_number.substr(0, part_number.size() - 3);
    const PartSearch search = search_catalog(base.c_str(), ECore);
    ASSERT_EQ(search.Status, 1) << base;
    const ECoreSize& single = CurrentECore;
    // Stacking doubles the depth C, the area and the volume, while the outline dimensions A and D
    // stay as they are.
    EXPECT_FLOAT_EQ(stacked.C, 2 * single.C) << base;
    EXPECT_FLOAT_EQ(stacked.Ac, 2 * single.Ac) << base;
    EXPECT_FLOAT_EQ(stacked.Ve, 2 * single.Ve) << base;
    EXPECT_EQ(stacked.A, single.A) << base;
    EXPECT_EQ(stacked.D, single.D) << base;
    // The turns give 100 uH on the pair: N^2 x 2 AL x p/100 nH.
    EXPECT_NEAR(d.Turns, 1000 * std::sqrt(0.1f / (2 * search.Fields.AL) / (0.01f * d.PercentPerm)),
                0.5f)
        << base;
  }
}

TEST_F(ScreeningTest, ResonantUsesTheFourLowPermeabilityMaterialsWhateverTheSelection) {
  for (auto& slot : DesignState.SelectedMaterials) slot[0] = '\0';
  enter_requirements(Resonant, {"10", "0", "2", "0", "0", "100", "0", "0", "55", "1", "1"});
  const auto candidates = walk(Resonant);
  ASSERT_FALSE(candidates.empty());
  bool family_member = false;
  for (const Candidate& c : candidates) {
    const std::string material = material_of(c.PartNumber);
    EXPECT_TRUE(material == "-11" || material == "-17" || material == "-21" || material == "-23")
        << c.PartNumber;
    // Resonant candidates are taken at full initial permeability, so the value is exactly 100 and
    // not a solver result.
    EXPECT_EQ(c.PercentPerm, 100);
    family_member |= c.PartNumber.find("/55") != std::string::npos;
  }
  EXPECT_TRUE(family_member) << "the -17/55 family counts as -17";
}

TEST_F(ScreeningTest, ControlledSwingWithLargerInductanceAtFullCurrentFindsNothing) {
  // Accepted entries cannot have L2 > L1, so set the working values directly.
  enter_requirements(ControlledSwing,
                     {"100", "0", "5", "150", "1", "12", "5", "100", "55", "1", "1"});
  // The write must follow enter_requirements, which sets the working values from the entries. In
  // millihenries 0.2 is 200 uH, more than the 150 uH asked for at 1 A.
  DesignState.InductanceAtMaxCurrent = 0.2f;
  EXPECT_EQ(screen_next_core(1, 40, ControlledSwing), -2);
}

TEST_F(ScreeningTest, EnergyRequirementUsesTheApplicationsOwnCurrent) {
  // No core carries 100 mH at 50 A rms. Whatever another application left in
  // MaxCurrent, the powerline run reports the shortfall from its line current.
  for (float stale_max_current : {0.0f, 7.0f}) {
    enter_requirements(PowerlineFrequency,
                       {"100000", "0", "50", "200000", "10", "0", "0", "60", "55", "1", "1"});
    // Set after the entries so that it survives them. If the screening took its energy from this
    // field, 0 A would ask for no energy and cores would pass.
    DesignState.MaxCurrent = stale_max_current;
    EXPECT_EQ(screen_next_core(1, 40, PowerlineFrequency), -2) << stale_max_current;
  }
}

TEST_F(ScreeningTest, SwingSolverMeetsTheControlledSwing) {
  enter_requirements(ControlledSwing,
                     {"100", "0", "5", "150", "1", "12", "5", "100", "55", "1", "1"});
  const auto candidates = walk(ControlledSwing);
  ASSERT_FALSE(candidates.empty());
  for (const Candidate& c : candidates) {
    // Percent of initial permeability has to stay above 0 and at most 100; at 0 the turns formula
    // would divide by zero.
    EXPECT_GT(c.PercentPerm, 0);
    EXPECT_LE(c.PercentPerm, 100);
  }
}

TEST_F(ScreeningTest, SwingSolverRejectsImpossibleRequests) {
  // No walk has loaded a core here, so the core values are supplied by hand before the solver
  // runs.
  CurrentDesign.AL = 50;
  CurrentDesign.Lm = 5;
  // clang-format off
  struct Row { float L1, L2, I1, I2; };
  // L1 and I1 belong to light load, L2 and I2 to full current. The second row has valid
  // inductances, so its rejection comes from the currents alone.
  const Row rows[] = {
      {0.1f, 0.2f, 1, 5},   // more inductance at full current than at light load
      {0.2f, 0.1f, 5, 1},   // light-load current above full current
      {0.2f, 0.1f, 0, 0},   // no current
  };
  // clang-format on
  for (const Row& row : rows)
    EXPECT_EQ(solve_swing_perm(ControlledSwing, "-31", row.L1, row.L2, row.I1, row.I2), -1);
}

TEST_F(ScreeningTest, MaterialSelectedComparesTheDesignationToken) {
  // clang-format off
  struct Row { const char* PartNumber; int Selected; };
  // Text after the material, such as /V2, does not prevent a match, and a part number without a
  // designation counts as not selected.
  const Row rows[] = {
      {"T106-31", 1}, {"T106-17B/55", 1}, {"T106-31/V2", 1}, {"ST106-181", 0}, {"T106", 0},
  };
  // clang-format on
  for (const Row& row : rows) {
    // material_selected takes no argument and judges the part number in CurrentDesign, so the row
    // is written there first.
    std::snprintf(CurrentDesign.PartNumber, sizeof CurrentDesign.PartNumber, "%s", row.PartNumber);
    EXPECT_EQ(material_selected(), row.Selected) << row.PartNumber;
  }
}

}  // namespace
}  // namespace kestrova
