// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>
#include <vector>

#include "plot/canvas.h"
#include "plot/plot_frame.h"
#include "plot/plot_point.h"

namespace kestrova {

// The ten grid values of a decade; every one gets a line, not every one a label.
inline constexpr float GridMultipliers[10] = {1, 1.5f, 2, 3, 4, 5, 6, 7, 8, 9};

// Grid and tick labels: horizontal lines with their y labels, then the vertical
// lines of the logarithmic x axis with their x labels. Uses the canvas's pen and
// font. Returns 1.
int plot_axes(Canvas& canvas, PlotFrame frame);

// Polyline through the points in order. Points outside the plot area, or
// without a position on a logarithmic axis, are left out and lift the pen, so a
// curve that leaves through the top and comes back is drawn in two pieces.
// Returns 1.
int plot_curve(Canvas& canvas, const PlotPoint* points, int count, PlotFrame frame);

// The pixels plot_curve draws through: one polyline per piece of the curve
// between the places where the pen lifts.
using CurvePixels = std::vector<std::vector<Point>>;
CurvePixels plot_curve_pixels(const PlotPoint* points, int count, PlotFrame frame);

// Draws those polylines with the canvas's pen, as plot_curve does.
void draw_curve_pixels(Canvas& canvas, const CurvePixels& pieces);

// Writes `text` centred on the data point (x, y), or draws a cross marker there
// when the text is exactly "SYMBOL". Returns 1.
int plot_label(Canvas& canvas, std::string_view text, float x, float y, PlotFrame frame);

// Pixel of a data value on the frame's axes; false where the value has none
// (not positive on a logarithmic axis).
bool plot_x_pixel(const PlotFrame& frame, float x, int& px);
bool plot_y_pixel(const PlotFrame& frame, float y, int& py);

// Text of a tick value: "%3.1f" below 1 ("%.2g" below 0.1, where one decimal
// would read 0.0), "%3.0f" below 1000, then thousands "k" and millions "M". A
// thousands value with a half keeps its decimal: the 1.5 line of the decade
// from 1000 reads "1.5k", not a second "2k".
void format_tick_label(float value, char (&text)[16]);

}  // namespace kestrova
