// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "analysis/analysis_captions.h"
#include "plot/canvas.h"

namespace kestrova {

// The page of the report the analysis window shows.
enum ReportPage : std::uint8_t { ElectricalPage = 0, MechanicalPage = 1 };

// What the window shows of the report: the page, the window's outer width (the
// report is laid out in fractions of it) and the time line. The row height and
// the report's top come from the canvas font's height.
struct ReportScreen {
  std::uint8_t View = ElectricalPage;
  int WindowWidth = 0;
  std::string TimeText;
  // False until OK has analysed the inputs the window shows: the band then
  // holds NotAnalysedText instead of rows.
  bool Analysed = true;
  // The desktop window's input rows stand on the same surface, so the band
  // starts 21 lines of text down, below them; a page that shows its inputs
  // apart from the report (the browser's) starts it right under the time.
  bool BelowInputRows = true;
};

constexpr const char* NotAnalysedText = "NOT YET ANALYSED.  PRESS OK TO ANALYSE THESE INPUTS.";

// Draws the chosen page of AnalysisReportRows below the window's input rows:
// clears the report band with the canvas brush, puts the time at the top right
// and lays the rows out in two columns. Values go through report_row_text, so
// the display units of the design state apply.
void show_analysis_report(Canvas& canvas, const ReportScreen& screen);

// One input row of the analysis window as it is printed.
struct PrintedInputRow {
  std::string Caption;
  std::string FieldText;
  std::string UnitText;
};

// The inputs of the printed report, captured from the analysis window (or
// built by the command line the same way).
struct AnalysisPrintout {
  std::string AnalysisCaption;  // the application's heading and " ANALYSIS"
  std::array<PrintedInputRow, AnalysisInputRowCount> Rows;  // row 1 is unused
  std::string StackText;
  std::string StrandsText;
  std::string StackLabel = StackCountCaption;
  Font WindowFont;  // height in pixels of the paper canvas
  std::string TimeText;
};

// Cuts the captured texts to the lengths the printout holds (a caption of 31
// characters, a field of 11, a unit of 17).
PrintedInputRow captured_input_row(const std::string& caption, const std::string& field,
                                   const std::string& unit);

// The title every printed report carries.
constexpr const char* AnalysisPrintTitle = "KESTROVA INDUCTORS FOR POWER FILTER APPLICATIONS";

// Draws the whole report on one portrait page of the canvas: title, analysis
// caption and time, the input rows (hidden ones too, with the texts they hold)
// and both pages of the report, electrical first.
void print_analysis_report(Canvas& canvas, const AnalysisPrintout& printout);

}  // namespace kestrova
