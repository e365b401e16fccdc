// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qpainter_canvas.h"

#include <QFontMetrics>
#include <QPaintDevice>

#include "platform/font_mapping.h"

namespace kestrova::platform {

namespace {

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
  painter_.fillRect(QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)), qt_color(brush.color));
}

void QPainterCanvas::draw_line(Point from, Point to) {
  QPen qpen(qt_color(pen.color));
  qpen.setWidth(pen.width);
  qpen.setCapStyle(Qt::FlatCap);
  painter_.setPen(qpen);
  painter_.drawLine(from.x, from.y, to.x, to.y);
}

int PaperCanvas::logical(int device_pixels, int device_dpi) {
  return device_dpi > 0 ? device_pixels * kPaperPixelsPerInch / device_dpi : device_pixels;
}

PaperCanvas::PaperCanvas(QPainter& painter, QPaintDevice& device)
    : QPainterCanvas(painter, logical(device.width(), device.logicalDpiX()),
                     logical(device.height(), device.logicalDpiY())) {
  painter.setWindow(0, 0, width(), height());
  painter.setViewport(0, 0, device.width(), device.height());
}

}  // namespace kestrova::platform
