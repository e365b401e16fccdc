// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qpainter_canvas.h"

#include <QFontMetrics>
#include <QPaintDevice>
#include <QVector>
#include <algorithm>
#include <cmath>

#include "platform/font_mapping.h"

namespace kestrova::platform {

namespace {

// Turns the canvas's plain pen, brush and font state into QPainter calls. That state is read
// afresh at each call, so callers may change it freely between calls. Text calls set the painter's
// font before measuring or drawing, since its metrics follow the current font. Dashed lines also
// carry their phase from one call to the next.
QColor qt_color(Color color) { return QColor(color.red, color.green, color.blue); }

QString qt_text(std::string_view text) {
  return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

QPainterCanvas::QPainterCanvas(QPainter& painter, int width, int height)
    : painter_(painter), width_(width), height_(height) {}

void QPainterCanvas::apply_font() { painter_.setFont(qt_font(font)); }

void QPainterCanvas::text_out(int x, int y, std::string_view text) {
  apply_font();
  const QFontMetrics metrics = painter_.fontMetrics();
  const QString qtext = qt_text(text);
  if (brush.style == BrushStyle::Solid)
    painter_.fillRect(QRect(x, y, metrics.horizontalAdvance(qtext), metrics.height()),
                      qt_color(brush.color));
  painter_.setPen(qt_color(font.color));
  // drawText takes the baseline while y is the top of the cell, so the ascent is added.
  painter_.drawText(QPoint(x, y + metrics.ascent()), qtext);
}

int QPainterCanvas::text_width(std::string_view text) {
  apply_font();
  return painter_.fontMetrics().horizontalAdvance(qt_text(text));
}

int QPainterCanvas::text_height(std::string_view) {
  apply_font();
  return painter_.fontMetrics().height();
}

void QPainterCanvas::fill_rect(int left, int top, int right, int bottom) {
  // A QRect built from two corners includes both, hence the -1: left 10 and right 20 fill columns
  // 10 to 19.
  painter_.fillRect(QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)), qt_color(brush.color));
}

void QPainterCanvas::draw_line(Point from, Point to) {
  QPen qpen(qt_color(pen.color));
  qpen.setWidth(pen.width);
  qpen.setCapStyle(Qt::FlatCap);
  if (pen.dashes.Count > 0) {
    // A segment that continues the last one continues its pattern, so a curve
    // of short segments shows its dashes instead of restarting them each time.
    if (!(from == dash_end_ && pen.dashes == dash_pattern_)) dash_offset_ = 0;
    QVector<qreal> pattern;
    for (int k = 0; k < pen.dashes.Count; ++k) pattern.append(pen.dashes.Lengths[k]);
    // Qt wants dash and gap in pairs, so an odd pattern repeats its last length: 4, 2, 1 becomes
    // 4, 2, 1, 1.
    if (pattern.size() % 2) pattern.append(pattern.back());
    qpen.setDashPattern(pattern);
    qpen.setDashOffset(dash_offset_);
    // Advanced only after this segment's offset is set, and in pen widths as Qt counts it: 30
    // pixels with a pen of 2 add 15. The minimum of 1 avoids dividing by a zero width.
    dash_offset_ += std::hypot(to.x - from.x, to.y - from.y) / std::max(1, pen.width);
    dash_end_ = to;
    dash_pattern_ = pen.dashes;
  }
  painter_.setPen(qpen);
  painter_.drawLine(from.x, from.y, to.x, to.y);
}

int PaperCanvas::logical(int device_pixels, int device_dpi) {
  // Truncates: 4960 pixels at 600 dpi give 826. Without a usable resolution the device pixels are
  // taken as they are.
  return device_dpi > 0 ? device_pixels * PaperPixelsPerInch / device_dpi : device_pixels;
}

PaperCanvas::PaperCanvas(QPainter& painter, QPaintDevice& device)
    : QPainterCanvas(painter, logical(device.width(), device.logicalDpiX()),
                     logical(device.height(), device.logicalDpiY())) {
  painter.setWindow(0, 0, width(), height());
  painter.setViewport(0, 0, device.width(), device.height());
}

}  // namespace kestrova::platform
