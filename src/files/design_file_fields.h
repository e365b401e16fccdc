// SPDX-License-Identifier: GPL-3.0-or-later
// The named fields of a design file, shared by its writer and its reader so
// that the two can never disagree about a name or a member.
#pragma once

#include "engine/results_list.h"
#include "state/design_state.h"

namespace kestrova::design_file {

// Binds text names to struct members through constexpr tables of pointers to members, so that code
// walking a table can read or write each listed field without naming it. A row holds no value and
// no object: the caller supplies the record, and `record.*row.Member` is the field in it. The
// tables are grouped by record type and by kind of value, and the parameter table also ties a
// field to its table cell. Adding a row therefore adds the field for every loop over that table,
// while a member without a row is not reached through it.
template <typename Record>
struct FloatField {
  const char* Name;
  // The type admits float members only; an int or text member in a row does not compile.
  float Record::*Member;
};

// Capacity is part of the member's type, so code given a row knows the size of the buffer and can
// check a text's length before copying it.
template <typename Record, std::size_t Capacity>
struct TextField {
  const char* Name;
  char (Record::*Member)[Capacity];
};

inline constexpr FloatField<DesignStateRecord> WorkingRequirementFields[] = {
    {"InductanceAtMaxCurrent", &DesignStateRecord::InductanceAtMaxCurrent},
    {"MaxDcResistance", &DesignStateRecord::MaxDcResistance},
    {"MaxCurrent", &DesignStateRecord::MaxCurrent},
    {"InductanceAtMinCurrent", &DesignStateRecord::InductanceAtMinCurrent},
    {"MinCurrent", &DesignStateRecord::MinCurrent},
    {"PeakCurrent", &DesignStateRecord::PeakCurrent},
    {"PeakInductorVoltage", &DesignStateRecord::PeakInductorVoltage},
    {"DcOutputVoltage", &DesignStateRecord::DcOutputVoltage},
    {"Frequency", &DesignStateRecord::Frequency},
    {"LineCurrent", &DesignStateRecord::LineCurrent},
    {"LineMinCurrent", &DesignStateRecord::LineMinCurrent},
    {"LineFrequency", &DesignStateRecord::LineFrequency},
    {"PfcPeakInputVoltage", &DesignStateRecord::PfcPeakInputVoltage},
    {"PfcOutputVoltage", &DesignStateRecord::PfcOutputVoltage},
    {"ResonantPeakVoltage", &DesignStateRecord::ResonantPeakVoltage},
    {"AcVoltage", &DesignStateRecord::AcVoltage},
    {"PfcVoltageRatio", &DesignStateRecord::PfcVoltageRatio},
    {"RippleCurrent", &DesignStateRecord::RippleCurrent},
};

// A working design parameter and the cell of the parameter table it is made
// from, with the factor between the two (fill in percent against a fraction,
// one lead against both); Cell -1 has no range of its own.
struct ParameterField {
  // The name is a string apart from the member: renaming the member leaves it as it was, while
  // changing the string changes the name the field goes by.
  const char* Name;
  float DesignStateRecord::*Member;
  // Test for -1 before using this as an index.
  int Cell;
  // Multiplies the cell to give the member: a fill cell of 40 gives 0.4, a lead cell of 3 gives 6.
  // Limits stated for the cell need the same factor before they are compared with the member.
  float Scale;
};

inline constexpr ParameterField WorkingParameterFields[] = {
    {"MaxTemperatureRise", &DesignStateRecord::MaxTemperatureRise, CellMaxTemperatureRise, 1.0f},
    {"MinCopperArea", &DesignStateRecord::MinCopperArea, CellMinCopperArea, 1.0f},
    {"MaxWindowFill", &DesignStateRecord::MaxWindowFill, CellMaxWindowFill, 0.01f},
    {"MinPercentPerm", &DesignStateRecord::MinPercentPerm, CellMinPercentPerm, 1.0f},
    {"WireResistivityFactor", &DesignStateRecord::WireResistivityFactor, CellWireResistivityFactor,
     1.0f},
    {"TempRiseFactor", &DesignStateRecord::TempRiseFactor, CellTempRiseFactor, 1.0f},
    {"TempRiseExponent", &DesignStateRecord::TempRiseExponent, CellTempRiseExponent, 1.0f},
    {"LeadLengthTotal", &DesignStateRecord::LeadLengthTotal, CellLeadLength, 2.0f},
    // The requirements window takes any ambient its field can hold.
    {"AmbientTemperature", &DesignStateRecord::AmbientTemperature, -1, 1.0f},
};

// Each label is a char[4], three characters and a terminator; a member of another size does not
// fit this table.
inline constexpr TextField<DesignStateRecord, 4> UnitLabelFields[] = {
    {"GaugeLabel", &DesignStateRecord::GaugeLabel},
    {"LengthUnitLabel", &DesignStateRecord::LengthUnitLabel},
    {"LongLengthUnitLabel", &DesignStateRecord::LongLengthUnitLabel},
    {"WeightUnitLabel", &DesignStateRecord::WeightUnitLabel},
};

// Rows do not line up with UnitLabelFields, which starts with GaugeLabel: index 0 is LengthFactor
// here. Pair the two by name, not by index.
inline constexpr FloatField<DesignStateRecord> UnitFactorFields[] = {
    {"LengthFactor", &DesignStateRecord::LengthFactor},
    {"LongLengthFactor", &DesignStateRecord::LongLengthFactor},
    {"WeightFactor", &DesignStateRecord::WeightFactor},
};

inline constexpr FloatField<DesignResult> DesignResultFloatFields[] = {
    {"Price", &DesignResult::Price},
    {"AL", &DesignResult::AL},
    {"WindowFillPercent", &DesignResult::WindowFillPercent},
    {"DcResistance", &DesignResult::DcResistance},
    {"AcResistance", &DesignResult::AcResistance},
    {"AcFluxDensity", &DesignResult::AcFluxDensity},
    {"PercentPerm", &DesignResult::PercentPerm},
    {"CoreLoss", &DesignResult::CoreLoss},
    {"CopperLoss", &DesignResult::CopperLoss},
    {"TemperatureRise", &DesignResult::TemperatureRise},
    {"WindingBuild", &DesignResult::WindingBuild},
    {"WoundOD", &DesignResult::WoundOD},
    {"WoundID", &DesignResult::WoundID},
    {"WoundHeight", &DesignResult::WoundHeight},
    {"BobbinDim", &DesignResult::BobbinDim},
    {"WoundSurfaceArea", &DesignResult::WoundSurfaceArea},
    {"CoreVolume", &DesignResult::CoreVolume},
};

// These pointers apply to a ResultWire object, not to a DesignResult.
inline constexpr FloatField<ResultWire> ResultWireFloatFields[] = {
    {"StrandArea", &ResultWire::StrandArea},
    {"BareDiameter", &ResultWire::BareDiameter},
    {"InsulatedDiameter", &ResultWire::InsulatedDiameter},
    {"MaxInsulatedDiameter", &ResultWire::MaxInsulatedDiameter},
    {"InsulationBuild", &ResultWire::InsulationBuild},
    {"Gauge", &ResultWire::Gauge},
    {"OhmsPerFoot", &ResultWire::OhmsPerFoot},
    {"WeightPerFoot", &ResultWire::WeightPerFoot},
};

inline constexpr FloatField<ResultDims> ResultDimsFloatFields[] = {
    {"Ac", &ResultDims::Ac}, {"Lm", &ResultDims::Lm}, {"OD", &ResultDims::OD},
    {"ID", &ResultDims::ID}, {"HT", &ResultDims::HT}, {"A", &ResultDims::A},
    {"B", &ResultDims::B},   {"C", &ResultDims::C},
};

}  // namespace kestrova::design_file
