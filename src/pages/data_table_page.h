// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

#include "engine/results_list.h"
#include "plot/canvas.h"
#include "state/design_state.h"

namespace kestrova {

// Where a page is drawn: the window (with its controls and status lines) or a
// landscape sheet of paper (printer, PDF, image of the printout).
enum class PageSurface : std::uint8_t { Window, Paper };

constexpr int DataTableColumns = 13;
constexpr int DataTableRows = 10;
// Positions the scroll bar can select: the 40 of the list and one past it.
constexpr int DataTableScrollMax = 40;

struct DataTableRequest {
  PageSurface Surface = PageSurface::Window;
  int ScrollBarWidth = 0;  // window only: the scroll bar stands 4 of its widths in
  std::string TimeText;    // see local_time_text()
};

// Where the window puts its scroll bar, and where the rows were drawn, from
// the layout of the last drawing: row k of the ten spans RowHeight pixels from
// RowsTop + k * RowHeight, across TableWidth, and shows position FirstPosition + k.
struct DataTableLayout {
  int ScrollBarTop = 0;
  int ScrollBarHeight = 0;
  int ScrollBarLeft = 0;
  int RowsTop = 0;
  int RowHeight = 0;
  int TableWidth = 0;
  int FirstPosition = 0;
};

// The position of the row drawn at a point of the window, or -1 off the rows.
int data_table_position_at(const DataTableLayout& layout, int x, int y);

// The position the keys of the table move the selection to: a step of rows
// (Up and Down one, Page Up and Page Down ten) from the selected design, kept
// on the designs of the run; Home and End are steps to the first and last.
int data_table_step(int selected, int design_count, int step);

// The five buttons share one width and stand side by side from a quarter of it.
struct DataTableButtons {
  int Width;
  int Left[5];  // PRINT, DISPLAY DIMENSIONS, DISPLAY ELECTRICAL, INDUCTANCE, T RISE
};
DataTableButtons data_table_buttons(int window_width);

// The window's name for a view (DataTableView 0 electrical, 1 dimensional).
const char* data_table_caption(std::uint8_t view);

// The window's font for a screen width: Arial bold, larger on wider screens.
Font data_table_font(int screen_width);

// The font of the printed table: the window font of the widest screens, which
// the printout starts from.
Font data_table_paper_font();
// What the table shows, as its caller hands it over: the design state (view,
// selection, units, labels and the requirement block) and the run's rows. The
// page only reads them.
struct DataTableView {
  const DesignStateRecord& State;
  const ResultsListRecord& Results;
};

// Draws the table of State.DataTableView with the requirement block and ten
// rows around State.SelectedDesign (0 to DataTableScrollMax).
// On paper it adds the page header and leaves out the status lines. The canvas's
// font is the window's; the page sizes its texts from it.
DataTableLayout draw_data_table(Canvas& canvas, const DataTableView& view,
                                const DataTableRequest& request);

// The text of one cell of a row as the table shows it.
std::string data_table_cell(const DataTableView& table, std::uint8_t view, int position,
                            int column);

}  // namespace kestrova
