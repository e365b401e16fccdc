// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/logo.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/font_mapping.h"

namespace kestrova::ui {

namespace {

// Draws the mark and the logo as vector shapes sized from the rectangle they are given, so the
// same code serves a small icon and a large cover. paint_logo places the mark at the left and fits
// two lines of text beside it; program_icon paints the mark alone into one pixmap per size. Both
// painting functions save and restore the painter, so the caller's pen, brush and font survive.
const QColor CoreColor(46, 46, 52);  // the coated iron powder
const QColor CoreEdge(120, 120, 132);
const QColor Copper(214, 120, 40);
const QColor CopperShade(150, 74, 20);
const QColor Red(220, 0, 0);

constexpr int Turns = 18;

}  // namespace

void paint_core_mark(QPainter& painter, const QRectF& square) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  const double side = std::min(square.width(), square.height());
  const QPointF centre = square.center();
  const double outer = side * 0.40;
  const double inner = side * 0.20;

  QPainterPath ring;
  ring.addEllipse(centre, outer, outer);
  // The second ellipse cuts the hole: a path fills by the odd-even rule, so the area inside both
  // circles stays unpainted.
  ring.addEllipse(centre, inner, inner);
  painter.setPen(QPen(CoreEdge, std::max(1.0, side * 0.012)));
  painter.setBrush(CoreColor);
  painter.drawPath(ring);

  // The winding: one copper strap per turn across the ring's section.
  const double wire = std::max(1.5, side * 0.035);
  for (int turn = 0; turn < Turns; ++turn) {
    // The half step puts the first strap at 10 degrees and the others 20 degrees apart.
    const double angle = 2 * std::numbers::pi * (turn + 0.5) / Turns;
    const QPointF direction(std::cos(angle), std::sin(angle));
    // Each strap runs slightly past both edges of the ring, as a wire wrapped round it would. At
    // side 100 the wire is 3.5 wide and the strap goes from radius 17.9 to 42.1, over a ring from
    // 20 to 40.
    const QPointF from = centre + direction * (inner - wire * 0.6);
    const QPointF to = centre + direction * (outer + wire * 0.6);
    // The wider dark line goes first, so that it remains as a rim around the copper one.
    painter.setPen(QPen(CopperShade, wire * 1.35, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(from, to);
    painter.setPen(QPen(Copper, wire, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(from, to);
  }
  painter.restore();
}

void paint_logo(QPainter& painter, const QRectF& bounds) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  const double height = bounds.height();
  // At most three tenths of the width, so a narrow rectangle still leaves room for the text; the
  // mark then centres itself in its box.
  const QRectF mark(bounds.left(), bounds.top(), std::min(height, bounds.width() * 0.3), height);
  paint_core_mark(painter, mark);

  // The name fills the rest: its height follows the rectangle, its width is
  // held to the space beside the mark.
  const QRectF text_area(mark.right() + height * 0.1, bounds.top(),
                         bounds.right() - mark.right() - height * 0.1, height);
  Font face;
  face.name = "Arial";
  face.bold = true;
  face.height = std::max(1, static_cast<int>(height * 0.5));
  QFont name_font = platform::qt_font(face);
  const QFontMetricsF metrics(name_font);
  const double natural = metrics.horizontalAdvance("KESTROVA");
  // Shrinks the name only when it is too wide: at 50 pixels, a text 400 wide in a space of 300
  // drops to 37.
  if (natural > text_area.width() && natural > 0)
    name_font.setPixelSize(
        std::max(1, static_cast<int>(face.height * text_area.width() / natural)));
  painter.setFont(name_font);
  painter.setPen(Qt::white);
  const QRectF name_box(text_area.left(), text_area.top(), text_area.width(), height * 0.62);
  painter.drawText(name_box, Qt::AlignLeft | Qt::AlignBottom, "KESTROVA");

  // Based on the fitted size of the name, so the second line shrinks along with it.
  face.height = std::max(1, static_cast<int>(name_font.pixelSize() * 0.32));
  face.bold = false;
  QFont line_font = platform::qt_font(face);
  line_font.setLetterSpacing(QFont::PercentageSpacing, 115);
  painter.setFont(line_font);
  painter.setPen(Red);
  const QRectF line_box(text_area.left(), name_box.bottom() + height * 0.04, text_area.width(),
                        height * 0.3);
  painter.drawText(line_box, Qt::AlignLeft | Qt::AlignTop, "MAGNETIC CORES");
  painter.restore();
}

QIcon program_icon() {
  QIcon icon;
  for (int size : {16, 24, 32, 48, 64, 128, 256}) {
    QPixmap pixmap(size, size);
    // A new pixmap's content is undefined, so it is cleared before the mark is drawn.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    paint_core_mark(painter, QRectF(0, 0, size, size));
    // The painter must let go of the pixmap before the icon takes it.
    painter.end();
    icon.addPixmap(pixmap);
  }
  return icon;
}

}  // namespace kestrova::ui
