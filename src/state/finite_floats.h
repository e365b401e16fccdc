// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cmath>
#include <cstddef>
#include <cstring>

namespace kestrova {

// True when every float between two byte offsets of a record is finite; the
// floats are read by copy, without aliasing the record.
inline bool finite_floats(const void* record, std::size_t begin, std::size_t end) {
  const char* bytes = static_cast<const char*>(record);
  for (std::size_t offset = begin; offset + sizeof(float) <= end; offset += sizeof(float)) {
    float value;
    std::memcpy(&value, bytes + offset, sizeof value);
    if (!std::isfinite(value)) return false;
  }
  return true;
}

}  // namespace kestrova
