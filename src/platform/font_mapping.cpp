// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/font_mapping.h"

#include <array>
#include <string_view>

namespace kestrova::platform {

namespace {

struct FontNameRow {
  std::string_view layout_name;
  MappedFamily mapped;
};

constexpr std::array<FontNameRow, 4> kFontNames{{
    {"Arial", {"Liberation Sans", false}},
    {"MS Sans Serif", {"Liberation Sans", false}},
    {"Arial Narrow", {"Liberation Sans Narrow", false}},
    {"Impact", {"Liberation Sans Narrow", true}},
}};

}  // namespace

MappedFamily mapped_family(const std::string& name) {
  for (const auto& row : kFontNames)
    if (row.layout_name == name) return row.mapped;
  return {nullptr, false};
}

QFont qt_font(const Font& font) {
  const MappedFamily mapped = mapped_family(font.name);
  QFont result(mapped.family ? QString::fromLatin1(mapped.family)
                             : QString::fromStdString(font.name));
  result.setPixelSize(font.height > 0 ? font.height : 1);
  result.setBold(font.bold || mapped.force_bold);
  result.setItalic(font.italic);
  return result;
}

}  // namespace kestrova::platform
