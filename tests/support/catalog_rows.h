// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <cstring>

#include "catalog/catalog_tables.h"
#include "state/design_state.h"

namespace kestrova::testing {

// Row of a part table by its code ("106d" is T106-31), so that a test keeps its
// core when the catalog is regenerated; -1 when the table has no such code.
inline int part_index(std::uint8_t shape, const char* code) {
  const PartCode* table = shape == ECore ? ECorePartTable : ToroidPartTable;
  const int count = shape == ECore ? ECorePartCount : ToroidPartCount;
  for (int i = 0; i < count; ++i)
    if (std::strcmp(table[i].Code, code) == 0) return i;
  return -1;
}

}  // namespace kestrova::testing
