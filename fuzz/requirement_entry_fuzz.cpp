// SPDX-License-Identifier: GPL-3.0-or-later
// The requirements window's OK on eleven field texts as typed, for every
// application; the design-parameters window's OK on nine, for every gauge
// standard and unit system. The first input byte picks the window.
//
// Input: window byte, application byte (design parameters: then a units byte
// and a gauge-standard byte), then one field text per line.

#include "engine/requirement_entry.h"
#include "fuzz_support.h"

namespace kestrova {
namespace {

using fuzz::same_bytes;

void check_requirements(fuzz::InputReader& input, int application) {
  RequirementFields fields;
  for (std::string& field : fields) field = input.text();
  DesignState.ApplicationType = static_cast<std::uint8_t>(application);
  const DesignStateRecord before = DesignState;
  const ResultsListRecord results_before = ResultsList;

  // Field exit: the ripple display and the resonant frequency field.
  compute_ripple(fields);
  FUZZ_CHECK(std::isfinite(DesignState.RippleCurrent) && std::isfinite(DesignState.AcVoltage),
             fields[0]);
  RequirementFields shown = fields;
  update_resonant_frequency(shown);
  FUZZ_CHECK(!fuzz::shows_non_finite(shown[7]), shown[7]);
  DesignState = before;

  const EntryResult result = accept_requirements(fields);
  FUZZ_CHECK(fuzz::design_state_finite(), fields[0] + "|" + fields[2]);
  FUZZ_CHECK(same_bytes(ResultsList, results_before), "results list");
  if (result.Accepted) {
    FUZZ_CHECK(DesignState.StackedCores > 0 && DesignState.WireStrands > 0, fields[9]);
    // The requirement text shows each field as typed, nothing computed.
    for (int k = 0; k < 9; ++k)
      FUZZ_CHECK(fields[k].rfind(DesignState.RequirementText[k].Value, 0) == 0,
                 DesignState.RequirementText[k].Value);
    return;
  }
  FUZZ_CHECK(!result.Message.empty() && !result.Title.empty(), result.Message);
  if (result.Message.rfind("INVALID CHARACTER", 0) == 0) {
    FUZZ_CHECK(same_bytes(DesignState, before), "state changed by a refused character");
    return;
  }
  // Later rejections keep the requirement cells and working values they stored
  // on the way; what starts a run must not have moved.
  DesignStateRecord kept = DesignState;
  std::memcpy(kept.RequirementTable, before.RequirementTable, sizeof kept.RequirementTable);
  for (int cell : {CellAmbientTemperature, CellStackedCores, CellWireStrands})
    kept.DesignParameterTable[application][cell] = before.DesignParameterTable[application][cell];
  kept.InductanceAtMaxCurrent = before.InductanceAtMaxCurrent;
  kept.MaxDcResistance = before.MaxDcResistance;
  kept.MaxCurrent = before.MaxCurrent;
  kept.InductanceAtMinCurrent = before.InductanceAtMinCurrent;
  kept.MinCurrent = before.MinCurrent;
  kept.PeakCurrent = before.PeakCurrent;
  kept.PeakInductorVoltage = before.PeakInductorVoltage;
  kept.DcOutputVoltage = before.DcOutputVoltage;
  kept.Frequency = before.Frequency;
  kept.LineCurrent = before.LineCurrent;
  kept.LineMinCurrent = before.LineMinCurrent;
  kept.LineFrequency = before.LineFrequency;
  kept.PfcPeakInputVoltage = before.PfcPeakInputVoltage;
  kept.PfcOutputVoltage = before.PfcOutputVoltage;
  kept.ResonantPeakVoltage = before.ResonantPeakVoltage;
  kept.AcVoltage = before.AcVoltage;
  kept.PfcVoltageRatio = before.PfcVoltageRatio;
  kept.RippleCurrent = before.RippleCurrent;
  kept.AmbientTemperature = before.AmbientTemperature;
  kept.StackedCores = before.StackedCores;
  kept.WireStrands = before.WireStrands;
  FUZZ_CHECK(same_bytes(kept, before), "refused requirements changed " + result.Message);
}

void check_parameters(fuzz::InputReader& input, int application) {
  const std::uint8_t units = input.byte() % 3;
  const std::uint8_t gauge = input.byte() % 3;
  DesignState.ApplicationType = static_cast<std::uint8_t>(application);
  DesignState.WireGaugeStandard = gauge;
  ParameterFields fields;
  for (std::string& field : fields) field = input.text();
  const DesignStateRecord before = DesignState;

  const EntryResult result = accept_design_parameters(fields, units, gauge);
  FUZZ_CHECK(fuzz::design_state_finite(), fields[1]);
  const float* row = DesignState.DesignParameterTable[application];
  for (int cell = 0; cell < 9; ++cell) {
    if (row[cell] == before.DesignParameterTable[application][cell]) continue;
    // A cell changes only to an accepted value: in range, or for the metric
    // current density its circular mils per ampere.
    const bool metric_area = cell == CellMinCopperArea && gauge == MetricGauge;
    FUZZ_CHECK(metric_area ? row[cell] > 0
                           : row[cell] >= ParameterRanges[cell].Minimum &&
                                 row[cell] <= ParameterRanges[cell].Maximum,
               fields[cell]);
  }
  if (result.Accepted) {
    FUZZ_CHECK(DesignState.MeasurementUnits == units && DesignState.WireGaugeStandard == gauge,
               "codes");
    const ParameterFields shown = parameter_fields_from_state(application);
    for (const std::string& text : shown) FUZZ_CHECK(!fuzz::shows_non_finite(text), text);
    return;
  }
  FUZZ_CHECK(!result.Message.empty(), "empty message");
  DesignStateRecord kept = DesignState;
  std::memcpy(kept.DesignParameterTable[application], before.DesignParameterTable[application],
              sizeof kept.DesignParameterTable[application]);
  FUZZ_CHECK(same_bytes(kept, before), "refused parameters changed " + result.Message);
}

}  // namespace
}  // namespace kestrova

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kestrova;
  fuzz::reset_program_state();
  fuzz::InputReader input(data, size);
  const bool parameters = input.byte() & 1;
  const int application = input.byte() % ApplicationCount;
  if (parameters)
    check_parameters(input, application);
  else
    check_requirements(input, application);
  return 0;
}
