// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "plot/canvas.h"

namespace kestrova::testing {

struct RecordedText {
  int x;
  int y;
  std::string text;
  Font font;
  Brush brush;
};

struct RecordedLine {
  Point from;
  Point to;
  Pen pen;
};

struct RecordedFill {
  int left;
  int top;
  int right;
  int bottom;
  Color color;
};

// A canvas with no screen: it keeps every call with the state it was made in.
// Text metrics are fixed so positions can be worked out by hand: every character
// is half the font height wide, and a text is one font height tall.
class RecordingCanvas : public Canvas {
 public:
  explicit RecordingCanvas(int width = 800, int height = 600) : width_(width), height_(height) {}

  void text_out(int x, int y, std::string_view text) override;
  int text_width(std::string_view text) override;
  int text_height(std::string_view text) override;
  void fill_rect(int left, int top, int right, int bottom) override;
  int width() const override { return width_; }
  int height() const override { return height_; }

  std::vector<RecordedText> texts;
  std::vector<RecordedLine> lines;
  std::vector<RecordedFill> fills;

  // The first recorded text equal to `text`, or nullptr.
  const RecordedText* find_text(std::string_view text) const;
  // Every recorded text in drawing order.
  std::vector<std::string> text_strings() const;
  void clear();

 protected:
  void draw_line(Point from, Point to) override;

 private:
  int width_;
  int height_;
};

}  // namespace kestrova::testing
