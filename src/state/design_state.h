// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace kestrova {

// Byte codes of the design state; the fields that hold them are plain bytes.
enum Application : std::uint8_t {
  DcBiased = 0,
  ControlledSwing = 1,
  WideSwing = 2,
  PfcBoost = 3,
  PowerlineFrequency = 4,
  Resonant = 5,
};
constexpr int ApplicationCount = 6;

// The application after `application`, the last followed by the first: a click
// on an input window's application caption steps through them.
constexpr std::uint8_t next_application(std::uint8_t application) {
  return static_cast<std::uint8_t>((application + 1) % ApplicationCount);
}

enum Shape : std::uint8_t { Toroid = 0, ECore = 1, Composite = 2 };

// The composite materials are in no material selection and not among the
// resonant materials, so only the two swing applications design on them.
constexpr bool composite_serves(std::uint8_t application) {
  return application == ControlledSwing || application == WideSwing;
}
enum Winding : std::uint8_t { FullWindow = 0, SingleLayer = 1 };
enum GaugeStandard : std::uint8_t { MetricGauge = 0, AwgGauge = 1, SwgGauge = 2 };
enum Units : std::uint8_t { MetricUnits = 0, EnglishUnits = 1, MixedEnglishUnits = 2 };

constexpr int RequirementCells = 11;
constexpr int MaterialSlots = 16;
constexpr int SelectableMaterials = 14;

// Indices of the design-parameter cells of one application row.
enum ParameterCell : int {
  CellMaxTemperatureRise = 0,
  CellMinCopperArea = 1,
  CellMaxWindowFill = 2,
  CellMinPercentPerm = 3,
  CellWireResistivityFactor = 4,
  CellTempRiseFactor = 5,
  CellTempRiseExponent = 6,
  CellLeadLength = 7,
  CellAmbientTemperature = 8,
  CellStackedCores = 9,
  CellWireStrands = 10,
};

struct RequirementTextRow {
  char Caption[32];
  char Value[16];
  char Unit[32];
};

struct ParameterRange {
  float Minimum;
  float Maximum;
};

// The one program-wide record shared by every window and both engines.
struct DesignStateRecord {
  // Selection state
  std::uint8_t ApplicationType;
  std::uint8_t CoreShape;
  std::uint8_t WindingType;
  std::int32_t StackedCores;
  std::int32_t WireStrands;
  char SelectedMaterials[MaterialSlots][4];
  std::uint8_t WireGaugeStandard;
  std::uint8_t MeasurementUnits;

  // Per-application storage
  float RequirementTable[ApplicationCount][RequirementCells];
  float DesignParameterTable[ApplicationCount][RequirementCells];

  // Working requirement values
  float InductanceAtMaxCurrent;  // mH
  float MaxDcResistance;         // ohm, 0 = no limit
  float MaxCurrent;              // A
  float InductanceAtMinCurrent;  // mH
  float MinCurrent;              // A
  float PeakCurrent;             // A
  float PeakInductorVoltage;     // V
  float DcOutputVoltage;         // V
  float Frequency;               // kHz
  float LineCurrent;             // A rms
  float LineMinCurrent;          // A rms
  float LineFrequency;           // Hz
  float PfcPeakInputVoltage;     // V
  float PfcOutputVoltage;        // V
  float ResonantPeakVoltage;     // V

  // Derived working values
  float AcVoltage;
  float PfcVoltageRatio;
  float RippleCurrent;

  // Working design parameters (the engine reads only these)
  float MaxTemperatureRise;     // deg C
  float MinCopperArea;          // circular mils per ampere
  float MaxWindowFill;          // fraction
  float MinPercentPerm;         // percent
  float WireResistivityFactor;  // stored and shown, never used in a computation
  float TempRiseFactor;         // deg C per (mW/cm2)
  float TempRiseExponent;
  float LeadLengthTotal;  // inches, both leads
  float AmbientTemperature;

  // Unit labels and factors
  char GaugeLabel[4];
  char LengthUnitLabel[4];
  char LongLengthUnitLabel[4];
  char WeightUnitLabel[4];
  float LengthFactor;      // inches to shown length
  float LongLengthFactor;  // feet to shown length
  float WeightFactor;      // pounds to shown weight

  // Results and presentation state
  std::int32_t DesignCount;
  std::int32_t SelectedDesign;
  std::uint8_t DataTableView;
  std::uint8_t GraphKind;
  char GraphMaterial[84];
  std::int32_t GraphSource;
  RequirementTextRow RequirementText[9];
  bool FieldFresh;
};

extern DesignStateRecord DesignState;

// Puts every field back to its value at program start.
void reset_design_state();

// Captions of the six applications (requirements and design-parameters windows).
extern const char ApplicationCaptions[8][40];
// Fixed texts indexed by the stored code.
extern const char* const CoreShapeNames[3];
extern const char* const WindingTypeNames[2];
extern const char* const GaugeStandardNames[3];
extern const char* const MeasurementUnitNames[3];
// The selectable materials, slot by slot (generated with the catalog material
// table in catalog/catalog_materials.cpp).
extern const char* const MaterialSlotDesignations[SelectableMaterials];

// Range of each of the nine design parameters, indexed by cell.
extern const ParameterRange ParameterRanges[9];

// The labels and factors of one system of display units, indexed by the
// measurement-units code, and the gauge label of each gauge standard.
struct UnitSystem {
  const char* LengthUnitLabel;
  const char* LongLengthUnitLabel;
  const char* WeightUnitLabel;
  float LengthFactor, LongLengthFactor, WeightFactor;
};
extern const UnitSystem UnitSystems[3];
extern const char* const GaugeLabels[3];

// Writes the unit labels and factors from the two codes.
void apply_unit_labels(std::uint8_t measurement_units, std::uint8_t gauge_standard);

// Loads the working design parameters from an application's row.
void load_working_parameters(int application);

}  // namespace kestrova
