// SPDX-License-Identifier: GPL-3.0-or-later
#include "state/current_design.h"

#include <cmath>
#include <cstddef>
#include <cstring>

namespace kestrova {

CurrentDesignRecord CurrentDesign;

void reset_current_design() { std::memset(&CurrentDesign, 0, sizeof CurrentDesign); }

namespace {

// The floats between two byte offsets of a record, read without aliasing it.
bool finite_run(const void* record, std::size_t begin, std::size_t end) {
  const char* bytes = static_cast<const char*>(record);
  for (std::size_t offset = begin; offset + sizeof(float) <= end; offset += sizeof(float)) {
    float value;
    std::memcpy(&value, bytes + offset, sizeof value);
    if (!std::isfinite(value)) return false;
  }
  return true;
}

}  // namespace

bool design_values_finite(const CurrentDesignRecord& d) {
  using D = CurrentDesignRecord;
  // Every member after the part number and the wire's tag is a float.
  return finite_run(&d, offsetof(D, InitialPerm), offsetof(D, Wire)) &&
         finite_run(&d.Wire, offsetof(WireData, Gauge), sizeof(WireData)) &&
         finite_run(&d, offsetof(D, SelectedGauge), sizeof(D));
}

}  // namespace kestrova
