// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <vector>

#include "state/current_design.h"

namespace kestrova {

// Every wire of a gauge standard, largest first, each selected by its gauge
// through wire_lookup, so the table can never disagree with a design: the 40
// metric diameters, AWG 0000 to 50, SWG 1 to 50. The wire of CurrentDesign is
// left as it was.
std::vector<WireData> wire_table(std::uint8_t standard);

}  // namespace kestrova
