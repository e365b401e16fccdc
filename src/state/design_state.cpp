// SPDX-License-Identifier: GPL-3.0-or-later
#include "state/design_state.h"

#include <cstdio>
#include <cstring>

namespace kestrova {

// Holds the program's single design state with the fixed texts, ranges and unit tables that go
// with it. Resetting clears the record, fills one parameter row per application and sets the
// working values; it runs once during static initialisation. After that, load_working_parameters
// copies a chosen application's row into the working values, and apply_unit_labels sets the labels
// and conversion factors. Both write to the shared record, so a later call replaces what an
// earlier one set.
DesignStateRecord DesignState;

// Each caption must fit in 39 characters plus the terminator.
const char ApplicationCaptions[8][40] = {
    "DC BIASED OUTPUT FILTER INDUCTOR",
    "CONTROLLED INDUCTANCE SWING INDUCTOR",
    "WIDE INDUCTANCE SWING INDUCTOR",
    "POWER FACTOR BOOST INDUCTOR",
    "POWERLINE FREQUENCY INDUCTOR",
    "RESONANT CONVERTER INDUCTOR",
    "",
    "",
};

const char* const CoreShapeNames[3] = {"TOROID", "E-CORE", "COMPOSITE"};
const char* const WindingTypeNames[2] = {"FULL WINDOW", "SINGLE LAYER"};
const char* const GaugeStandardNames[3] = {"METRIC, mm GAGE", "AMERICAN, AWG", "BRITISH, SWG"};
const char* const MeasurementUnitNames[3] = {"METRIC", "ENGLISH", "MIXED ENGLISH"};

const ParameterRange ParameterRanges[9] = {
    {0.0f, 200.0f}, {10.0f, 9999.0f}, {0.1f, 99.0f},  {10.0f, 100.0f},   {0.9f, 1.1f},
    {0.1f, 10.0f},  {0.25f, 1.0f},    {0.0f, 100.0f}, {-200.0f, 250.0f},
};

const char* const GaugeLabels[3] = {"mm ", "AWG", "SWG"};
// Rows follow the order of MeasurementUnitNames. The factors convert from inches, feet and pounds,
// so 2 inches become 50.8 mm; the two English rows differ only in the short length label.
const UnitSystem UnitSystems[3] = {
    {"mm ", "m ", "gm", 25.4f, 0.3048f, 453.6f},
    {"in.", "ft", "Lbs", 1.0f, 1.0f, 1.0f},
    {"in", "ft", "Lbs", 1.0f, 1.0f, 1.0f},
};

namespace {

void copy_text(char* target, std::size_t capacity, const char* text) {
  // snprintf cuts a text that is too long to capacity - 1 characters and still terminates it.
  std::snprintf(target, capacity, "%s", text);
}

constexpr float DefaultAmbientTemperature = 55.0f;

// Rows hold values as entered, with window fill in percent; load_working_parameters does the
// conversion. Only the temperature rise depends on the application.
void fill_parameter_row(float* row, bool pfc) {
  row[CellMaxTemperatureRise] = pfc ? 80.0f : 40.0f;
  row[CellMinCopperArea] = 150.0f;
  row[CellMaxWindowFill] = 40.0f;
  row[CellMinPercentPerm] = 40.0f;
  row[CellWireResistivityFactor] = 1.0f;
  row[CellTempRiseFactor] = 1.0f;
  row[CellTempRiseExponent] = 0.833f;
  row[CellLeadLength] = 0.25f;
  row[CellAmbientTemperature] = DefaultAmbientTemperature;
  row[CellStackedCores] = 1.0f;
  row[CellWireStrands] = 1.0f;
}

}  // namespace

void apply_unit_labels(std::uint8_t measurement_units, std::uint8_t gauge_standard) {
  // An index outside the tables falls back to row 1, English units or AWG, instead of reading past
  // the end.
  const int units = measurement_units < 3 ? measurement_units : 1;
  const int gauge = gauge_standard < 3 ? gauge_standard : 1;
  DesignStateRecord& s = DesignState;
  copy_text(s.GaugeLabel, sizeof s.GaugeLabel, GaugeLabels[gauge]);
  const UnitSystem& system = UnitSystems[units];
  copy_text(s.LengthUnitLabel, sizeof s.LengthUnitLabel, system.LengthUnitLabel);
  copy_text(s.LongLengthUnitLabel, sizeof s.LongLengthUnitLabel, system.LongLengthUnitLabel);
  copy_text(s.WeightUnitLabel, sizeof s.WeightUnitLabel, system.WeightUnitLabel);
  s.LengthFactor = system.LengthFactor;
  s.LongLengthFactor = system.LongLengthFactor;
  s.WeightFactor = system.WeightFactor;
}

void load_working_parameters(int application) {
  DesignStateRecord& s = DesignState;
  // The index is used as it comes, so `application` must be from 0 to ApplicationCount - 1. The
  // row's stacked cores and wire strands are not copied here; those fields keep their values.
  const float* row = s.DesignParameterTable[application];
  s.MaxTemperatureRise = row[CellMaxTemperatureRise];
  s.MinCopperArea = row[CellMinCopperArea];
  // Percent becomes a fraction: 40 is stored as 0.4.
  s.MaxWindowFill = row[CellMaxWindowFill] * 0.01f;
  s.MinPercentPerm = row[CellMinPercentPerm];
  s.WireResistivityFactor = row[CellWireResistivityFactor];
  s.TempRiseFactor = row[CellTempRiseFactor];
  s.TempRiseExponent = row[CellTempRiseExponent];
  // The row's lead length counts twice in the total: 0.25 gives 0.5.
  s.LeadLengthTotal = row[CellLeadLength] * 2.0f;
  s.AmbientTemperature = row[CellAmbientTemperature];
}

void reset_design_state() {
  DesignStateRecord& s = DesignState;
  // Must come first, since it wipes the whole record; fields not set below start at zero. Clearing
  // bytes this way requires the record to stay a plain struct, without members such as
  // std::string.
  std::memset(&s, 0, sizeof s);
  s.ApplicationType = DcBiased;
  s.CoreShape = Toroid;
  s.WindingType = FullWindow;
  s.StackedCores = 1;
  s.WireStrands = 1;
  for (int slot = 0; slot < SelectableMaterials; ++slot)
    copy_text(s.SelectedMaterials[slot], sizeof s.SelectedMaterials[slot],
              MaterialSlotDesignations[slot]);
  s.WireGaugeStandard = AwgGauge;
  s.MeasurementUnits = EnglishUnits;
  for (int app = 0; app < ApplicationCount; ++app)
    fill_parameter_row(s.DesignParameterTable[app], app == PfcBoost);

  s.MaxTemperatureRise = 40.0f;
  s.MinCopperArea = 150.0f;
  s.MaxWindowFill = 0.4f;
  s.MinPercentPerm = 40.0f;
  s.WireResistivityFactor = 1.0f;
  s.TempRiseFactor = 1.0f;
  s.TempRiseExponent = 0.833f;
  s.LeadLengthTotal = 2.5f;
  // The same ambient as every application's parameter row, so the analysis
  // window does not start at another temperature than the requirements.
  s.AmbientTemperature = DefaultAmbientTemperature;

  // The initial labels are those of English units with the AWG standard, except
  // the short length label, which starts as "in" (the mixed-English spelling).
  apply_unit_labels(MixedEnglishUnits, AwgGauge);
  s.FieldFresh = true;
}

namespace {
// The state exists with its initial values before anything else runs.
const bool DesignStateInitialised = (reset_design_state(), true);
}  // namespace

}  // namespace kestrova
