// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

#include "engine/core_facts.h"

namespace kestrova {

// Status codes of the winding design.
constexpr std::int32_t WireValidDesign = 1;
constexpr std::int32_t WireNoTurns = 0;               // or an E-core without a record
constexpr std::int32_t WireNoFullWindowWire = -1;     // no wire of the target area
constexpr std::int32_t WireNoSingleLayerWire = -2;    // or no wire of the strand diameter
constexpr std::int32_t WireNoReducedWire = -4;        // no wire for the reduced target
constexpr std::int32_t WireCopperAreaTooSmall = -8;   // below MinCopperArea x current
constexpr std::int32_t WireDoesNotFit = -16;          // the winding does not fit
constexpr std::int32_t WireResistanceTooHigh = -32;   // above MaxDcResistance
constexpr std::int32_t WireTemperatureTooHigh = -64;  // or resonant without a frequency,
                                                      // or no finite operating point

// Chooses the wire and strands for N turns on the screened core, checks window,
// copper area, resistance and temperature, and computes the finished
// component's values into CurrentDesign. Returns one of the status codes above.
std::int32_t select_wire(float N, std::uint8_t winding_type, std::uint8_t shape);

// The same for a core whose part number has `facts` (resolved for `shape`).
std::int32_t select_wire(const CoreFacts& facts, float N, std::uint8_t winding_type,
                         std::uint8_t shape);

}  // namespace kestrova
