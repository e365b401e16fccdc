// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/results_list.h"

#include <charconv>
#include <cstdio>
#include <cstring>

#include "catalog/catalog_lookup.h"
#include "state/current_design.h"
#include "state/design_state.h"

namespace kestrova {

// Keeps the designs of a run in a fixed list whose three arrays run in parallel: one position
// describes the same design in Designs, Wires and Dims. Storing flattens the shared current-design
// state into that position, converting units and choosing dimensions by core shape, so it must
// happen after the solvers have filled that state and before the next core overwrites it. Clearing
// touches only Designs, while the reset zeroes all three arrays.
ResultsListRecord ResultsList;

void format_wire_name(float gauge, std::uint8_t standard, char (&name)[8]) {
  if (standard == MetricGauge) {
    std::snprintf(name, sizeof name, "%4.2f", gauge);
    return;
  }
  const int number = static_cast<int>(gauge);
  switch (number) {
    case -3:
      std::snprintf(name, sizeof name, "# 0000");
      break;
    case -2:
      std::snprintf(name, sizeof name, "# 000");
      break;
    case -1:
      std::snprintf(name, sizeof name, "# 00");
      break;
    default: {
      // "#%3d" without printf: every stored design names its wire.
      char digits[16];
      const std::size_t length = static_cast<std::size_t>(
          std::to_chars(digits, digits + sizeof digits, number).ptr - digits);
      std::size_t at = 0;
      // Gauge 18 has two digits, so one pad space gives "# 18"; a longer number is cut to leave
      // room for the terminator.
      name[at++] = '#';
      for (std::size_t pad = length; pad < 3; ++pad) name[at++] = ' ';
      for (std::size_t i = 0; i < length && at < sizeof name - 1; ++i) name[at++] = digits[i];
      name[at] = '\0';
    }
  }
}

namespace {

void clear_row(DesignResult& row) {
  row.PartNumber[0] = '\0';
  row.WireName[0] = '\0';
  row.Price = row.AL = 0;
  row.Strands = row.Turns = 0;
  row.WindowFillPercent = row.DcResistance = row.AcResistance = row.AcFluxDensity = 0;
  row.PercentPerm = row.CoreLoss = row.CopperLoss = row.TemperatureRise = 0;
}

void append(std::int32_t position) {
  const DesignStateRecord& s = DesignState;
  const CurrentDesignRecord& d = CurrentDesign;
  DesignResult& row = ResultsList.Designs[position];

  char material[16];
  part_material(d.PartNumber, material, sizeof material);
  std::memcpy(row.PartNumber, d.PartNumber, sizeof row.PartNumber);
  row.PartNumber[sizeof row.PartNumber - 1] = '\0';
  // An end-of-table row carries only its part number; the other fields keep what the position held
  // before.
  if (std::strstr(d.PartNumber, "END")) return;

  format_wire_name(d.Wire.Gauge, s.WireGaugeStandard, row.WireName);
  row.Price = estimate_price(s.CoreShape, material, d.CoreVolume);
  row.AL = d.AL;
  row.Strands = s.WireStrands;
  row.Turns = static_cast<std::int32_t>(d.Turns);
  // The fill is 100 times the copper share in toroid_geometry: strand area 2, 100 turns, 1 strand
  // and window 0.5 give 40 percent. A zero window would divide by zero.
  if (d.WindowArea > 0)
    row.WindowFillPercent = 0.1f * d.Wire.StrandArea * row.Turns * row.Strands / d.WindowArea;
  row.PercentPerm = d.PercentPerm;
  // Losses arrive in milliwatts, so 2500 is stored as 2.5 W.
  row.CoreLoss = d.CoreLoss * 0.001f;
  row.CopperLoss = d.CopperLoss * 0.001f;
  row.TemperatureRise = d.TemperatureRise;
  row.DcResistance = d.DcResistance;
  row.AcResistance = d.AcResistance;
  row.AcFluxDensity = s.ApplicationType == PfcBoost ? d.AcFluxDensity * 0.5f : d.AcFluxDensity;
  row.WindingBuild = d.WindingBuild;
  row.WoundOD = d.WoundOD;
  row.WoundID = d.WoundID;
  row.WoundHeight = d.WoundHeight;
  row.WoundSurfaceArea = d.WoundSurfaceArea;
  row.CoreVolume = d.CoreVolume;

  ResultWire& wire = ResultsList.Wires[position];
  std::memcpy(wire.StandardTag, d.Wire.StandardTag, sizeof wire.StandardTag);
  wire.StrandArea = d.Wire.StrandArea;
  wire.BareDiameter = d.Wire.BareDiameter;
  wire.InsulatedDiameter = d.Wire.InsulatedDiameter;
  wire.MaxInsulatedDiameter = d.Wire.MaxInsulatedDiameter;
  wire.InsulationBuild = d.Wire.InsulationBuild;
  wire.Gauge = d.Wire.Gauge;
  wire.OhmsPerFoot = d.Wire.OhmsPerFoot;
  wire.WeightPerFoot = d.Wire.WeightPerFoot;

  ResultDims& dims = ResultsList.Dims[position];
  dims.Ac = d.Ac;
  dims.Lm = d.Lm;
  // E-core sizes come from CurrentECore and Bobbin, which must still describe this core.
  if (s.CoreShape == ECore) {
    dims.A = CurrentECore.A;
    dims.B = CurrentECore.B;
    dims.C = CurrentECore.C;
    row.BobbinDim = Bobbin.FlangeHeight;
    // Replaces the height copied above, which ecore_geometry does not set: build 0.2 and tube
    // depth 0.6 give 1.0.
    row.WoundHeight = 2 * d.WindingBuild + Bobbin.TubeOuterDepth;
  } else {
    // CoreDim1 is the inside diameter and CoreDim2 the outside, hence the crossed order.
    dims.OD = d.CoreDim2;
    dims.ID = d.CoreDim1;
    dims.HT = d.CoreDim3;
  }
}

}  // namespace

void store_design(std::int32_t mode, std::int32_t position) {
  if (mode == StoreClear) {
    for (DesignResult& row : ResultsList.Designs) clear_row(row);
  } else if (mode == StoreAppend && position >= 0 && position < ResultsListSize) {
    append(position);
  }
}

const DesignResult& result_at(std::int32_t position) {
  // Static, so the returned reference stays valid after the call.
  static const DesignResult empty{};
  if (position < 0 || position >= ResultsListSize) return empty;
  return ResultsList.Designs[position];
}

void reset_results_list() { std::memset(&ResultsList, 0, sizeof ResultsList); }

}  // namespace kestrova
