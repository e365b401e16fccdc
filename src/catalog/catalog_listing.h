// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "catalog/catalog_lookup.h"

namespace kestrova {

// One catalog row as the catalog line hands it to the engine, with its price
// and, for E-cores, the core record and its bobbin. The line's numbers are kept
// as the line prints them, so every listing shows the line's own precision.
struct CatalogListingRow {
  int Index = 0;
  std::string PartNumber;
  std::string Material;    // designation digits of the part number, e.g. "-17"
  double Values[10] = {};  // InitialPerm, AL, Ac, Lm, WindowArea, MeanTurnLength,
                           // CoreDim1, CoreDim2, CoreDim3, EnergyCapacity
  float Price = -1;
  bool IsECore = false;
  ECoreSize Core{};
  BobbinRecord BobbinData{};
  bool HasBobbin = false;
};

// Indices into CatalogListingRow::Values.
enum CatalogValue : int {
  ValueInitialPerm = 0,
  ValueAL = 1,
  ValueAc = 2,
  ValueLm = 3,
  ValueWindowArea = 4,
  ValueMeanTurnLength = 5,
  ValueCoreDim1 = 6,
  ValueCoreDim2 = 7,
  ValueCoreDim3 = 8,
  ValueEnergyCapacity = 9,
};

// Reads the row that the last catalog lookup of `shape` built; false when the
// lookup yielded no line.
bool read_catalog_row(int index, std::uint8_t shape, CatalogListingRow& row);

// Every row of the shape's table that yields a core, in catalog order.
std::vector<CatalogListingRow> catalog_listing(std::uint8_t shape);

}  // namespace kestrova
