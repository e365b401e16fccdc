// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

#include "plot/canvas.h"

namespace kestrova::web {

// The Canvas on an HTML5 <canvas>: the page hands over the 2D context of the
// element to draw on (the page script's kestrovaSurface) and its size in CSS
// pixels; the element's backing store is devicePixelRatio times larger, so
// texts and lines are sharp on high-density screens. Fonts are the stand-ins
// of the same font mapping as the desktop's, served with the page.
//
// A window surface puts one-pixel lines on the middle of device pixels, so
// they are crisp; a paper surface draws as the antialiased printout and PNG
// files do, lines centred on the coordinates.
// Sets up the page script's side of the canvas; once, before any drawing.
void install_html_canvas();

class HtmlCanvas final : public Canvas {
 public:
  HtmlCanvas(int width, int height, bool paper);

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
  int width_;
  int height_;
  bool paper_;
};

}  // namespace kestrova::web
