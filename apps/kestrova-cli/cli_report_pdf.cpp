// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli_report_pdf.h"

#include "analysis/analysis_captions.h"
#include "cli_common.h"
#include "cli_output_files.h"
#include "cli_page_files.h"
#include "pages/analysis_report.h"
#include "pages/page_time.h"
#include "state/design_state.h"

namespace kestrova::cli {

namespace {

// The window prints with its own font: Arial bold at 12 points on the screens
// most users have, 12/72 inch on paper.
constexpr int WindowFontPaperHeight = 12 * 100 / 72;

// Builds the printout from the fields and the current DesignState.ApplicationType, so it must be
// called while the application of the analysis is still set.
AnalysisPrintout printout_of(const AnalysisFields& fields) {
  const std::uint8_t application = DesignState.ApplicationType;
  AnalysisPrintout printout;
  printout.AnalysisCaption = std::string(AnalysisApplicationCaption[application]) + " ANALYSIS";
  for (int row = 0; row < AnalysisInputRowCount; ++row) {
    // Row 1 is left out of the rows and travels only as StackText. Row 9 is handled differently:
    // it stays a row and also supplies StrandsText.
    if (row == 1) continue;
    const AnalysisRowCaption shown = analysis_row_caption(application, row);
    const AnalysisRowCaption built = analysis_design_time_caption(row);
    // Caption and unit fall back to the design-time ones separately, so a row may combine the
    // application's caption with the design-time unit.
    printout.Rows[row] = captured_input_row(shown.Caption ? shown.Caption : built.Caption,
                                            fields[row], shown.Unit ? shown.Unit : built.Unit);
  }
  printout.StackText = fields[1];
  printout.StrandsText = fields[9];
  // The height is 16: integer division cuts 1200 / 72 down. Multiplying first matters, as 12 / 72
  // alone would be 0.
  printout.WindowFont = {"Arial", WindowFontPaperHeight, true, false, colors::Black};
  printout.TimeText = local_time_text();
  return printout;
}

}  // namespace

void write_analysis_report_pdf(const std::string& path, const AnalysisFields& fields) {
  const AnalysisPrintout printout = printout_of(fields);
  std::string bytes;
  const std::string failure = render_portrait_pdf(
      1, [&](Canvas& canvas, int) { print_analysis_report(canvas, printout); }, bytes);
  add_rendered_file("--pdf", path, failure, bytes);
}

// The path stays empty unless --pdf is given, which is how the caller can tell whether a report is
// wanted. It is bound by reference and must live until parsing ends.
void add_report_pdf_option(CLI::App* command, std::optional<std::string>& path) {
  command->add_option("--pdf", path,
                      "Also write the analysis report as PRINT prints it: one portrait page with "
                      "the inputs and both report pages");
}

}  // namespace kestrova::cli
