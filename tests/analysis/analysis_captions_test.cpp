// SPDX-License-Identifier: GPL-3.0-or-later
#include "analysis/analysis_captions.h"

#include <gtest/gtest.h>

#include <string>

#include "state/design_state.h"

namespace kestrova {
namespace {

// Turns a null caption into a visible marker, since building a std::string from a null pointer is
// undefined. A null therefore stays distinct from an empty string, and the table below can expect
// it by name.
std::string text(const char* caption) { return caption ? caption : "(unchanged)"; }

TEST(AnalysisCaptions, RowsFollowTheApplication) {
  struct Case {
    std::uint8_t application;
    int row;
    // Compared character for character, so the two trailing spaces in the PfcBoost captions count.
    const char* caption;
    const char* unit;
    // The rows expected hidden, such as PowerlineFrequency row 5, must also return null for both
    // caption and unit.
    bool visible;
  };
  // clang-format off
  const Case cases[] = {
      {DcBiased,           4, "DC BIAS CURRENT",                "AMPERES",     true},
      {WideSwing,          6, "DC OUTPUT VOLTAGE",              "(unchanged)", true},
      {PfcBoost,           5, "PEAK REGULATOR INPUT VOLTAGE  ", "(unchanged)", true},
      {PfcBoost,           6, "REGULATOR DC OUTPUT VOLTAGE  ",  "(unchanged)", true},
      {PowerlineFrequency, 4, "AC CURRENT",                     "AMPERES RMS", true},
      {PowerlineFrequency, 5, "(unchanged)",                    "(unchanged)", false},
      {PowerlineFrequency, 6, "(unchanged)",                    "(unchanged)", false},
      {PowerlineFrequency, 7, "FREQUENCY",                      "HERTZ",       true},
      {Resonant,           4, "PEAK CURRENT",                   "AMPERES",     true},
      {Resonant,           5, "PEAK VOLTAGE",                   "(unchanged)", true},
      {Resonant,           6, "(unchanged)",                    "(unchanged)", false},
      {Resonant,           7, "FREQUENCY",                      "k HERTZ",     true},
  };
  // clang-format on
  for (const Case& c : cases) {
    // For WideSwing row 6 this must give a new caption but a null unit, which text() turns into
    // "(unchanged)".
    const AnalysisRowCaption caption = analysis_row_caption(c.application, c.row);
    // The cast prints the application as a number; a std::uint8_t would stream as a character.
    // EXPECT lets the remaining cases run after a mismatch.
    EXPECT_EQ(text(caption.Caption), c.caption) << int(c.application) << " row " << c.row;
    EXPECT_EQ(text(caption.Unit), c.unit) << int(c.application) << " row " << c.row;
    EXPECT_EQ(caption.Visible, c.visible) << int(c.application) << " row " << c.row;
  }
}

}  // namespace
}  // namespace kestrova
