// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include "pages/data_table_page.h"
#include "plot/canvas.h"
#include "plot/plot_frame.h"
#include "plot/plot_point.h"

namespace kestrova {

constexpr int GraphKindCount = 9;

// Title and axis names of a graph kind (1 to 9); kind 0 and others read "TITLE"
// with empty axis names.
struct GraphCaptions {
  const char* Title;
  const char* XName;
  const char* YName;
};
GraphCaptions graph_captions(int kind);

// The plot area of a window's client area, and of a sheet of paper (whose
// header takes more room above).
PlotFrame graph_window_frame(int client_width, int client_height);
PlotFrame graph_paper_frame(int page_width, int page_height);

// The scales of a design graph (kinds 7 to 9) fitted to its points: the x
// decades end at the power of ten above the largest x; y runs from 0 to 1 or 3
// times a power of ten (inductance, loss) or over steps of 20 deg C from the
// first point's temperature (kind 9).
void fit_design_graph_scales(PlotFrame& frame, int kind, const PlotPoint* points, int count);

// The graph window's own font; the printout starts from it.
Font graph_window_font();
// The font of a printed sheet `sheet_width` pixels wide: the window's, grown
// with sheets wider than the 1100 pixels of a letter page.
Font graph_sheet_font(int sheet_width);

// One curve of a material graph. The permeability graph (kind 1) scales each
// material's percent curve by its initial permeability: YUnit, 0 elsewhere.
struct MaterialCurve {
  std::string Material;
  std::vector<PlotPoint> Points;  // MaterialSeriesPoints of them
  float YUnit = 0;
};

// The curve of a design graph (kinds 7 to 9) and its caption; an inductance
// curve also marks the operating point.
struct DesignCurve {
  std::vector<PlotPoint> Points;  // none: nothing to draw
  std::string Caption;
  float OperatingCurrent = 0;
  float OperatingInductance = 0;
};

// Everything a graph page draws, taken from the design state before drawing.
struct GraphView {
  int Kind = 0;  // 1 to 9; others draw the cleared area only
  // The percent permeability graph of one composite material reads its bias in
  // tenths of an oersted.
  bool TenthsOfOersted = false;
  std::vector<MaterialCurve> Materials;  // kinds 1 to 6, in the order drawn
  DesignCurve Design;                    // kinds 7 to 9
};

// The view of DesignState.GraphKind (GraphMaterial, GraphSource): the curves of
// the chosen material or of every selected one, or the curve of the selected
// design of the run (GraphSource 0) or of the design last analysed (1). An
// aging graph of a listed design without its operating data raises "Graph Data
// ERROR" here, and has no curve.
GraphView graph_view();

// Draws a graph view: grid, curves and labels on the frame of the surface. On
// the window the client area is cleared first; the title and axis names are the
// window's own labels. A design graph without data draws nothing more than the
// cleared area. Returns the number of curves drawn.
int draw_graph(Canvas& canvas, PageSurface surface, const GraphView& view);

// The whole printed sheet: title, axis names and time, then draw_graph on
// paper. The canvas's font is the window's, as the printout starts from it.
// Returns the number of curves drawn.
int draw_graph_page(Canvas& canvas, const GraphView& view, const std::string& time_text);

}  // namespace kestrova
