// SPDX-License-Identifier: GPL-3.0-or-later
#include "state/design_state.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "support/state_fixture.h"

namespace kestrova {
namespace {

using DesignStateTest = testing::StateTest;

// One row of the table of initial numbers. Read is a plain function pointer that returns the field
// as a double, so fields of integer, float and bool kind can share one table. It reads DesignState
// when called, not when the table is built.
struct NumericField {
  const char* Name;
  double (*Read)();
  double Expected;
};

// Supplies the first two members of a row, the name as text and a lambda without captures that
// converts to the function pointer. The row itself adds only the expected value.
#define FIELD(name) #name, [] { return static_cast<double>(DesignState.name); }

// clang-format off
const NumericField InitialNumbers[] = {
    {FIELD(ApplicationType), DcBiased},
    {FIELD(CoreShape), Toroid},
    {FIELD(WindingType), FullWindow},
    {FIELD(StackedCores), 1},
    {FIELD(WireStrands), 1},
    {FIELD(WireGaugeStandard), AwgGauge},
    {FIELD(MeasurementUnits), EnglishUnits},
    {FIELD(MaxTemperatureRise), 40.0f},
    {FIELD(MinCopperArea), 150.0f},
    {FIELD(MaxWindowFill), 0.4f},
    {FIELD(MinPercentPerm), 40.0f},
    {FIELD(WireResistivityFactor), 1.0f},
    {FIELD(TempRiseFactor), 1.0f},
    {FIELD(TempRiseExponent), 0.833f},
    {FIELD(LeadLengthTotal), 2.5f},
    {FIELD(AmbientTemperature), 55.0f},
    {FIELD(LengthFactor), 1.0f},
    {FIELD(LongLengthFactor), 1.0f},
    {FIELD(WeightFactor), 1.0f},
    {FIELD(DesignCount), 0},
    {FIELD(SelectedDesign), 0},
    {FIELD(DataTableView), 0},
    {FIELD(FieldFresh), 1},
    // With nothing entered every working requirement is 0, which is what makes
    // CALCULATE ask for requirements instead of running.
    {FIELD(InductanceAtMaxCurrent), 0},
    {FIELD(MaxDcResistance), 0},
    {FIELD(MaxCurrent), 0},
    {FIELD(InductanceAtMinCurrent), 0},
    {FIELD(MinCurrent), 0},
    {FIELD(PeakCurrent), 0},
    {FIELD(PeakInductorVoltage), 0},
    {FIELD(DcOutputVoltage), 0},
    {FIELD(Frequency), 0},
    {FIELD(LineCurrent), 0},
    {FIELD(LineMinCurrent), 0},
    {FIELD(LineFrequency), 0},
    {FIELD(PfcPeakInputVoltage), 0},
    {FIELD(PfcOutputVoltage), 0},
    {FIELD(ResonantPeakVoltage), 0},
    {FIELD(AcVoltage), 0},
    {FIELD(PfcVoltageRatio), 0},
    {FIELD(RippleCurrent), 0},
};
// clang-format on

#undef FIELD

TEST_F(DesignStateTest, NumbersStartAtTheirInitialValues) {
  // Exact comparison holds because both sides widen to double from the same float; 0.4f must
  // therefore be written with its suffix in the table.
  for (const NumericField& field : InitialNumbers)
    EXPECT_EQ(field.Read(), field.Expected) << field.Name;
}

// The strings are compared by content. LengthUnitLabel starts as "in" without a full stop, unlike
// the "in." that apply_unit_labels writes for EnglishUnits.
TEST_F(DesignStateTest, TextsStartAtTheirInitialValues) {
  // clang-format off
  const struct { const char* Name; const char* Actual; const char* Expected; } texts[] = {
      {"GaugeLabel",          DesignState.GaugeLabel,          "AWG"},
      {"LengthUnitLabel",     DesignState.LengthUnitLabel,     "in"},
      {"LongLengthUnitLabel", DesignState.LongLengthUnitLabel, "ft"},
      {"WeightUnitLabel",     DesignState.WeightUnitLabel,     "Lbs"},
      {"GraphMaterial",       DesignState.GraphMaterial,       ""},
  };
  // clang-format on
  for (const auto& text : texts) EXPECT_STREQ(text.Actual, text.Expected) << text.Name;
}

TEST_F(DesignStateTest, EveryListedMaterialStartsSelectedAndTheLastTwoSlotsEmpty) {
  // Fourteen names fill slots 0 to 13, and slots 14 and 15 hold empty strings.
  const char* const expected[MaterialSlots] = {"-11", "-17", "-21", "-23", "-31", "-37",
                                               "-41", "-43", "-47", "-51", "-53", "-57",
                                               "-63", "-71", "",    ""};
  for (int slot = 0; slot < MaterialSlots; ++slot)
    EXPECT_STREQ(DesignState.SelectedMaterials[slot], expected[slot]) << "slot " << slot;
}

TEST_F(DesignStateTest, ParameterRowsDifferOnlyInThePfcTemperatureRise) {
  // The cells hold values as entered, not as used: window fill is 40 percent here, while the
  // working value is the fraction 0.4.
  const float others[RequirementCells] = {40, 150, 40, 40, 1, 1, 0.833f, 0.25f, 55, 1, 1};
  for (int app = 0; app < ApplicationCount; ++app) {
    for (int cell = 0; cell < RequirementCells; ++cell) {
      // 80 is expected in one cell of the whole table, where the PfcBoost row meets the
      // temperature rise column; the same cell in the other rows is 40.
      const float expected = app == PfcBoost && cell == CellMaxTemperatureRise ? 80 : others[cell];
      EXPECT_EQ(DesignState.DesignParameterTable[app][cell], expected)
          << "application " << app << " cell " << cell;
      EXPECT_EQ(DesignState.RequirementTable[app][cell], 0)
          << "application " << app << " cell " << cell;
    }
  }
}

TEST_F(DesignStateTest, ApplicationCaptionsAreIndexedByCode) {
  // clang-format off
  const char* const expected[ApplicationCount] = {
      "DC BIASED OUTPUT FILTER INDUCTOR",   "CONTROLLED INDUCTANCE SWING INDUCTOR",
      "WIDE INDUCTANCE SWING INDUCTOR",     "POWER FACTOR BOOST INDUCTOR",
      "POWERLINE FREQUENCY INDUCTOR",       "RESONANT CONVERTER INDUCTOR"};
  // clang-format on
  for (int app = 0; app < ApplicationCount; ++app)
    EXPECT_STREQ(ApplicationCaptions[app], expected[app]) << app;
  // The other name tables are also indexed by their codes; one entry of each is checked, so a
  // shifted table shows up there.
  EXPECT_STREQ(CoreShapeNames[Composite], "COMPOSITE");
  EXPECT_STREQ(WindingTypeNames[SingleLayer], "SINGLE LAYER");
  EXPECT_STREQ(GaugeStandardNames[MetricGauge], "METRIC, mm GAGE");
  EXPECT_STREQ(MeasurementUnitNames[MixedEnglishUnits], "MIXED ENGLISH");
}

// A pair of codes and everything apply_unit_labels must set from it. The factors turn English
// values into the shown unit: 25.4 mm to the inch, 0.3048 m to the foot, 453.6 g to the pound.
// Trailing blanks in labels such as "mm " are part of the expected text.
struct UnitLabelCase {
  std::uint8_t Units;
  std::uint8_t Gauge;
  const char* GaugeLabel;
  const char* Length;
  const char* LongLength;
  const char* Weight;
  float LengthFactor;
  float LongLengthFactor;
  float WeightFactor;
};

// clang-format off
const UnitLabelCase UnitLabelCases[] = {
    {MetricUnits,       MetricGauge, "mm ", "mm ", "m ", "gm",  25.4f, 0.3048f, 453.6f},
    {EnglishUnits,      AwgGauge,    "AWG", "in.", "ft", "Lbs", 1.0f,  1.0f,    1.0f},
    {MixedEnglishUnits, SwgGauge,    "SWG", "in",  "ft", "Lbs", 1.0f,  1.0f,    1.0f},
    // The gauge label follows the gauge standard alone.
    {MetricUnits,       SwgGauge,    "SWG", "mm ", "m ", "gm",  25.4f, 0.3048f, 453.6f},
    {EnglishUnits,      MetricGauge, "mm ", "in.", "ft", "Lbs", 1.0f,  1.0f,    1.0f},
};
// clang-format on

TEST_F(DesignStateTest, UnitLabelsFollowTheUnitsAndGaugeCodes) {
  // The rows run one after another without a reset, so each call has to overwrite what the last
  // one left. The final row, for example, must bring the factors back from metric to 1.
  for (const UnitLabelCase& row : UnitLabelCases) {
    apply_unit_labels(row.Units, row.Gauge);
    // to_string promotes the 8-bit codes to int, so the message shows numbers and not characters.
    const std::string where =
        "units " + std::to_string(row.Units) + " gauge " + std::to_string(row.Gauge);
    EXPECT_STREQ(DesignState.GaugeLabel, row.GaugeLabel) << where;
    EXPECT_STREQ(DesignState.LengthUnitLabel, row.Length) << where;
    EXPECT_STREQ(DesignState.LongLengthUnitLabel, row.LongLength) << where;
    EXPECT_STREQ(DesignState.WeightUnitLabel, row.Weight) << where;
    EXPECT_EQ(DesignState.LengthFactor, row.LengthFactor) << where;
    EXPECT_EQ(DesignState.LongLengthFactor, row.LongLengthFactor) << where;
    EXPECT_EQ(DesignState.WeightFactor, row.WeightFactor) << where;
  }
}

TEST_F(DesignStateTest, WorkingParametersComeFromTheNamedRowWithFillAndLeadConverted) {
  // In cell order: temperature rise, copper area, window fill in percent, permeability percent,
  // resistivity factor, temperature rise factor and exponent, length of one lead, ambient
  // temperature. The values differ from the defaults, so a cell that is not loaded is noticed.
  const float entered[9] = {90, 220, 35, 55, 1.05f, 2.5f, 0.6f, 0.75f, 30};
  for (int cell = 0; cell < 9; ++cell)
    DesignState.DesignParameterTable[Resonant][cell] = entered[cell];
  DesignState.ApplicationType = DcBiased;  // the row is chosen by the argument

  load_working_parameters(Resonant);
  EXPECT_EQ(DesignState.MaxTemperatureRise, 90);
  EXPECT_EQ(DesignState.MinCopperArea, 220);
  // 35 percent becomes 0.35; compared with a tolerance because the conversion may round
  // differently from the literal.
  EXPECT_FLOAT_EQ(DesignState.MaxWindowFill, 0.35f);  // percent to fraction
  EXPECT_EQ(DesignState.MinPercentPerm, 55);
  EXPECT_EQ(DesignState.WireResistivityFactor, 1.05f);
  EXPECT_EQ(DesignState.TempRiseFactor, 2.5f);
  EXPECT_EQ(DesignState.TempRiseExponent, 0.6f);
  // 0.75 for one lead is doubled to 1.5, which a float holds exactly.
  EXPECT_EQ(DesignState.LeadLengthTotal, 1.5f);  // both leads
  EXPECT_EQ(DesignState.AmbientTemperature, 30);

  // This row was not edited, so its defaults come through: 40 percent gives 0.4 and a lead of 0.25
  // gives 0.5. It also shows that nothing from the Resonant row lingers.
  load_working_parameters(PfcBoost);
  EXPECT_EQ(DesignState.MaxTemperatureRise, 80);
  EXPECT_FLOAT_EQ(DesignState.MaxWindowFill, 0.4f);
  EXPECT_FLOAT_EQ(DesignState.LeadLengthTotal, 0.5f);
  EXPECT_EQ(DesignState.AmbientTemperature, 55);
}

TEST_F(DesignStateTest, ResetRestoresEveryFieldAfterChanges) {
  DesignStateRecord initial;
  // A byte copy of the whole record, so the comparison after the reset also covers fields that
  // this test never names. It needs DesignStateRecord to stay free of members that own memory.
  std::memcpy(&initial, &DesignState, sizeof initial);

  DesignStateRecord& s = DesignState;
  s.ApplicationType = Resonant;
  s.CoreShape = Composite;
  s.WindingType = SingleLayer;
  s.StackedCores = 3;
  s.WireStrands = 7;
  for (auto& slot : s.SelectedMaterials) slot[0] = '\0';
  s.WireGaugeStandard = MetricGauge;
  s.MeasurementUnits = MetricUnits;
  apply_unit_labels(MetricUnits, MetricGauge);
  s.RequirementTable[WideSwing][3] = 0.5f;
  s.DesignParameterTable[PfcBoost][CellMaxTemperatureRise] = 10;
  s.DesignParameterTable[DcBiased][CellWireStrands] = 4;
  // Called after the table edits so that the working values change too: MaxTemperatureRise becomes
  // the 10 just entered.
  load_working_parameters(PfcBoost);
  s.InductanceAtMaxCurrent = 0.1f;
  s.AcVoltage = 12;
  s.DesignCount = 40;
  s.SelectedDesign = 40;
  s.GraphKind = 9;
  std::strcpy(s.GraphMaterial, "-31");
  s.GraphSource = 1;
  std::strcpy(s.RequirementText[8].Value, "55");
  s.FieldFresh = false;

  reset_design_state();
  // Compares every byte, including those behind the end of a short text. The reset must therefore
  // clear the rest of buffers such as GraphMaterial, not just their first character.
  EXPECT_EQ(std::memcmp(&initial, &DesignState, sizeof initial), 0);
  // The byte comparison shows only that the state equals the snapshot; these three lines tie it to
  // known values as well.
  EXPECT_STREQ(DesignState.SelectedMaterials[13], "-71");
  EXPECT_STREQ(DesignState.LengthUnitLabel, "in");
  EXPECT_EQ(DesignState.DesignParameterTable[PfcBoost][CellMaxTemperatureRise], 80);
}

}  // namespace
}  // namespace kestrova
