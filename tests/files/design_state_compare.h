// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtest/gtest.h>

#include <cstring>

#include "engine/results_list.h"
#include "state/design_state.h"
#include "support/working_values.h"

namespace kestrova::testing {

// Every field a design file carries, compared one by one; texts up to their
// end, floats exactly.
inline void expect_same_design(const DesignStateRecord& a, const DesignStateRecord& b) {
  // These checks are EXPECT rather than ASSERT, so a mismatch does not stop the function: one run
  // reports all the fields that differ.
  EXPECT_EQ(a.ApplicationType, b.ApplicationType);
  EXPECT_EQ(a.CoreShape, b.CoreShape);
  EXPECT_EQ(a.WindingType, b.WindingType);
  EXPECT_EQ(a.StackedCores, b.StackedCores);
  EXPECT_EQ(a.WireStrands, b.WireStrands);
  // Each slot must hold a terminated text in both records, since the comparison reads up to the
  // terminator. Bytes after it may differ, so a long name overwritten by a shorter one still
  // matches.
  for (int slot = 0; slot < MaterialSlots; ++slot)
    EXPECT_STREQ(a.SelectedMaterials[slot], b.SelectedMaterials[slot]) << slot;
  EXPECT_EQ(a.WireGaugeStandard, b.WireGaugeStandard);
  EXPECT_EQ(a.MeasurementUnits, b.MeasurementUnits);
  for (int app = 0; app < ApplicationCount; ++app)
    for (int cell = 0; cell < RequirementCells; ++cell) {
      EXPECT_EQ(a.RequirementTable[app][cell], b.RequirementTable[app][cell]) << app << cell;
      EXPECT_EQ(a.DesignParameterTable[app][cell], b.DesignParameterTable[app][cell])
          << app << cell;
    }
  // WorkingValues holds pointers to members, so one index picks the same field out of both
  // records. A field added to that table is compared here without touching this function.
  for (std::size_t i = 0; i < std::size(WorkingValues); ++i)
    EXPECT_EQ(a.*WorkingValues[i], b.*WorkingValues[i]) << "working value " << i;
  // This list is kept by hand: a new float field in the record goes unchecked until its member
  // pointer is added.
  const float DesignStateRecord::*floats[] = {
      &DesignStateRecord::RippleCurrent,   &DesignStateRecord::MaxTemperatureRise,
      &DesignStateRecord::MinCopperArea,   &DesignStateRecord::MaxWindowFill,
      &DesignStateRecord::MinPercentPerm,  &DesignStateRecord::WireResistivityFactor,
      &DesignStateRecord::TempRiseFactor,  &DesignStateRecord::TempRiseExponent,
      &DesignStateRecord::LeadLengthTotal, &DesignStateRecord::AmbientTemperature,
      &DesignStateRecord::LengthFactor,    &DesignStateRecord::LongLengthFactor,
      &DesignStateRecord::WeightFactor};
  // The number in a failure message is the position in the list above, counted from 0: "float
  // field 10" is LengthFactor. Equality is exact, so a NaN fails even when both records hold it,
  // while 0 and -0 match.
  for (std::size_t i = 0; i < std::size(floats); ++i)
    EXPECT_EQ(a.*floats[i], b.*floats[i]) << "float field " << i;
  EXPECT_STREQ(a.GaugeLabel, b.GaugeLabel);
  EXPECT_STREQ(a.LengthUnitLabel, b.LengthUnitLabel);
  EXPECT_STREQ(a.LongLengthUnitLabel, b.LongLengthUnitLabel);
  EXPECT_STREQ(a.WeightUnitLabel, b.WeightUnitLabel);
  EXPECT_EQ(a.DesignCount, b.DesignCount);
  EXPECT_EQ(a.SelectedDesign, b.SelectedDesign);
  EXPECT_EQ(a.DataTableView, b.DataTableView);
  // The bound is a literal, not taken from the array, so it has to be changed together with the
  // size of RequirementText.
  for (int line = 0; line < 9; ++line) {
    EXPECT_STREQ(a.RequirementText[line].Caption, b.RequirementText[line].Caption) << line;
    EXPECT_STREQ(a.RequirementText[line].Value, b.RequirementText[line].Value) << line;
    EXPECT_STREQ(a.RequirementText[line].Unit, b.RequirementText[line].Unit) << line;
  }
}

// Walks all ResultsListSize rows and takes no design count, so rows beyond the last design of a
// run must match as well. Designs, Wires and Dims are parallel arrays: index i means the same row
// in each.
inline void expect_same_results(const ResultsListRecord& a, const ResultsListRecord& b) {
  for (int i = 0; i < ResultsListSize; ++i) {
    const DesignResult &x = a.Designs[i], &y = b.Designs[i];
    EXPECT_STREQ(x.PartNumber, y.PartNumber) << i;
    EXPECT_STREQ(x.WireName, y.WireName) << i;
    EXPECT_EQ(x.Strands, y.Strands) << i;
    EXPECT_EQ(x.Turns, y.Turns) << i;
    // A message such as "row 3 float 5" counts into this list from 0, so it points at
    // AcFluxDensity of the fourth row.
    const float DesignResult::*floats[] = {&DesignResult::Price,
                                           &DesignResult::AL,
                                           &DesignResult::WindowFillPercent,
                                           &DesignResult::DcResistance,
                                           &DesignResult::AcResistance,
                                           &DesignResult::AcFluxDensity,
                                           &DesignResult::PercentPerm,
                                           &DesignResult::CoreLoss,
                                           &DesignResult::CopperLoss,
                                           &DesignResult::TemperatureRise,
                                           &DesignResult::WindingBuild,
                                           &DesignResult::WoundOD,
                                           &DesignResult::WoundID,
                                           &DesignResult::WoundHeight,
                                           &DesignResult::BobbinDim,
                                           &DesignResult::WoundSurfaceArea,
                                           &DesignResult::CoreVolume};
    for (std::size_t f = 0; f < std::size(floats); ++f)
      EXPECT_EQ(x.*floats[f], y.*floats[f]) << "row " << i << " float " << f;

    const ResultWire &v = a.Wires[i], &w = b.Wires[i];
    EXPECT_STREQ(v.StandardTag, w.StandardTag) << i;
    // The values are copied in a fixed order that wire_b must repeat exactly; swapping two names
    // in one list alone would compare different fields. Wire 5 in a message is Gauge.
    const float wire_a[] = {v.StrandArea,           v.BareDiameter,    v.InsulatedDiameter,
                            v.MaxInsulatedDiameter, v.InsulationBuild, v.Gauge,
                            v.OhmsPerFoot,          v.WeightPerFoot};
    const float wire_b[] = {w.StrandArea,           w.BareDiameter,    w.InsulatedDiameter,
                            w.MaxInsulatedDiameter, w.InsulationBuild, w.Gauge,
                            w.OhmsPerFoot,          w.WeightPerFoot};
    const ResultDims &d = a.Dims[i], &e = b.Dims[i];
    // The same pairing by position holds here: dims 2 is OD on both sides.
    const float dims_a[] = {d.Ac, d.Lm, d.OD, d.ID, d.HT, d.A, d.B, d.C};
    const float dims_b[] = {e.Ac, e.Lm, e.OD, e.ID, e.HT, e.A, e.B, e.C};
    // One loop serves both pairs because the wire and dimension arrays each have eight entries.
    // Adding a field to one kind needs its own bound, or the index would run past the end of the
    // other.
    for (int f = 0; f < 8; ++f) {
      EXPECT_EQ(wire_a[f], wire_b[f]) << "row " << i << " wire " << f;
      EXPECT_EQ(dims_a[f], dims_b[f]) << "row " << i << " dims " << f;
    }
  }
}

}  // namespace kestrova::testing
