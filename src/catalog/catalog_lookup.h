// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

#include "catalog/catalog_tables.h"

namespace kestrova {

// The text line through which a lookup hands one core to the engine. Its print
// precisions are part of the data (AL one decimal, Ac three, Lm two ...).
constexpr int CoreDataLineSize = 160;
extern char CoreDataLine[CoreDataLineSize];

// The E-core of the last successful E-core lookup (Size left empty). Stacking
// scales its C, Ac and Ve in place.
extern ECoreSize CurrentECore;
extern bool CurrentECorePresent;

// The plastic bobbin of the current E-core, inches.
struct BobbinRecord {
  float FlangeHeight;    // outer flange along the core depth C
  float FlangeWidth;     // outer flange across the window, between the outer legs
  float TubeDepth;       // inner tube along C
  float TubeWidth;       // inner tube across the centre leg E
  float BobbinLength;    // along the legs
  float TubeOuterWidth;  // bottom of the winding across E
  float TubeOuterDepth;  // bottom of the winding along C
  float FlangeThickness;
};
extern BobbinRecord Bobbin;
extern bool BobbinComputed;

// Row count of the part table of a shape (446, 152 or 10).
std::int32_t catalog_row_count(std::uint8_t shape);

// Builds row `index` of the shape's table into CoreDataLine (empty on a lookup
// error, which is reported as "CATALOG LOOKUP ERROR"). Returns the row count minus
// index in every case, so a walk stops when the result reaches 1.
std::int32_t catalog_lookup(std::int32_t index, std::uint8_t shape);

// Price in US dollars of a core of `material` (designation digits only) and
// volume in cm3; -1 when the shape's price table has no row for the material.
float estimate_price(std::uint8_t shape, const char* material, float volume);

// 0 without a current E-core, -1 when A*B*C*D*E*F is not positive, 1 after
// filling Bobbin.
std::int32_t calc_bobbin();

// The initial permeability of a catalog designation, or 0 when it has none.
float catalog_initial_perm(const char* designation);

// Clears CoreDataLine, CurrentECore and Bobbin as at program start.
void reset_catalog_state();

}  // namespace kestrova
