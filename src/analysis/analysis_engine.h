// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace kestrova {

// One line of the analysis report: a printf format for the value and the unit
// in the engine's own units (inches, feet, pounds are converted for display).
struct ReportRow {
  char Label[24];
  char Format[12];
  float Value;
  char Unit[12];
};

constexpr int ReportRowCount = 32;
// Rows 0 to 14 form the electrical page, 15 to 31 the mechanical page.
constexpr int ElectricalRowCount = 15;

extern ReportRow AnalysisReportRows[ReportRowCount];

// Puts the compiled labels, formats and units back with zero values.
void reset_analysis_report();

// Rows 0 to 2 with the scale their magnitude calls for: an inductance from
// 100 uH up without decimals, a DC resistance of 0.1 ohm or less (and the AC
// resistance with it) in milliohms.
void write_inductance_and_resistance_rows(float inductance_uh, float dc_resistance,
                                          float ac_resistance);

// Analyses the design given by CurrentDesign.PartNumber, SelectedGauge and Turns
// with DesignState.WireStrands and StackedCores under the operating conditions of
// `application`, fills AnalysisReportRows and leaves the design in CurrentDesign
// (losses in watts). Returns 1 when done; 0 on a program or wire error (a
// message is shown, except for the resonant wire lookup); -1 when a catalog line
// could not be read; -2 when the part number is not in the catalog.
int analyze_design(std::uint8_t application);

}  // namespace kestrova
