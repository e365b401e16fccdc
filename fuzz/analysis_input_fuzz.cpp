// SPDX-License-Identifier: GPL-3.0-or-later
// The analysis window's OK on ten field texts as typed (part number, stack,
// gauge, turns, operating conditions, strands), for every application and gauge
// standard; an accepted entry is analysed and its report rows checked.
//
// Input: application byte, gauge-standard byte, then one field text per line.

#include "analysis/analysis_engine.h"
#include "analysis/analysis_input.h"
#include "analysis/report_values.h"
#include "fuzz_support.h"
#include "state/utf8_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kestrova;
  fuzz::reset_program_state();
  fuzz::InputReader input(data, size);
  const int application = input.byte() % ApplicationCount;
  DesignState.ApplicationType = static_cast<std::uint8_t>(application);
  DesignState.WireGaugeStandard = input.byte() % 3;
  apply_unit_labels(DesignState.MeasurementUnits, DesignState.WireGaugeStandard);
  AnalysisFields fields;
  for (std::string& field : fields) field = input.text(24);

  const DesignStateRecord before = DesignState;
  const CurrentDesignRecord design_before = CurrentDesign;
  const EntryResult result = accept_analysis_fields(fields);
  FUZZ_CHECK(fuzz::design_state_finite(), fields[4]);
  FUZZ_CHECK(design_values_finite(CurrentDesign), fields[2]);
  // The fields keep at most their length in characters (of UTF-8 text).
  for (const std::string& field : fields)
    FUZZ_CHECK(utf8_prefix(field, AnalysisFieldReadLength) == field, field);

  if (!result.Accepted) {
    FUZZ_CHECK(!result.Message.empty() && !result.Title.empty(), result.Message);
    // The counts and the part number stay stored (and the material of the
    // part number for the graphs); the operating conditions do not move.
    DesignStateRecord kept = DesignState;
    kept.WireStrands = before.WireStrands;
    kept.StackedCores = before.StackedCores;
    std::memcpy(kept.GraphMaterial, before.GraphMaterial, sizeof kept.GraphMaterial);
    FUZZ_CHECK(fuzz::same_bytes(kept, before), "refused analysis changed " + result.Message);
    CurrentDesignRecord design_kept = CurrentDesign;
    std::memcpy(design_kept.PartNumber, design_before.PartNumber, sizeof design_kept.PartNumber);
    design_kept.Turns = design_before.Turns;
    design_kept.SelectedGauge = design_before.SelectedGauge;
    design_kept.Wire = design_before.Wire;
    FUZZ_CHECK(fuzz::same_bytes(design_kept, design_before),
               "refused analysis changed the design " + result.Message);
    return 0;
  }

  const int analysed = analyze_design(DesignState.ApplicationType);
  FUZZ_CHECK(design_values_finite(CurrentDesign), fields[0] + "|" + fields[3]);
  if (analysed > 0) {
    for (const ReportRow& row : AnalysisReportRows) {
      FUZZ_CHECK(std::isfinite(row.Value), std::string(row.Label) + " of " + fields[0]);
      const ReportText text = report_row_text(row);
      FUZZ_CHECK(!fuzz::shows_non_finite(text.ValueText), text.ValueText);
    }
  }
  return 0;
}
