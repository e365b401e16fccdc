// SPDX-License-Identifier: GPL-3.0-or-later
#include "analysis/analysis_window_rules.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "analysis/analysis_input.h"
#include "state/design_state.h"
#include "support/state_fixture.h"

namespace kestrova {
namespace {

// Checks two rules of the analysis window: the requirements survive an analysis made at other
// conditions, and a typed part number is normalised before use. The first test saves the
// requirements, lets accept_analysis_fields overwrite them in the shared design state, then
// restores them. The second needs no shared state and compares the returned text, flag and
// message.
class AnalysisWindowRulesTest : public testing::StateTest {};

TEST_F(AnalysisWindowRulesTest, CloseGivesTheRequirementsBackExactly) {
  DesignStateRecord& s = DesignState;
  s.ApplicationType = DcBiased;
  s.MaxCurrent = 1.234f;
  s.PeakInductorVoltage = 20.005f;
  s.Frequency = 100.25f;
  s.LineFrequency = 60;
  // 1.234 and 20.005 need three decimals, so the exact comparisons below would fail if the saved
  // values were rounded to two.
  SavedRequirementText saved = save_requirement_text();

  // An analysis at other operating conditions overwrites the working values.
  AnalysisFields fields{"T106-31", "1", "18", "40", "7.5", "30", "12", "250", "25", "1"};
  ASSERT_TRUE(accept_analysis_fields(fields).Accepted);
  ASSERT_EQ(s.Frequency, 250.0f);

  restore_requirement_text(saved);
  EXPECT_EQ(s.MaxCurrent, 1.234f);
  EXPECT_EQ(s.PeakInductorVoltage, 20.005f);
  EXPECT_EQ(s.Frequency, 100.25f);
  EXPECT_EQ(s.LineFrequency, 60.0f);

  // A second close, or one without a load, must not zero the requirements.
  s.Frequency = 80;
  // The first restore has used up the saved values, so 80 stays instead of returning to 100.25.
  restore_requirement_text(saved);
  SavedRequirementText never_saved;
  restore_requirement_text(never_saved);
  EXPECT_EQ(s.Frequency, 80.0f);
}

TEST_F(AnalysisWindowRulesTest, TypedPartNumberIsUpperCasedAndChecked) {
  struct Case {
    const char* typed;
    const char* shown;
    bool valid;
    const char* message;
  };
  // clang-format off
  const Case cases[] = {
      {"t63-31",          "T63-31",        true,  ""},
      {"t80-17a/55",      "T80-17A/55",    true,  ""},
      {"T63K-2",          "T63K-2",        false, "INVALID CHARACTER K-2"},
      {"t106-31 x2",      "T106-31 X2",    false, "INVALID CHARACTER  X2"},
      {"T1234567890-123", "T1234567890-1", true,  ""},
  };
  // clang-format on
  for (const Case& c : cases) {
    const TypedPartNumber typed = typed_part_number(c.typed);
    EXPECT_EQ(typed.Text, c.shown) << c.typed;
    EXPECT_EQ(typed.Valid, c.valid) << c.typed;
    // The message quotes the text from the first bad character on: T63K-2 gives "K-2". A text over
    // 13 characters is cut without a message.
    EXPECT_EQ(typed.Message, c.message) << c.typed;
  }
}

}  // namespace
}  // namespace kestrova
