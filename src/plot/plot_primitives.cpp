// SPDX-License-Identifier: GPL-3.0-or-later
#include "plot/plot_primitives.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace kestrova {

namespace {

// Pixels far outside any canvas are held to a range an int can carry; such a
// point is still drawn off the canvas, as the unclipped x of a curve is.
int pixel(float value) {
  // The limit stays well below the largest int, which leaves room for the bottom edge that
  // plot_y_pixel adds after the conversion.
  constexpr float Limit = 1.0e8f;
  return static_cast<int>(std::clamp(value, -Limit, Limit));
}

int bottom_edge(const PlotFrame& frame) { return frame.Base - frame.Top; }

// Both edges count as inside, so a point exactly on the frame is kept.
bool outside_plot_height(const PlotFrame& frame, int py) {
  return py < frame.Top || py > bottom_edge(frame);
}

// A design curve can start below the axis's first decade (the inductance of a
// line inductor at a few gauss); beyond the frame it would cross the tick labels.
bool outside_plot_width(const PlotFrame& frame, int px) {
  return px < static_cast<int>(frame.Left) || px > frame.Right;
}

// Here `multiplier` is an index into GridMultipliers, not a factor: decade 2 with index 1 gives
// 100 x 1.5 = 150.
float decade_value(int decade, int multiplier) {
  return std::pow(10.0f, static_cast<float>(decade)) * GridMultipliers[multiplier];
}

// From index 2 on, the index equals its multiplier, so this drops the labels of 6, 8 and 9 and
// keeps 7.
bool unlabelled_multiplier(int k) { return k == 6 || k == 8 || k == 9; }

// The x labels left out so that neighbours do not collide: the crowded 1.5 and 4
// lines of the lowest decades and, on wide axes, everything but 1 and 3.
bool x_label_left_out(const PlotFrame& frame, int r, int k, float v, float w) {
  if (unlabelled_multiplier(k)) return true;
  // The first tests go by line position (r, k); the next mixes the labelled value w, which
  // includes XUnit, with the bare grid value v.
  if (frame.XUnit < 1 && ((r == 0 && (k == 1 || k == 4)) || (r == 1 && k == 1))) return true;
  if (w == 1.5f || v == 150.0f || v == 400.0f) return true;
  return frame.XDecades > 3 && k != 0 && k != 3;
}

void draw_y_label(Canvas& canvas, const PlotFrame& frame, const char* text, int py,
                  int offset_numerator, int offset_denominator) {
  const int width = canvas.text_width(text);
  // A whole-pixel offset: the label's share of its width truncates.
  const int shift = offset_numerator * width / offset_denominator;
  const int x = pixel(frame.Left - static_cast<float>(shift));
  canvas.text_out(std::max(x, frame.LabelLeft), py - canvas.text_height(text) / 2, text);
}

void draw_linear_y_grid(Canvas& canvas, const PlotFrame& frame) {
  int divisions = 10;
  if (frame.YMin >= 10) {
    const float ratio = frame.YMax / frame.YMin;
    // Above a ratio of 10 each step is about YMin: 10 to 400 gives 39 divisions of 10, which the
    // limit below halves to 19. Otherwise a step is about 5 units: 20 to 120 gives 20 divisions.
    // Testing YMin first also keeps the ratio from dividing by zero.
    divisions = ratio > 10 ? static_cast<int>(ratio - 1)
                           : static_cast<int>(0.2f * (frame.YMax - frame.YMin));
  }
  if (divisions > 27) divisions /= 2;
  // A narrow range such as 50 to 52 truncates to 0 divisions, and the loop divides by this number.
  if (divisions < 1) divisions = 1;
  const int bottom = bottom_edge(frame);
  for (int r = 0; r <= divisions; ++r) {
    const int py = static_cast<int>(
        std::floor(static_cast<float>(r) * frame.Height / static_cast<float>(divisions) + 0.5f +
                   static_cast<float>(bottom)));
    canvas.move_to(pixel(frame.Left), py);
    canvas.line_to(frame.Right, py);
    char text[16];
    std::snprintf(text, sizeof text, "%3.0f",
                  frame.YMin + static_cast<float>(r) * (frame.YMax - frame.YMin) /
                                   static_cast<float>(divisions));
    draw_y_label(canvas, frame, text, py, 5, 4);
  }
}

void draw_log_y_grid(Canvas& canvas, const PlotFrame& frame) {
  const int bottom = bottom_edge(frame);
  for (int r = 0; r <= frame.YDecades; ++r) {
    // The last round draws only the line that closes the axis, so 3 decades make 31 lines.
    const int multipliers = r == frame.YDecades ? 1 : 10;
    for (int k = 0; k < multipliers; ++k) {
      const float v = decade_value(r, k);
      const int py = static_cast<int>(
          std::floor(std::log10(v) * frame.Height / static_cast<float>(frame.YDecades) + 0.5f +
                     static_cast<float>(bottom)));
      // Lines rise with k, so once one passes the top the rest of its decade would too.
      if (outside_plot_height(frame, py)) break;
      canvas.move_to(pixel(frame.Left), py);
      canvas.line_to(frame.Right, py);
      if (unlabelled_multiplier(k)) continue;
      char text[16];
      // The line's place depends on v alone; YUnit only scales the text, so v = 1.5 with YUnit 100
      // reads 150.
      format_tick_label(v * frame.YUnit, text);
      draw_y_label(canvas, frame, text, py, 3, 2);
    }
  }
}

void draw_log_x_grid(Canvas& canvas, const PlotFrame& frame) {
  // The x grid is logarithmic even when XDecades is 0; it then spans one decade, which also avoids
  // dividing by zero.
  const int decades = std::max(frame.XDecades, 1);
  const int top = static_cast<int>(std::floor(frame.Height + 0.5f + bottom_edge(frame)));
  const int label_y = static_cast<int>(0.92f * static_cast<float>(frame.Base));
  for (int r = 0; r <= decades; ++r) {
    const int multipliers = r == decades ? 1 : 10;
    for (int k = 0; k < multipliers; ++k) {
      const float v = decade_value(r, k);
      const int px = pixel(std::floor(std::log10(v) * frame.Width / static_cast<float>(decades) +
                                      0.5f + frame.Left));
      canvas.move_to(px, top);
      canvas.line_to(px, bottom_edge(frame));
      const float w = v * frame.XUnit;
      if (x_label_left_out(frame, r, k, v, w)) continue;
      char text[16];
      format_tick_label(w, text);
      canvas.text_out(px - canvas.text_width(text) / 2, label_y, text);
    }
  }
}

}  // namespace

