// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/font_mapping.h"

namespace kestrova::platform {

// Converts a layout font to a QFont, where a mapped family may force bold even if the layout asks
// for regular weight.
QFont qt_font(const Font& font) {
  const MappedFamily mapped = mapped_family(font.name);
  QFont result(mapped.family ? QString::fromLatin1(mapped.family)
                             : QString::fromStdString(font.name));
  // Qt accepts only pixel sizes above zero.
  result.setPixelSize(font.height > 0 ? font.height : 1);
  result.setBold(font.bold || mapped.force_bold);
  result.setItalic(font.italic);
  return result;
}

}  // namespace kestrova::platform
