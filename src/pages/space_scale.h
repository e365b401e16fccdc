// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

#include "plot/canvas.h"
#include "plot/plot_frame.h"

namespace kestrova {

// The vertical extent of a plot area on its page, in percent of the page height.
// The x tick labels stand at 0.92 (bottom + top), so a top this small keeps them
// just under the bottom edge.
constexpr int PlotTopPercent = 10, PlotBottomPercent = 79;

// Whole decades that hold every positive value given: the scale of a
// logarithmic axis over data (one decade at least, 0.1 to 10 when there is none).
struct DecadeSpan {
  float Unit = 0.1f;  // value at the start of the axis
  int Decades = 2;
};
DecadeSpan decade_span(const float* values, int count);

// A frame of logarithmic x and y axes over the rectangle [left, right] x [top,
// bottom] of the canvas, y tick labels allowed from label_left.
PlotFrame log_log_frame(int left, int right, int top, int bottom, int label_left, DecadeSpan x,
                        DecadeSpan y);

// The axes of a frame with their captions: the x caption centred under the x
// tick labels, the y caption above the y tick labels.
void draw_log_log_axes(Canvas& canvas, const PlotFrame& frame, std::string_view x_caption,
                       std::string_view y_caption);

// A filled square marker of `colour` centred on a pixel.
void draw_marker(Canvas& canvas, int px, int py, int half, Color colour);

}  // namespace kestrova
