// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalog/catalog_listing.h"

#include <cstdlib>
#include <cstring>

#include "state/design_state.h"

namespace kestrova {

// Turns the catalog's shared lookup state into listing rows. Each lookup is read at once, before
// the next one overwrites the line and the current E-core, and indices without a line are skipped.
bool read_catalog_row(int index, std::uint8_t shape, CatalogListingRow& row) {
  CoreLineFields fields;
  if (read_core_data_line(fields) < 11) return false;
  row.Index = index;
  row.PartNumber = fields.PartNumber;
  char material[16];
  part_material(fields.PartNumber, material, sizeof material);
  row.Material = material;
  char* cursor = std::strstr(CoreDataLine, fields.PartNumber) + std::strlen(fields.PartNumber);
  // Each strtod call moves the cursor past one number, so the ten values must stay in the line's
  // order.
  for (double& value : row.Values) value = std::strtod(cursor, &cursor);
  float volume = fields.Ac * fields.Lm;
  row.IsECore = shape == ECore;
  if (row.IsECore && CurrentECorePresent) {
    row.Core = CurrentECore;
    volume = CurrentECore.Ve;
    // Must run before Bobbin is copied. On failure Bobbin may still hold an earlier core's sizes,
    // so BobbinData counts only when HasBobbin is true.
    row.HasBobbin = calc_bobbin() == 1;
    row.BobbinData = Bobbin;
  }
  row.Price = estimate_price(shape, material, volume);
  return true;
}

std::vector<CatalogListingRow> catalog_listing(std::uint8_t shape) {
  std::vector<CatalogListingRow> rows;
  const std::int32_t count = catalog_row_count(shape);
  for (std::int32_t index = 0; index < count; ++index) {
    catalog_lookup(index, shape);
    CatalogListingRow row;
    if (read_catalog_row(index, shape, row)) rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace kestrova
