// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace kestrova {

// The analysis window's heading per application, followed by " ANALYSIS" where shown.
extern const char* const AnalysisApplicationCaption[6];

// Input rows of the analysis window, by row number: 0 part number, 2 wire,
// 3 turns, 4 current, 5 and 6 voltages, 7 frequency, 8 ambient (row 1 is the
// stack count, which sits beside the part number and has no caption of its own).
constexpr int AnalysisInputRowCount = 9;

// Caption and unit caption of an input row as the analysis window shows it for
// an application. A null text keeps what the row showed before (the powerline
// application leaves its hidden voltage rows as they were).
struct AnalysisRowCaption {
  const char* Caption;
  const char* Unit;
  bool Visible;
};
AnalysisRowCaption analysis_row_caption(std::uint8_t application, int row);

// The captions the window is built with, for rows whose caption the current
// application leaves alone.
AnalysisRowCaption analysis_design_time_caption(int row);

// The text of the stack-count unit label beside the part number.
constexpr const char* StackCountCaption = "NUMBER IN STACK";

}  // namespace kestrova
