// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "catalog/catalog_lookup.h"

namespace kestrova {

// What a lookup does to the current E-core: a toroid or composite lookup, and an
// E-core lookup that fails before its size search, leave it as it was.
enum class ECoreEffect : std::uint8_t { Unchanged, Cleared, Set };

// Everything one lookup of a catalog row leaves behind: its line, the fields
// read back from the line, its effect on the current E-core and its messages.
struct BuiltCatalogRow {
  char Line[CoreDataLineSize] = {};
  CoreLineFields Fields = {};
  int FieldCount = 0;
  ECoreEffect Effect = ECoreEffect::Unchanged;
  ECoreSize ECore = {};  // the E-core it sets; zeros for the other effects
  std::vector<std::pair<std::string, std::string>> Messages;  // text, title
};

// Runs the text lookup of one row with the caller's catalog state and message
// sink set aside, its line written and read back without printf and scanf,
// and returns what it left behind.
BuiltCatalogRow build_catalog_row(std::int32_t index, std::uint8_t shape);

}  // namespace kestrova
