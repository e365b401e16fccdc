// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "pages/data_table_page.h"
#include "plot/canvas.h"
#include "plot/plot_frame.h"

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

// The graph window's own font; the printout starts from it.
Font graph_window_font();

// Draws the graph of DesignState.GraphKind (GraphMaterial, GraphSource): grid,
// curves and labels on the frame of the surface. On the window the client area
// is cleared first; the title and axis names are the window's own labels. A
// design graph without data draws nothing more than the cleared area. Returns
// the number of curves drawn.
int draw_graph(Canvas& canvas, PageSurface surface);

// The whole printed sheet: title, axis names and time, then draw_graph on
// paper. The canvas's font is the window's, as the printout starts from it.
// Returns the number of curves drawn.
int draw_graph_page(Canvas& canvas, const std::string& time_text);

}  // namespace kestrova
