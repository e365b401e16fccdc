// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/space_scale.h"

#include <cmath>

#include "plot/plot_primitives.h"

namespace kestrova {

// Turns data ranges into logarithmic axes and draws them. The smallest and largest positive values
// become a start value and a number of whole decades, which log_log_frame packs with a pixel
// rectangle into the PlotFrame used for axes and curves. Data from 3 to 450, for example, gives a
// Unit of 1 and 3 decades, an axis from 1 to 1000. Drawing the axes leaves a clear brush and a
// black pen on the canvas, so a marker sets its own solid brush and puts the old one back.
DecadeSpan decade_span(const float* values, int count) {
  float low = 0, high = 0;
  for (int i = 0; i < count; ++i) {
    const float v = values[i];
    // Written as !(v > 0) so that NaN, which fails any such comparison, is skipped along with zero
    // and negative values.
    if (!(v > 0) || !std::isfinite(v)) continue;
    // Zero can mean "nothing found yet" because only positive values get this far.
    if (low == 0 || v < low) low = v;
    if (v > high) high = v;
  }
  DecadeSpan span;
  if (low == 0) return span;
  const int first = static_cast<int>(std::floor(std::log10(low)));
  int last = static_cast<int>(std::ceil(std::log10(high)));
  // A lone value of 10 gives 1 for both exponents; the axis then runs from 10 to 100 instead of
  // having no length.
  if (last <= first) last = first + 1;
  span.Unit = std::pow(10.0f, static_cast<float>(first));
  span.Decades = last - first;
  return span;
}

PlotFrame log_log_frame(int left, int right, int top, int bottom, int label_left, DecadeSpan x,
                        DecadeSpan y) {
  PlotFrame frame{};
  frame.Left = static_cast<float>(left);
  frame.Right = right;
  frame.Top = top;
  frame.Base = bottom + top;
  frame.LabelLeft = label_left;
  frame.Width = static_cast<float>(right - left);
  // This equals top - bottom and is negative, as pixel y grows downwards: top 100 and bottom 790
  // give Base 890 and Height -690.
  frame.Height = static_cast<float>(2 * top - frame.Base);
  frame.XUnit = x.Unit;
  frame.XDecades = x.Decades;
  frame.YUnit = y.Unit;
  frame.YDecades = y.Decades;
  return frame;
}

void draw_log_log_axes(Canvas& canvas, const PlotFrame& frame, std::string_view x_caption,
                       std::string_view y_caption) {
  canvas.pen = {colors::Silver, 1};
  canvas.brush.style = BrushStyle::Clear;
  plot_axes(canvas, frame);
  // The plot area's border, darker than its grid.
  const int left = static_cast<int>(frame.Left), bottom = frame.Base - frame.Top;
  canvas.pen = {colors::Black, 1};
  canvas.move_to(left, frame.Top);
  canvas.line_to(frame.Right, frame.Top);
  canvas.line_to(frame.Right, bottom);
  canvas.line_to(left, bottom);
  canvas.line_to(left, frame.Top);

  const int label_y = static_cast<int>(0.92f * static_cast<float>(frame.Base));
  const int line = canvas.text_height("0");
  canvas.text_out((left + frame.Right - canvas.text_width(x_caption)) / 2,
                  label_y + line + line / 4, x_caption);
  canvas.text_out(frame.LabelLeft, frame.Top - line * 3 / 2, y_caption);
}

void draw_marker(Canvas& canvas, int px, int py, int half, Color colour) {
  const Brush brush = canvas.brush;
  canvas.brush = {colour, BrushStyle::Solid};
  // The + 1 gives an odd width with the pixel in the middle: half 2 spans 5 pixels.
  canvas.fill_rect(px - half, py - half, px + half + 1, py + half + 1);
  canvas.brush = brush;
}

}  // namespace kestrova
