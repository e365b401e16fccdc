// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>

#include "plot/canvas.h"

namespace kestrova::platform {

// The layouts name the classic desktop faces. Debian's metric-compatible
// Liberation faces stand in for them so that texts keep their widths:
// "Arial" and "MS Sans Serif" become Liberation Sans, "Arial Narrow" Liberation
// Sans Narrow, and "Impact" (a heavy condensed display face) Liberation Sans
// Narrow Bold. Any other name is passed on to fontconfig as it is.
QFont qt_font(const Font& font);

// The family that stands in for a layout's font name, and whether the stand-in
// must be bold whatever the layout asks for.
struct MappedFamily {
  const char* family;
  bool force_bold;
};
MappedFamily mapped_family(const std::string& name);

}  // namespace kestrova::platform
