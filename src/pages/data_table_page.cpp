// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/data_table_page.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "engine/results_list.h"
#include "state/design_state.h"

namespace kestrova {

namespace {

constexpr const char* PageTitle = "KESTROVA INDUCTORS FOR POWER FILTER APPLICATIONS";
constexpr const char* StackedNote = "  ( # Stacked )";
// The wider first requirement caption, which also sets the narrowest layout.
constexpr const char* FirstRequirementCaption = "INDUCATANCE AT MAX CURRENT:";

using HeadingRow = const char* const[DataTableColumns];

// clang-format off
constexpr HeadingRow ElectricalHeadings[2] = {
    {"CORE P/N", "PRICE", "AL", "TURNS", "WIRE", "%FILL", "Rdc", "Rac", "Bac", "%PERM",
     "Core Loss", "Cu Loss", "Temp Rise"},
    {"", "US$", "nH", "", "", "", "", "", "Gauss", "", "Watts", "Watts", "deg C"}};
constexpr HeadingRow ToroidDimensionHeadings[2] = {
    {"CORE P/N", "", "", "", "", "MAGNETIC, cm", "", "", "____ WIRE ____", "", "", "", ""},
    {"", "", "OD", "ID", "HEIGHT", "Ac", "Lm", "TURNS", "", "DIA", "OD", "ID", "HEIGHT"}};
constexpr HeadingRow ECoreDimensionHeadings[2] = {
    {"CORE P/N", "", "", "", "", "MAGNETIC, cm", "", "", "____ WIRE ____", "", "", "", ""},
    {"", "", "A", "B", "C", "Ac", "Lm", "TURNS", "", "DIA", "BUILD", "W HT", "FLANGE H"}};
// clang-format on

constexpr int ElectricalWireColumn = 4;
constexpr int DimensionalWireColumn = 8;

struct CellText {
  char Text[40];
};

// A heading cell after the rewrites of each drawing: the gauge label over the
// wire column, the length unit in the dimension group headings, the stacked note.
CellText heading_cell(const DesignStateRecord& s, std::uint8_t view, int row, int column) {
  CellText cell{};
  const bool electrical = view == 0;
  const HeadingRow* table = electrical             ? ElectricalHeadings
                            : s.CoreShape == ECore ? ECoreDimensionHeadings
                                                   : ToroidDimensionHeadings;
  const int wire_column = electrical ? ElectricalWireColumn : DimensionalWireColumn;
  const char* text = table[row][column];
  if (row == 1 && column == wire_column) text = s.GaugeLabel;
  if (row == 1 && column == 0) text = s.StackedCores > 1 ? StackedNote : "";
  if (!electrical && row == 0 && column == 3) {
    std::snprintf(cell.Text, sizeof cell.Text, "CORE DIMENSIONS, %.3s", s.LengthUnitLabel);
    return cell;
  }
  if (!electrical && row == 0 && column == 11) {
    std::snprintf(cell.Text, sizeof cell.Text, "WOUND DIMENSIONS, %.3s", s.LengthUnitLabel);
    return cell;
  }
  std::snprintf(cell.Text, sizeof cell.Text, "%.39s", text);
  return cell;
}

void wire_text(const DesignResult& row, char (&text)[40]) {
  if (row.Strands > 1)
    std::snprintf(text, sizeof text, "%3d x %s", row.Strands, row.WireName);
  else
    std::snprintf(text, sizeof text, "%s", row.WireName);
}

// The printf form and value of each electrical column; the part number, the
// turns and the wire have no form here and are written by electrical_cell.
struct NumberColumn {
  const char* Format;
  float DesignResult::*Value;
};
constexpr NumberColumn ElectricalColumns[DataTableColumns] = {
    {nullptr, nullptr},
    {"%6.2f", &DesignResult::Price},
    {"%6.0f", &DesignResult::AL},
    {nullptr, nullptr},
    {nullptr, nullptr},
    {"%6.1f", &DesignResult::WindowFillPercent},
    {"%6.4f", &DesignResult::DcResistance},
    {"%6.4f", &DesignResult::AcResistance},
    {"%6.1f", &DesignResult::AcFluxDensity},
    {"%6.1f", &DesignResult::PercentPerm},
    {"%6.2f", &DesignResult::CoreLoss},
    {"%6.2f", &DesignResult::CopperLoss},
    {"%6.1f", &DesignResult::TemperatureRise},
};

CellText electrical_cell(const DesignResult& r, int column) {
  CellText cell{};
  char(&t)[40] = cell.Text;
  if (column == 0) {
    std::snprintf(t, sizeof t, "%s", r.PartNumber);
  } else if (column == 3) {
    std::snprintf(t, sizeof t, "%4d", r.Turns);
  } else if (column == ElectricalWireColumn) {
    wire_text(r, t);
  } else {
    // A column out of the table reads as the last, the temperature rise.
    const bool listed = column > 0 && column < DataTableColumns;
    const NumberColumn& number = ElectricalColumns[listed ? column : DataTableColumns - 1];
    std::snprintf(t, sizeof t, number.Format, r.*number.Value);
  }
  return cell;
}

CellText dimensional_cell(const DesignStateRecord& s, const DesignResult& r, const ResultDims& d,
                          const ResultWire& w, int column) {
  const bool ecore = s.CoreShape == ECore;
  const float lf = s.LengthFactor;
  CellText cell{};
  char(&t)[40] = cell.Text;
  float length = 0;
  switch (column) {
    case 0:
      std::snprintf(t, sizeof t, "%s", r.PartNumber);
      return cell;
    case 1:
      std::snprintf(t, sizeof t, "      ");
      return cell;
    case 2:
      length = ecore ? d.A : d.OD;
      break;
    case 3:
      length = ecore ? d.B : d.ID;
      break;
    case 4:
      length = ecore ? d.C : d.HT;
      break;
    case 5:
      std::snprintf(t, sizeof t, "%6.2f", d.Ac);
      return cell;
    case 6:
      std::snprintf(t, sizeof t, "%6.2f", d.Lm);
      return cell;
    case 7:
      std::snprintf(t, sizeof t, "%6d", r.Turns);
      return cell;
    case 8:
      wire_text(r, t);
      return cell;
    case 9:
      length = w.MaxInsulatedDiameter;
      break;
    case 10:
      length = ecore ? r.WindingBuild : r.WoundOD;
      break;
    case 11:
      length = ecore ? r.WoundHeight : r.WoundID;
      break;
    default:
      length = ecore ? r.BobbinDim : r.WoundHeight;
  }
  std::snprintf(t, sizeof t, "%6.3f", length * lf);
  return cell;
}

CellText row_cell(const DataTableView& v, std::uint8_t view, int position, int column) {
  static const DesignResult empty_row{};
  static const ResultDims empty_dims{};
  static const ResultWire empty_wire{};
  const bool listed = position >= 0 && position < ResultsListSize;
  const DesignResult& row = listed ? v.Results.Designs[position] : empty_row;
  if (view == 0) return electrical_cell(row, column);
  // Clearing a run leaves the dimensions of the previous run in the rows past
  // its designs; a row without a design shows none.
  if (!listed || position >= v.State.DesignCount) {
    DesignResult bare = empty_row;
    std::memcpy(bare.PartNumber, row.PartNumber, sizeof bare.PartNumber);
    std::memcpy(bare.WireName, row.WireName, sizeof bare.WireName);
    bare.Strands = row.Strands;
    bare.Turns = row.Turns;
    return dimensional_cell(v.State, bare, empty_dims, empty_wire, column);
  }
  return dimensional_cell(v.State, row, v.Results.Dims[position], v.Results.Wires[position],
                          column);
}

bool requirement_line_hidden(int application, int line) {
  if ((line == 3 || line == 4) &&
      (application == DcBiased || application == PfcBoost || application == Resonant))
    return true;
  if ((line == 5 || line == 6) && application == PowerlineFrequency) return true;
  return line == 6 && application == Resonant;
}

// Sizes of one drawing, in device pixels of the canvas.
struct TableGeometry {
  int LayoutWidth;
  int Columns[DataTableColumns];
  int Margin;
  int ValueWidth;
  int RowHeight;
  int BlockTop;
  int HeadingTop;
};

TableGeometry paper_geometry(const Canvas& canvas) {
  const int pw = canvas.width();
  const int ph = canvas.height();
  TableGeometry g{};
  g.LayoutWidth = pw;
  g.Columns[0] = pw * 105 / 1024;
  for (int c = 1; c < DataTableColumns; ++c) g.Columns[c] = pw * 70 / 1024;
  g.Margin = pw / 36;
  g.ValueWidth = static_cast<int>(0.3f * static_cast<float>(pw));
  g.RowHeight = ph / 60;
  g.BlockTop = ph / 10;
  g.HeadingTop = ph / 5;
  return g;
}

TableGeometry window_geometry(Canvas& canvas) {
  const int f = std::abs(canvas.font.height);
  TableGeometry g{};
  const int narrowest =
      static_cast<int>(3.6f * static_cast<float>(canvas.text_width("INDUCTANCE AT MAX CURRENT")));
  g.LayoutWidth = std::max(canvas.width(), narrowest);
  const float l = static_cast<float>(g.LayoutWidth);
  g.Columns[0] = static_cast<int>(0.103f * l);
  for (int c = 1; c < DataTableColumns; ++c) g.Columns[c] = static_cast<int>(0.068f * l);
  g.Margin = static_cast<int>(0.028f * l);
  g.ValueWidth = static_cast<int>(0.3f * l);
  g.RowHeight = static_cast<int>(1.4f * static_cast<float>(f));
  g.BlockTop = 3 * f;
  g.HeadingTop = 14 * f;
  return g;
}

int centred_x(Canvas& canvas, int width, const char* text) {
  return (width - canvas.text_width(text)) / 2;
}

// Title, application and table name, and time at the top of the sheet. The body
// font is then fitted to the rows, so that a line never covers the next.
void draw_paper_header(Canvas& canvas, const TableGeometry& g, const char* application,
                       const char* caption, const std::string& time_text) {
  const int pw = g.LayoutWidth;
  const int u = g.RowHeight;
  const int body_height = canvas.font.height;
  const int application_y =
      static_cast<int>(static_cast<float>(g.BlockTop) - 1.5f * static_cast<float>(u));
  // The title stands half a row above the application line, measured with its
  // own larger font, whose cell is taller than a row on paper.
  canvas.font.height = static_cast<int>(static_cast<float>(body_height) * 1.25f);
  const int title_y =
      std::min(g.BlockTop - 3 * u, application_y - canvas.text_height(PageTitle) - u / 2);
  canvas.text_out(centred_x(canvas, pw, PageTitle), title_y, PageTitle);
  canvas.font.height = static_cast<int>(static_cast<float>(canvas.font.height) * 0.8f);
  while (canvas.font.height > 4 && canvas.text_height("0") > u) --canvas.font.height;
  canvas.text_out(centred_x(canvas, pw, application), application_y, application);
  canvas.text_out(g.Margin, g.BlockTop, caption);
  canvas.text_out(pw - g.Margin - canvas.text_width(time_text), g.BlockTop, time_text);
}

// The requirements the designs were made for, in two columns; returns the y
// below the lowest line. A state whose requirements were never entered (a
// fresh start, a file without them) shows the first line's caption in full.
int draw_requirement_block(Canvas& canvas, const TableGeometry& g, const DesignStateRecord& s) {
  const int first_line_y =
      static_cast<int>(static_cast<float>(g.BlockTop) + 1.5f * static_cast<float>(g.RowHeight));
  const int second_column_line = s.ApplicationType == PowerlineFrequency ? 4 : 5;
  int x = g.Margin;
  int y = first_line_y;
  int lowest = y;
  for (int line = 0; line < 9; ++line) {
    if (requirement_line_hidden(s.ApplicationType, line)) continue;
    if (line == second_column_line) {
      x = g.LayoutWidth / 2;
      y = first_line_y;
    }
    const RequirementTextRow& row = s.RequirementText[line];
    const bool short_first = line == 0 && std::strlen(row.Caption) < 10;
    canvas.text_out(x, y, short_first ? FirstRequirementCaption : row.Caption);
    canvas.text_out(x + g.ValueWidth - canvas.text_width(row.Value), y, row.Value);
    canvas.text_out(x + g.Margin + g.ValueWidth, y, row.Unit);
    y += g.RowHeight;
    lowest = std::max(lowest, y);
  }
  return lowest;
}

int draw_headings(Canvas& canvas, const TableGeometry& g, const DesignStateRecord& s,
                  std::uint8_t view, int y) {
  for (int row = 0; row < 2; ++row) {
    int x = 0;
    for (int c = 0; c < DataTableColumns; ++c) {
      const CellText cell = heading_cell(s, view, row, c);
      int left = x + (g.Columns[c] - canvas.text_width(cell.Text)) / 2;
      if (view == 1 && row == 0 && c == 5) left += g.Columns[4] / 2;
      canvas.text_out(left, y, cell.Text);
      x += g.Columns[c];
    }
    y += g.RowHeight;
  }
  return y + g.RowHeight / 2;
}

void draw_window_header(Canvas& canvas, const TableGeometry& g, const char* application,
                        const std::string& time_text) {
  canvas.brush = {colors::Silver, BrushStyle::Solid};
  canvas.fill_rect(0, 0, canvas.width(), canvas.height());
  canvas.text_out(g.Margin, g.BlockTop, application);
  canvas.text_out(g.LayoutWidth - 2 * g.Margin - canvas.text_width(time_text), g.BlockTop,
                  time_text);
}

// The selected design is the sixth row drawn once the list has scrolled.
int first_row_position(int selected) { return std::max(0, selected - 5); }

// Ten positions around the selected design from y on, the selected one between
// two lines; nothing but blank rows before any requirements were accepted.
// Returns the text offset last used, where the status lines start; y ends
// below the rows.
int draw_rows(Canvas& canvas, const TableGeometry& g, const DataTableView& v, std::uint8_t view,
              int selected, int& y, const Pen& bracket_pen) {
  const bool designs_shown = v.State.InductanceAtMaxCurrent > 0.0001f;
  int table_width = 0;
  for (int width : g.Columns) table_width += width;
  const int first_offset = static_cast<int>(0.1f * static_cast<float>(g.Columns[0]));
  int offset = first_offset;
  const int first = first_row_position(selected);
  for (int position = first; position < first + DataTableRows; ++position) {
    int x = 0;
    offset = first_offset;
    for (int c = 0; c < DataTableColumns && designs_shown; ++c) {
      const CellText cell = row_cell(v, view, position, c);
      if (c == 0 && position == selected) {
        const Pen pen = canvas.pen;
        canvas.pen = bracket_pen;
        canvas.move_to(0, y - 1);
        canvas.line_to(table_width, y - 1);
        canvas.move_to(0, y + g.RowHeight - 1);
        canvas.line_to(table_width, y + g.RowHeight - 1);
        canvas.pen = pen;
      }
      // Numbers end at nine tenths of their column; the part number starts
      // one tenth into the first.
      if (c > 0)
        offset = static_cast<int>(0.9f * static_cast<float>(g.Columns[c]) -
                                  static_cast<float>(canvas.text_width(cell.Text)));
      canvas.text_out(x + offset, y, cell.Text);
      x += g.Columns[c];
    }
    y += g.RowHeight;
  }
  return offset;
}

void draw_status(Canvas& canvas, const TableGeometry& g, const DataTableView& v, int offset,
                 int y) {
  char status[64];
  std::snprintf(status, sizeof status, "%3d Designs, First CORE: %s", v.State.DesignCount,
                v.Results.Designs[0].PartNumber);
  y += g.RowHeight;
  canvas.text_out(offset, y, "STATUS:");
  y += g.RowHeight;
  canvas.text_out(offset, y, status);
}

}  // namespace

DataTableButtons data_table_buttons(int window_width) {
  DataTableButtons buttons{};
  const float b = static_cast<float>(static_cast<int>(0.18f * static_cast<float>(window_width)));
  buttons.Width = static_cast<int>(b);
  for (int k = 0; k < 5; ++k)
    buttons.Left[k] = static_cast<int>((0.25f + static_cast<float>(k)) * b + 2.0f * k);
  return buttons;
}

const char* data_table_caption(std::uint8_t view) {
  return view == 1 ? "DIMENSIONAL PROPERTIES DATA" : "ELECTRICAL PROPERTIES DATA";
}

Font data_table_font(int screen_width) {
  // Point sizes 12, 10, 9 and 7 at 96 pixels an inch.
  const int pixels = screen_width > 1200   ? 16
                     : screen_width > 1020 ? 13
                     : screen_width > 720  ? 12
                                           : 9;
  return {"Arial", pixels, true, false, colors::Black};
}

int data_table_position_at(const DataTableLayout& layout, int x, int y) {
  if (layout.RowHeight <= 0 || x < 0 || x >= layout.TableWidth || y < layout.RowsTop) return -1;
  const int row = (y - layout.RowsTop) / layout.RowHeight;
  return row < DataTableRows ? layout.FirstPosition + row : -1;
}

int data_table_step(int selected, int design_count, int step) {
  const int last = std::max(0, std::min(design_count, DataTableScrollMax) - 1);
  return std::clamp(selected + step, 0, last);
}

Font data_table_paper_font() { return data_table_font(1920); }

std::string data_table_cell(const DataTableView& v, std::uint8_t view, int position, int column) {
  return row_cell(v, view, position, column).Text;
}

DataTableLayout draw_data_table(Canvas& canvas, const DataTableView& v,
                                const DataTableRequest& request) {
  const DesignStateRecord& s = v.State;
  const bool paper = request.Surface == PageSurface::Paper;
  const std::uint8_t view = s.DataTableView == 1 ? 1 : 0;
  const char* application = ApplicationCaptions[s.ApplicationType % ApplicationCount];
  TableGeometry g = paper ? paper_geometry(canvas) : window_geometry(canvas);
  DataTableLayout layout{};

  if (paper) {
    // Paper is white already; a clear brush keeps the bracket lines whole.
    canvas.brush = {colors::White, BrushStyle::Clear};
    draw_paper_header(canvas, g, application, data_table_caption(view), request.TimeText);
  } else {
    layout.ScrollBarHeight = static_cast<int>(10.5f * static_cast<float>(g.RowHeight));
    layout.ScrollBarTop = 2 * g.RowHeight + g.HeadingTop;
    layout.ScrollBarLeft = g.LayoutWidth - 4 * request.ScrollBarWidth;
    draw_window_header(canvas, g, application, request.TimeText);
  }

  const int block_bottom = draw_requirement_block(canvas, g, s);
  // Five requirement lines reach past the paper's heading line; the table
  // then starts below them.
  if (paper) g.HeadingTop = std::max(g.HeadingTop, block_bottom + g.RowHeight / 2);
  int y = draw_headings(canvas, g, s, view, g.HeadingTop);

  const int selected = std::clamp(s.SelectedDesign, 0, DataTableScrollMax);
  layout.RowsTop = y - 1;
  layout.RowHeight = g.RowHeight;
  for (int width : g.Columns) layout.TableWidth += width;
  layout.FirstPosition = first_row_position(selected);
  const Pen bracket_pen = paper ? canvas.pen : Pen{colors::Red, canvas.pen.width};
  const int offset = draw_rows(canvas, g, v, view, selected, y, bracket_pen);
  if (!paper) draw_status(canvas, g, v, offset, y);
  return layout;
}

}  // namespace kestrova
