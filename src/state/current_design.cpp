// SPDX-License-Identifier: GPL-3.0-or-later
#include "state/current_design.h"

#include <cstddef>
#include <cstring>

#include "state/finite_floats.h"

namespace kestrova {

CurrentDesignRecord CurrentDesign;

void reset_current_design() { std::memset(&CurrentDesign, 0, sizeof CurrentDesign); }

bool design_values_finite(const CurrentDesignRecord& d) {
  using D = CurrentDesignRecord;
  // Every member after the part number and the wire's tag is a float.
  return finite_floats(&d, offsetof(D, InitialPerm), offsetof(D, Wire)) &&
         finite_floats(&d.Wire, offsetof(WireData, Gauge), sizeof(WireData)) &&
         finite_floats(&d, offsetof(D, SelectedGauge), sizeof(D));
}

}  // namespace kestrova
