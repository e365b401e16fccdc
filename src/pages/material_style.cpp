// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/material_style.h"

#include <cstring>

#include "catalog/catalog_tables.h"

namespace kestrova {

namespace {

// One colour per catalog material, in the catalog's material order. The
// selectable materials have hues far apart from each other (-31 purple, -63
// pink, -17 green, -57 lime ...).
constexpr Color MaterialColours[CatalogMaterialCount] = {
    {230, 25, 75},    // -11 red
    {0, 150, 0},      // -17 green
    {0, 90, 200},     // -21 blue
    {245, 130, 48},   // -23 orange
    {145, 30, 180},   // -31 purple
    {0, 160, 160},    // -67 teal
    {240, 0, 240},    // -37 magenta
    {120, 120, 0},    // -73 olive
    {0, 0, 128},      // -41 navy
    {170, 110, 40},   // -43 brown
    {128, 0, 0},      // -47 maroon
    {90, 90, 90},     // -51 grey
    {0, 175, 220},    // -53 sky
    {130, 190, 0},    // -57 lime
    {250, 110, 160},  // -63 pink
    {255, 215, 0},    // -71 gold
    {200, 70, 70},    // -181
    {70, 70, 200},    // -187
};

// Dash, gap, dash, gap ... in pen widths; each material its own rhythm.
constexpr DashPattern MaterialDashes[CatalogMaterialCount] = {
    {},                             // -11 solid
    {{8, 4}, 2},                    // -17
    {{2, 3}, 2},                    // -21
    {{12, 4, 2, 4}, 4},             // -23
    {{12, 4, 2, 4, 2, 4}, 6},       // -31
    {{4, 4}, 2},                    // -67
    {{18, 4}, 2},                   // -37
    {{18, 4, 4, 4}, 4},             // -73
    {{8, 4, 2, 4, 2, 4, 2, 4}, 8},  // -41
    {{2, 7}, 2},                    // -43
    {{18, 4, 2, 4, 2, 4}, 6},       // -47
    {{8, 8}, 2},                    // -51
    {{12, 3, 12, 3, 2, 3}, 6},      // -53
    {{26, 5}, 2},                   // -57
    {{5, 3, 5, 3, 14, 3}, 6},       // -63
    {{4, 2}, 2},                    // -71
    {{10, 2}, 2},                   // -181
    {{10, 2, 2, 2}, 4},             // -187
};

int material_index(const char* designation) {
  for (int i = 0; i < CatalogMaterialCount; ++i)
    if (std::strcmp(CatalogMaterialTable[i].Designation, designation) == 0) return i;
  return -1;
}

}  // namespace

Color material_colour(const char* designation) {
  const int i = material_index(designation);
  return i < 0 ? colors::Gray : MaterialColours[i];
}

DashPattern material_dashes(const char* designation) {
  const int i = material_index(designation);
  return i < 0 ? DashPattern{} : MaterialDashes[i];
}

}  // namespace kestrova
