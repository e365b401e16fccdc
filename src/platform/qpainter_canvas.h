// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPainter>

#include "plot/canvas.h"

namespace kestrova::platform {

// The canvas over a QPainter: a widget's paint event, a QImage, a QPdfWriter or
// a QPrinter. The painter must be active for the canvas's lifetime. Width and
// height are the logical size the pages lay themselves out in; for paper the
// painter's window is set so that one logical pixel is 1/100 inch (see
// `PaperCanvas`), which keeps the pages' pixel-based fonts legible.
class QPainterCanvas : public Canvas {
 public:
  QPainterCanvas(QPainter& painter, int width, int height);

  void text_out(int x, int y, std::string_view text) override;
  int text_width(std::string_view text) override;
  int text_height(std::string_view text) override;
  void fill_rect(int left, int top, int right, int bottom) override;
  int width() const override { return width_; }
  int height() const override { return height_; }

 protected:
  void draw_line(Point from, Point to) override;

 private:
  void apply_font();
  QPainter& painter_;
  // Where the last line ended and how far into its dash pattern, in pen widths.
  Point dash_end_{-1, -1};
  DashPattern dash_pattern_;
  qreal dash_offset_ = 0;
  int width_;
  int height_;
};

// Logical pixels per inch on paper.
inline constexpr int PaperPixelsPerInch = 100;

// A canvas over a painter on a paged device (printer or PDF): the painter's
// window is scaled so that the page measures PaperPixelsPerInch logical pixels
// an inch, whatever the device's resolution.
class PaperCanvas : public QPainterCanvas {
 public:
  PaperCanvas(QPainter& painter, QPaintDevice& device);

 private:
  static int logical(int device_pixels, int device_dpi);
};

}  // namespace kestrova::platform
