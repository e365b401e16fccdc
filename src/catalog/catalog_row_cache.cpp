// SPDX-License-Identifier: GPL-3.0-or-later
// The catalog is constant, yet a design run used to format every row into its
// text line and scan it back, some microseconds a row. Each row is now built
// ahead of time by the text channel's own lookup (tools/gen_row_images.cpp),
// and what that left behind (the line, its fields and the E-core) is handed out
// from the program's constant data: a lookup is bit for bit the text channel's.
#include <cstring>
#include <utility>

#include "catalog/catalog_lookup.h"
#include "catalog/catalog_row_images.h"
#include "state/design_state.h"

namespace kestrova {

namespace {

bool ImagesEnabled = true;
// The row whose line CoreDataLine was last given; its fields stand for the line
// for as long as nobody has written another text into CoreDataLine.
const CatalogRowImage* LastRow = nullptr;

const CatalogRowImage& row_image(std::int32_t index, std::uint8_t shape) {
  switch (shape) {
    case ECore:
      return ECoreRowImages[index];
    case Composite:
      return CompositeRowImages[index];
    default:
      return ToroidRowImages[index];
  }
}

}  // namespace

bool set_catalog_cache(bool enabled) {
  LastRow = nullptr;
  return std::exchange(ImagesEnabled, enabled);
}

std::int32_t catalog_lookup(std::int32_t index, std::uint8_t shape) {
  LastRow = nullptr;
  const std::int32_t count = catalog_row_count(shape);
  if (!ImagesEnabled || index < 0 || index >= count) return catalog_lookup_text(index, shape);

  const CatalogRowImage& row = row_image(index, shape);
  std::memcpy(CoreDataLine, row.Line, sizeof row.Line);
  if (row.Effect == ECoreEffect::Cleared) {
    CurrentECorePresent = false;
  } else if (row.Effect == ECoreEffect::Set) {
    CurrentECore = row.ECore;
    CurrentECorePresent = true;
  }
  LastRow = &row;
  return count - index;
}

const CoreLineFields* cached_core_fields() {
  return LastRow && LastRow->FieldCount == 11 ? &LastRow->Fields : nullptr;
}

int read_core_data_line(CoreLineFields& fields) {
  // A row that did not read back whole goes through the scan again, so that the
  // fields it leaves untouched stay untouched.
  if (LastRow && LastRow->FieldCount == 11 && std::strcmp(CoreDataLine, LastRow->Line) == 0) {
    fields = LastRow->Fields;
    return 11;
  }
  return read_core_data_line_text(fields);
}

}  // namespace kestrova
