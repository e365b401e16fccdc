// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qpainter_canvas.h"

#include <gtest/gtest.h>

#include <QImage>

#include "platform/font_mapping.h"

namespace kestrova::platform {
namespace {

// Checks how layout font names become Qt fonts, and how QPainterCanvas draws. The canvas tests
// paint on a small white QImage and then read single pixels, so a pixel still white was not
// painted. Each painter lives in an inner block and is destroyed before the image is read.
TEST(FontMapping, LayoutNamesMapToMetricCompatibleFaces) {
  // clang-format off
  struct Row { const char* name; const char* family; bool bold; };
  const Row rows[] = {
      {"Arial",         "Liberation Sans",        false},
      {"MS Sans Serif", "Liberation Sans",        false},
      {"Arial Narrow",  "Liberation Sans Narrow", false},
      {"Impact",        "Liberation Sans Narrow", true},
  };
  // clang-format on
  for (const Row& row : rows) {
    Font font;
    font.name = row.name;
    // Expected back as pixelSize, so the height is mapped in pixels and not in points.
    font.height = 20;
    const QFont mapped = qt_font(font);
    EXPECT_EQ(mapped.family().toStdString(), row.family) << row.name;
    EXPECT_EQ(mapped.bold(), row.bold) << row.name;
    EXPECT_EQ(mapped.pixelSize(), 20) << row.name;
  }
  // A name without a mapping gives a null family, not a substitute face.
  EXPECT_EQ(mapped_family("Courier").family, nullptr);
}

TEST(QPainterCanvas, SolidBrushFillsTheTextCellAndClearBrushDoesNot) {
  QImage image(200, 60, QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    QPainter painter(&image);
    QPainterCanvas canvas(painter, 200, 60);
    canvas.brush = {colors::Black, BrushStyle::Solid};
    canvas.font.color = colors::Red;
    canvas.text_out(0, 0, "W");
    // Only the style changes here; the black brush colour stays set, so the style alone must stop
    // the fill.
    canvas.brush.style = BrushStyle::Clear;
    canvas.text_out(100, 0, "W");
  }
  // The cell's corner is the brush colour only where the brush was solid.
  EXPECT_EQ(image.pixelColor(1, 1), QColor(Qt::black));
  EXPECT_EQ(image.pixelColor(101, 1), QColor(Qt::white));
}

TEST(QPainterCanvas, LineToDrawsFromTheCurrentPositionWithThePen) {
  QImage image(50, 50, QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    QPainter painter(&image);
    QPainterCanvas canvas(painter, 50, 50);
    canvas.pen = {colors::Blue, 1};
    canvas.move_to(5, 10);
    canvas.line_to(45, 10);
    // line_to leaves the position at the line's end, so a further line_to would continue from
    // there.
    EXPECT_EQ(canvas.position(), (Point{45, 10}));
  }
  EXPECT_EQ(image.pixelColor(25, 10), QColor(Qt::blue));
  EXPECT_EQ(image.pixelColor(25, 20), QColor(Qt::white));
}

}  // namespace
}  // namespace kestrova::platform
