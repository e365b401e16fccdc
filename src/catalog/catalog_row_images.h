// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

#include "catalog/catalog_row_build.h"
#include "catalog/catalog_tables.h"

namespace kestrova {

// The longest line of a catalog row and its NUL fit here.
constexpr int RowImageLineSize = 96;

// A catalog row as build_catalog_row leaves it, compiled into the program:
// the catalog is constant, so no run formats a row, and the rows a walk reads
// are the program's own pages rather than fresh memory. No row of the catalog
// shows a message on its lookup; the generator refuses one that would.
struct CatalogRowImage {
  char Line[RowImageLineSize];
  CoreLineFields Fields;
  std::int8_t FieldCount;
  ECoreEffect Effect;
  ECoreSize ECore;
};

// Written by kestrova_gen_row_images (tools/gen_row_images.cpp) into
// catalog_row_images.cpp; a test holds them to the text channel row by row.
extern const CatalogRowImage ToroidRowImages[ToroidPartCount];
extern const CatalogRowImage ECoreRowImages[ECorePartCount];
extern const CatalogRowImage CompositeRowImages[CompositeCoreCount];

}  // namespace kestrova
