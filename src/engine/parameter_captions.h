// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>

namespace kestrova {

// The caption and unit of a row of the design parameters, as the desktop
// window and the browser page show them beside its entry field.
struct ParameterCaption {
  const char* Caption;
  const char* Unit;
};

constexpr std::size_t DesignParameterRowCount = 9;

// In the order of the entry fields (ParameterFields). Constant expressions, so
// that the desktop's layout tables can be built from them at compile time.
inline constexpr ParameterCaption DesignParameterCaptions[DesignParameterRowCount] = {
    {"MAXIMUM TEMPERATURE RISE", "DEGREES C"},
    {"MINIMUM COPPER AREA", "CIR MILS PER AMPERE"},
    {"MAXIMUM WINDOW FILL FACTOR", "PERCENT"},
    {"MINIMUM % PERM UNDER DC BIAS", "PERCENT"},
    {"WIRE RESISTIVITY ADJUST FACTOR", "DIMENSIONLESS"},
    {"TEMPERATURE RISE FACTOR", "DEG C  / mW / sq cm"},
    {"TEMP RISE CHARACTERISTIC EXPONENT", "DIMENSIONLESS"},
    {"LEAD LENGTH ALLOWANCE", "INCHES, EACH"},
    {"AMBIENT TEMPERATURE", "DEGREES C"},
};

// Row 1 under the metric gauge standard, which takes a current density in
// place of a copper area per ampere.
inline constexpr ParameterCaption CurrentDensityCaption{"MAXIMUM CURRENT DENSITY",
                                                        "AMPERES / Cm Sq"};

}  // namespace kestrova