void format_tick_label(float value, char (&text)[16]) {
  // A grid value with a half (0.15, 1.5, 15 on the 1.5 line) keeps the digit
  // that tells it from its neighbour: 1.5 is not a second "2", 0.15 not a second 0.1.
  const auto whole_at = [value](float scale) {
    // The tolerance of 1% of the scaled value absorbs float error: 0.3 x 10 counts as whole, while
    // 0.15 x 10 = 1.5 is off by 0.5 and does not.
    return std::fabs(value * scale - std::round(value * scale)) < 0.01f * value * scale;
  };
  if ((value < 0.1f && value > 0.0f) || (value < 1 && !whole_at(10))) {
    std::snprintf(text, sizeof text, "%.2g", value);
  } else if (value < 1 || (value < 1000 && !whole_at(1))) {
    std::snprintf(text, sizeof text, "%3.1f", value);
  } else if (value < 1000) {
    std::snprintf(text, sizeof text, "%3.0f", value);
  } else if (value < 1000000) {
    const float thousands = value * 0.001f;
    // 1500 gives 1.5, half a unit from a whole number, and reads 1.5k; 2000 has no remainder and
    // loses the decimal.
    const bool has_half = std::fabs(thousands - std::round(thousands)) > 0.25f;
    std::snprintf(text, sizeof text, has_half ? "%3.1fk" : "%3.0fk", thousands);
  } else {
    std::snprintf(text, sizeof text, "%3.0fM", value * 0.000001f);
  }
}

