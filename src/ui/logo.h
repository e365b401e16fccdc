// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>
#include <QRectF>

class QPainter;

namespace kestrova::ui {

// The program's mark: a wound iron-powder toroid, drawn to fill a square.
void paint_core_mark(QPainter& painter, const QRectF& square);

// The cover's logo: the mark beside the name, drawn to fill a wide rectangle.
void paint_logo(QPainter& painter, const QRectF& bounds);

// The mark as the windows' icon, drawn at the usual icon sizes.
QIcon program_icon();

}  // namespace kestrova::ui
