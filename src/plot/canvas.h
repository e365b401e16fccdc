// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace kestrova {

// An RGB colour; the named ones are the system colours the windows and pages use.
struct Color {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;

  friend bool operator==(const Color&, const Color&) = default;
};

namespace colors {
inline constexpr Color Black{0, 0, 0};
inline constexpr Color White{255, 255, 255};
inline constexpr Color Red{255, 0, 0};
inline constexpr Color Green{0, 128, 0};
inline constexpr Color Lime{0, 255, 0};
inline constexpr Color Blue{0, 0, 255};
inline constexpr Color Navy{0, 0, 128};
inline constexpr Color Maroon{128, 0, 0};
inline constexpr Color Olive{128, 128, 0};
inline constexpr Color Purple{128, 0, 128};
inline constexpr Color Teal{0, 128, 128};
inline constexpr Color Gray{128, 128, 128};
inline constexpr Color Silver{192, 192, 192};
inline constexpr Color Yellow{255, 255, 0};
inline constexpr Color Fuchsia{255, 0, 255};
inline constexpr Color Aqua{0, 255, 255};
// The face colour of buttons and dialogs.
inline constexpr Color ButtonFace{240, 240, 240};
}  // namespace colors

// A dashed line's pattern: lengths of dash, gap, dash, gap ... in pen widths,
// repeated along the line; no lengths is a solid line. A polyline drawn with
// line_to keeps its pattern running across its segments.
struct DashPattern {
  std::array<std::uint8_t, 8> Lengths{};
  std::uint8_t Count = 0;

  friend bool operator==(const DashPattern&, const DashPattern&) = default;
};

struct Pen {
  Pen() = default;
  Pen(Color c, int w, DashPattern d = {}) : color(c), width(w), dashes(d) {}

  Color color = colors::Black;
  int width = 1;
  DashPattern dashes;
};

enum class BrushStyle : std::uint8_t { Solid, Clear };

struct Brush {
  Color color = colors::White;
  BrushStyle style = BrushStyle::Solid;
};

// A font by the name the layouts give ("Arial", "MS Sans Serif", ...); the
// platform maps the name to a face the machine has. Height is the font's size in
// device pixels (its em, as a window font's pixel size); the character cell that
// text_height reports is a little taller (about 1.15 times for the Liberation
// faces), so lines stacked at font-height steps touch, and a page that must fit
// rows into a pitch measures with text_height.
struct Font {
  std::string name = "Arial";
  int height = 13;
  bool bold = false;
  bool italic = false;
  Color color = colors::Black;
};

struct Point {
  int x = 0;
  int y = 0;

  friend bool operator==(const Point&, const Point&) = default;
};

// The drawing surface of every page: a window, a printer page, an image or a PDF
// file, or a recording canvas in the tests. Coordinates are device pixels of the
// surface, y growing downwards. The pen, brush and font are plain state that the
// next drawing call uses, as on a painter's canvas:
// - text_out draws with its top-left corner at (x, y); while the brush is solid
//   the text's cell is first filled with the brush colour, so text drawn over a
//   grid line blanks the line behind it;
// - line_to draws from the current position with the pen, then moves there;
// - fill_rect fills [left, right) x [top, bottom) with the brush colour.
class Canvas {
 public:
  virtual ~Canvas() = default;

  Pen pen;
  Brush brush;
  Font font;

  virtual void text_out(int x, int y, std::string_view text) = 0;
  virtual int text_width(std::string_view text) = 0;
  virtual int text_height(std::string_view text) = 0;
  virtual void fill_rect(int left, int top, int right, int bottom) = 0;

  void move_to(int x, int y) { position_ = {x, y}; }
  void line_to(int x, int y) {
    draw_line(position_, {x, y});
    position_ = {x, y};
  }
  Point position() const { return position_; }

  // Size of the drawable area in device pixels (the page of a printer).
  virtual int width() const = 0;
  virtual int height() const = 0;

 protected:
  virtual void draw_line(Point from, Point to) = 0;

 private:
  Point position_;
};

}  // namespace kestrova