bool plot_x_pixel(const PlotFrame& frame, float x, int& px) {
  const float unit = frame.XUnit == 0 ? 1.0f : frame.XUnit;
  if (frame.XDecades == 0) {
    // On a linear axis x = 0 sits on the left edge and x = XUnit one Width further: Left 60, Width
    // 400 and XUnit 200 put x = 50 at pixel 160.
    px = pixel(std::floor(frame.Left + 0.5f + frame.Width * x / unit));
    return std::isfinite(x);
  }
  // Written as !(x > 0) so that NaN is refused along with zero and negatives, before the logarithm
  // is taken.
  if (!(x > 0) || !(unit > 0)) return false;
  px = pixel(std::floor(frame.Left + 0.5f +
                        frame.Width * std::log10(x / unit) / static_cast<float>(frame.XDecades)));
  return std::isfinite(x);
}

bool plot_y_pixel(const PlotFrame& frame, float y, int& py) {
  const int bottom = bottom_edge(frame);
  if (frame.YDecades == 0) {
    const float span = frame.YMax - frame.YMin;
    // Equal limits leave no scale to divide by, so no value has a pixel.
    if (span == 0 || !std::isfinite(y)) return false;
    py = pixel(std::floor(frame.Height * frame.YUnit * (y - frame.YMin) / span + 0.5f)) + bottom;
    return true;
  }
  if (!(y > 0) || !std::isfinite(y) || !(frame.YUnit > 0)) return false;
  py = pixel(
      std::floor(frame.Height * std::log10(y / frame.YUnit) / static_cast<float>(frame.YDecades) +
                 0.5f + static_cast<float>(bottom)));
  return true;
}

int plot_axes(Canvas& canvas, PlotFrame frame) {
  if (frame.YDecades == 0)
    draw_linear_y_grid(canvas, frame);
  else
    draw_log_y_grid(canvas, frame);
  draw_log_x_grid(canvas, frame);
  return 1;
}

CurvePixels plot_curve_pixels(const PlotPoint* points, int count, PlotFrame frame) {
  if (frame.XUnit == 0) frame.XUnit = 1;
  CurvePixels pieces;
  bool pen_down = false;
  for (int i = 0; i < count; ++i) {
    int px = 0;
    int py = 0;
    // y is tested first, and x is converted only when y lies inside. Either failure lifts the pen.
    if (!plot_y_pixel(frame, points[i].y, py) || outside_plot_height(frame, py) ||
        !plot_x_pixel(frame, points[i].x, px) || outside_plot_width(frame, px)) {
      pen_down = false;
      continue;
    }
    // A piece is opened only when there is a point to put in it, so none is ever empty;
    // draw_curve_pixels calls front() on each without checking.
    if (!pen_down) pieces.emplace_back();
    pen_down = true;
    pieces.back().push_back({px, py});
  }
  return pieces;
}

void draw_curve_pixels(Canvas& canvas, const CurvePixels& pieces) {
  for (const std::vector<Point>& piece : pieces) {
    canvas.move_to(piece.front().x, piece.front().y);
    // The first point is visited again, so a piece of one point still makes one zero-length
    // line_to call.
    for (const Point p : piece) canvas.line_to(p.x, p.y);
  }
}

int plot_curve(Canvas& canvas, const PlotPoint* points, int count, PlotFrame frame) {
  draw_curve_pixels(canvas, plot_curve_pixels(points, count, frame));
  return 1;
}

int plot_label(Canvas& canvas, std::string_view text, float x, float y, PlotFrame frame) {
  // The marker scales with the graph: 640 pixels from LabelLeft to Right give arms of 8.
  const int arm = (frame.Right - frame.LabelLeft) / 80;
  int px = 0;
  int py = 0;
  if (frame.XDecades > 0 && !(frame.XUnit > 0)) return 1;
  // Only values without a pixel are dropped. Unlike a curve point, a label outside the plot area
  // is still drawn.
  if (!plot_x_pixel(frame, x, px) || !plot_y_pixel(frame, y, py)) return 1;
  if (text == "SYMBOL") {
    canvas.pen = {colors::Black, 2};
    canvas.move_to(px - arm, py);
    canvas.line_to(px + arm, py);
    canvas.move_to(px, py - arm);
    canvas.line_to(px, py + arm);
    // The caller's pen is not restored: after a marker it is black, solid and 1 wide.
    canvas.pen.width = 1;
    return 1;
  }
  canvas.text_out(px - canvas.text_width(text) / 2, py - canvas.text_height(text) / 2, text);
  return 1;
}

}  // namespace kestrova
