// SPDX-License-Identifier: GPL-3.0-or-later
#include "analysis/analysis_captions.h"

#include "state/design_state.h"

namespace kestrova {

// Supplies the analysis window's headings and input-row captions as constant text. A row starts
// from the built-in table, and the application code then overrides the current, voltage and
// frequency rows. The functions keep no state, and the texts they return are string literals or
// null, so callers free nothing but must test for null.
const char* const AnalysisApplicationCaption[6] = {
    "DC BIASED OUTPUT FILTER INDUCTOR", "CONTROLLED INDUCTANCE SWING INDUCTOR",
    "WIDE INDUCTANCE SWING INDUCTOR",   "POWER FACTOR BOOST INDUCTOR",
    "POWERLINE REQUENCY INDUCTOR",      "RESONANT CONVERTER INDUCTOR",
};

namespace {

// clang-format off
const AnalysisRowCaption DesignTimeRows[AnalysisInputRowCount] = {
    {"CORE PART NUMBER",      "",          true},
    {"",                      "",          true},
    {"WIRE GAGE /  STRANDS",  "",          true},
    {"NUMBER OF TURNS",       "",          true},
    {"DC BIAS CURRENT",       "AMPERES",   true},
    {"PEAK INDUCTOR VOLTAGE", "VOLTS",     true},
    {"DC OUTPUT VOLTAGE",     "VOLTS",     true},
    {"FREQUENCY",             "k HERTZ",   true},
    {"AMBIENT TEMPERATURE",   "DEGREES C", true},
};
// clang-format on

}  // namespace

AnalysisRowCaption analysis_design_time_caption(int row) {
  if (row < 0 || row >= AnalysisInputRowCount) return {"", "", false};
  return DesignTimeRows[row];
}

AnalysisRowCaption analysis_row_caption(std::uint8_t application, int row) {
  // Starting from the built-in row lets rows outside the switch keep their texts, and a bad row
  // number such as 9 passes through empty and hidden.
  AnalysisRowCaption caption = analysis_design_time_caption(row);
  const bool pfc = application == PfcBoost;
  const bool powerline = application == PowerlineFrequency;
  const bool resonant = application == Resonant;
  switch (row) {
    case 4:
      caption.Caption = powerline ? "AC CURRENT" : resonant ? "PEAK CURRENT" : "DC BIAS CURRENT";
      caption.Unit = powerline ? "AMPERES RMS" : "AMPERES";
      break;
    case 5:
      caption.Visible = !powerline;
      caption.Caption = powerline  ? nullptr
                        : pfc      ? "PEAK REGULATOR INPUT VOLTAGE  "
                        : resonant ? "PEAK VOLTAGE"
                                   : "PEAK INDUCTOR VOLTAGE";
      // No application changes this row's unit, so the VOLTS the window was built with stays.
      caption.Unit = nullptr;
      break;
    case 6:
      caption.Visible = !powerline && !resonant;
      caption.Caption = powerline || resonant ? nullptr
                        : pfc                 ? "REGULATOR DC OUTPUT VOLTAGE  "
                                              : "DC OUTPUT VOLTAGE";
      caption.Unit = nullptr;
      break;
    case 7:
      // The analysis takes the line frequency in hertz but multiplies the other frequencies by
      // 1000, so 60 means 60 Hz here and 60 kHz elsewhere.
      caption.Unit = powerline ? "HERTZ" : "k HERTZ";
      break;
    default:
      break;
  }
  return caption;
}

}  // namespace kestrova
