// SPDX-License-Identifier: GPL-3.0-or-later
#include "plot/font_names.h"

#include <array>
#include <string_view>

namespace kestrova {

namespace {

// Finds the face that stands in for a layout's font name by searching a small fixed table; the
// match is exact, including case, and an unlisted name gives a null family.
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

}  // namespace kestrova
