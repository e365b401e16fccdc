// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/analysis_report.h"

#include <cstdlib>

#include "analysis/analysis_engine.h"
#include "analysis/report_values.h"

namespace kestrova {

namespace {

// The value column: values end two sevenths of the width right of their label.
constexpr double ValueWidthFraction = 0.2857142857142857;

struct ReportPageRows {
  int First;
  int Count;
  const char* Heading;
};

constexpr ReportPageRows Pages[2] = {
    {0, ElectricalRowCount, "ELECTRICAL PROPERTIES:"},
    {ElectricalRowCount, ReportRowCount - ElectricalRowCount, "MECHANICAL PROPERTIES:"},
};

// The two-column placement of both the screen and the paper: the first
// (n + 1) / 2 rows of a page fill the left column, the rest the right one,
// starting level with the left.
struct ColumnLayout {
  int HalfWidth;
  int Margin;
  int ValueWidth;
};

int column_of(int row, int count) { return 2 * row / (count + 1); }

int line_of(int row, int count) { return row - column_of(row, count) * ((count + 1) / 2); }

void draw_report_row(Canvas& canvas, const ColumnLayout& layout, const ReportRow& row, int column,
                     int y) {
  const int column_start = column * (layout.HalfWidth - layout.Margin);
  const int left = column_start + layout.Margin;
  const ReportText text = report_row_text(row);
  canvas.text_out(left, y, row.Label);
  const Color color = canvas.font.color;
  if (text.OverLimit) canvas.font.color = colors::Red;
  canvas.text_out(left + layout.ValueWidth - canvas.text_width(text.ValueText), y, text.ValueText);
  canvas.text_out(column_start + 2 * layout.Margin + layout.ValueWidth, y, text.UnitText);
  canvas.font.color = color;
}

// Draws the rows of a page from `top` down, `row_height` apart per column.
void draw_report_page(Canvas& canvas, const ColumnLayout& layout, const ReportPageRows& page,
                      int top, int row_height) {
  for (int i = 0; i < page.Count; ++i)
    draw_report_row(canvas, layout, AnalysisReportRows[page.First + i], column_of(i, page.Count),
                    top + line_of(i, page.Count) * row_height);
}

int value_width(int width) { return static_cast<int>(ValueWidthFraction * width); }

std::string cut(const std::string& text, std::size_t length) { return text.substr(0, length); }

constexpr int PrintedInputRows[] = {0, 2, 3, 4, 5, 6, 7, 8};
constexpr int SmallestLegibleHeight = 6;

// The largest font height, at most the canvas's, at which every input caption
// ends at least a blank before its right-aligned field. The long captions of the
// PFC rows would otherwise run into their values at the larger window fonts.
int input_font_height(Canvas& canvas, const AnalysisPrintout& printout, int caption_x,
                      int field_end) {
  const int body_height = canvas.font.height;
  int height = body_height;
  for (; height > SmallestLegibleHeight; --height) {
    canvas.font.height = height;
    bool fits = true;
    for (int row : PrintedInputRows) {
      const PrintedInputRow& input = printout.Rows[row];
      fits = fits && caption_x + canvas.text_width(input.Caption) + canvas.text_width(" ") +
                             canvas.text_width(input.FieldText) <=
                         field_end;
    }
    if (fits) break;
  }
  canvas.font.height = body_height;
  return height;
}

}  // namespace

void show_analysis_report(Canvas& canvas, const ReportScreen& screen) {
  const int width = screen.WindowWidth;
  const int font_height = std::abs(canvas.font.height);
  const int row_height = static_cast<int>(1.4 * font_height);
  constexpr int TimeTop = 26;
  const int top = screen.BelowInputRows ? 21 * font_height : TimeTop + 2 * font_height;
  const int margin = width / 36;
  const ColumnLayout layout{width / 2, margin, value_width(width)};
  const ReportPageRows& page = Pages[screen.View == MechanicalPage ? 1 : 0];

  // The taller mechanical page has nine rows in its left column.
  canvas.fill_rect(margin, top, width - margin, top + 9 * row_height);
  canvas.text_out(width - 2 * margin - canvas.text_width(screen.TimeText), TimeTop,
                  screen.TimeText);
  // Until OK analyses the inputs shown, the rows would be another design's.
  if (!screen.Analysed) {
    canvas.text_out(margin, top, NotAnalysedText);
    return;
  }
  draw_report_page(canvas, layout, page, top, row_height);
}

PrintedInputRow captured_input_row(const std::string& caption, const std::string& field,
                                   const std::string& unit) {
  return {cut(caption, 31), cut(field, 11), cut(unit, 17)};
}

void print_analysis_report(Canvas& canvas, const AnalysisPrintout& printout) {
  const int page_width = canvas.width();
  const int page_height = canvas.height();
  const int top = page_height / 10;
  const int row_height = page_height / 60;
  const int margin = page_width / 36;
  const int caption_x = page_width / 5;
  const int field_end = static_cast<int>(0.54 * page_width);
  const ColumnLayout layout{page_width / 2, margin, value_width(page_width)};

  // Paper has no window colour behind the text.
  canvas.brush.style = BrushStyle::Clear;
  canvas.font = printout.WindowFont;
  canvas.font.height = static_cast<int>(canvas.font.height * 1.25);
  canvas.text_out((page_width - canvas.text_width(AnalysisPrintTitle)) / 2, top,
                  AnalysisPrintTitle);

  canvas.font.height = static_cast<int>(canvas.font.height * 0.8);
  int y = top + row_height * 3 / 2;
  canvas.text_out(caption_x, y, printout.AnalysisCaption);
  canvas.text_out(page_width - 2 * margin - canvas.text_width(printout.TimeText), y,
                  printout.TimeText);

  y += row_height * 3 / 2;
  y += row_height;
  const int body_height = canvas.font.height;
  canvas.font.height = input_font_height(canvas, printout, caption_x, field_end);
  for (int row : PrintedInputRows) {
    const PrintedInputRow& input = printout.Rows[row];
    canvas.text_out(caption_x, y, input.Caption);
    canvas.text_out(field_end - canvas.text_width(input.FieldText), y, input.FieldText);
    if (row == 0 || row == 2) canvas.text_out(field_end + margin, y, " X ");
    if (row == 0) {
      canvas.text_out(field_end + 2 * margin, y, printout.StackText);
      canvas.text_out(field_end + 3 * margin, y, printout.StackLabel);
    }
    if (row == 2) canvas.text_out(field_end + 2 * margin, y, printout.StrandsText);
    if (row >= 4) canvas.text_out(field_end + margin, y, input.UnitText);
    y += row_height;
  }
  canvas.font.height = body_height;

  y += 2 * row_height;
  for (const ReportPageRows& page : Pages) {
    canvas.text_out(margin, y, page.Heading);
    y += row_height * 3 / 2;
    draw_report_page(canvas, layout, page, y, row_height);
    // Continue half a line below the end of the (longer) left column.
    const int right_rows = page.Count - (page.Count + 1) / 2;
    y += right_rows * row_height + (page.Count % 2) * row_height + row_height / 2;
  }
}

}  // namespace kestrova
