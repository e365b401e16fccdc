// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>

#include "plot/canvas.h"
#include "plot/font_names.h"

namespace kestrova::platform {

// The Qt font of a layout font: the stand-in face of mapped_family, or the
// layout's name passed on to fontconfig as it is.
QFont qt_font(const Font& font);

}  // namespace kestrova::platform
