// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace kestrova {

// What the value of a wire lookup means.
constexpr std::int32_t WireByGauge = 0;     // gauge number; metric: nominal diameter in mm
constexpr std::int32_t WireByArea = 1;      // required copper area of one strand, cmil
constexpr std::int32_t WireByDiameter = 2;  // largest allowed insulated diameter, inches

// Selects a wire of the gauge standard (MetricGauge, AwgGauge, SwgGauge) and writes it
// into CurrentDesign.Wire. By area it takes the largest wire whose area does not exceed
// the value (AWG rounds the exact gauge of that area to a whole gauge, so its wire may be
// a little larger or smaller); by diameter the largest wire whose insulated diameter does
// not exceed the value. Returns 1 when a wire was selected, 0 when none qualifies; the
// wire record is then partly overwritten and must not be used.
std::int32_t wire_lookup(std::uint8_t standard, std::int32_t mode, float value);

// True when `gauge` lies within the table of the standard: AWG 0000 (-3) to 50, SWG 1
// to 50, metric from the thinnest to the thickest nominal diameter. A lookup by gauge
// outside it would silently answer the table's end.
bool gauge_in_table(std::uint8_t standard, float gauge);

}  // namespace kestrova
