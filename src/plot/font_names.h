// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace kestrova {

// The layouts name the classic desktop faces. Debian's metric-compatible
// Liberation faces stand in for them so that texts keep their widths:
// "Arial" and "MS Sans Serif" become Liberation Sans, "Arial Narrow" Liberation
// Sans Narrow, and "Impact" (a heavy condensed display face) Liberation Sans
// Narrow Bold. Every canvas (a Qt painter, a browser's canvas) draws with them.
struct MappedFamily {
  const char* family;  // nullptr: no stand-in, the name is passed on as it is
  bool force_bold;     // the stand-in must be bold whatever the layout asks for
};
MappedFamily mapped_family(const std::string& name);

}  // namespace kestrova
