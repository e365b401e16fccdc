// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace kestrova {

// Wound dimensions, surface, core volume, mean turn and wire length of the
// current design's winding with the wire of `gauge`. Returns the DC resistance in
// ohms at the ambient temperature, 0 when the gauge has no wire, -1 when the
// winding cannot be laid out (no E-core, a bobbin shorter than two wire
// diameters, or a toroid winding whose wound inside diameter would be negative).
float calc_winding_geometry(std::uint8_t winding_type, float gauge, std::uint8_t shape);

// Copper loss in mW of the application's rms current in the winding resistance.
float calc_copper_loss(std::uint8_t application);

// The convective temperature-rise law, deg C, for a total loss in mW spread over
// a surface in cm2: TempRiseFactor (P/S)^TempRiseExponent.
float temperature_rise_law(float total_loss_mw, float surface_cm2);

}  // namespace kestrova
