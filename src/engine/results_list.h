// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace kestrova {

constexpr int ResultsListSize = 40;
constexpr std::int32_t StoreClear = 100;
constexpr std::int32_t StoreAppend = 4;
// Part number of the row that ends a run which reached the end of the table.
constexpr const char* TerminatorPartNumber = "END OF CATALG";

struct DesignResult {
  char PartNumber[20];  // with the stack suffix
  float Price;          // US$, -1 without a price row
  float AL;             // nH, of the stacked core
  std::int32_t Strands;
  std::int32_t Turns;
  char WireName[8];
  float WindowFillPercent;
  float DcResistance;   // ohm
  float AcResistance;   // ohm
  float AcFluxDensity;  // gauss; PFC: the line-cycle average, half the peak swing
  float PercentPerm;
  float CoreLoss;    // W
  float CopperLoss;  // W
  float TemperatureRise;
  float WindingBuild;  // inches
  float WoundOD;       // inches, toroids and composites
  float WoundID;       // inches, toroids and composites
  float WoundHeight;   // inches; E-cores: 2 x build + tube outer depth
  float BobbinDim;     // E-cores: flange height
  float WoundSurfaceArea;
  float CoreVolume;
};

struct ResultWire {
  char StandardTag[8];
  float StrandArea, BareDiameter, InsulatedDiameter, MaxInsulatedDiameter, InsulationBuild;
  float Gauge, OhmsPerFoot, WeightPerFoot;
};

// Toroids and composites fill OD, ID, HT; E-cores A, B, C.
struct ResultDims {
  float Ac, Lm, OD, ID, HT, A, B, C;
};

struct ResultsListRecord {
  DesignResult Designs[ResultsListSize];
  ResultWire Wires[ResultsListSize];
  ResultDims Dims[ResultsListSize];
};

extern ResultsListRecord ResultsList;

// Mode StoreClear empties every row; mode StoreAppend copies CurrentDesign into
// `position`; any other mode does nothing.
void store_design(std::int32_t mode, std::int32_t position);

// "# 18", "# 0000", or the metric "0.50", of a gauge in a standard.
void format_wire_name(float gauge, std::uint8_t standard, char (&name)[8]);

// The row at a position as the tables read it: positions outside the list
// read as an empty row.
const DesignResult& result_at(std::int32_t position);

void reset_results_list();

}  // namespace kestrova
