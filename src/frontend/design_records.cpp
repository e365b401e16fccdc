// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontend/design_records.h"

#include <cstring>

#include "frontend/cli_text.h"
#include "state/design_state.h"

namespace kestrova::cli {

// Writes the results of a design run as JSON, reading the global DesignState and ResultsList and
// changing neither. design_document_json joins the requirements to one entry per result row, with
// rows_to_show setting how many rows there are. The row after the last design may be an
// end-of-catalog marker, known by its part number, and it gets a shorter entry than a design.
// Objects here are plain nlohmann::json, which sorts its keys by name, so the order in which
// members are listed does not reach the output.
bool is_terminator(const DesignResult& row) {
  return std::strcmp(row.PartNumber, TerminatorPartNumber) == 0;
}

// Rows the run left: its designs and, after them, the end-of-catalog row.
int rows_to_show() {
  // The size test must come first: a full list has no row at index count to inspect. With 12
  // designs and the terminator at index 12 the result is 13; without a terminator it is 12.
  const int count = DesignState.DesignCount;
  if (count < ResultsListSize && is_terminator(result_at(count))) return count + 1;
  return count;
}

bool requirement_line_hidden(int app, int line) {
  if ((line == 3 || line == 4) && (app == DcBiased || app == PfcBoost || app == Resonant))
    return true;
  if ((line == 5 || line == 6) && app == PowerlineFrequency) return true;
  return line == 6 && app == Resonant;
}

namespace {

nlohmann::json design_result_json(const DesignResult& r) {
  return {{"PartNumber", r.PartNumber},
          {"Price", price_json(r.Price)},
          {"AL", json_number(r.AL)},
          {"Strands", r.Strands},
          {"Turns", r.Turns},
          {"WireName", r.WireName},
          {"WindowFillPercent", json_number(r.WindowFillPercent)},
          {"DcResistance", json_number(r.DcResistance)},
          {"AcResistance", json_number(r.AcResistance)},
          {"AcFluxDensity", json_number(r.AcFluxDensity)},
          {"PercentPerm", json_number(r.PercentPerm)},
          {"CoreLoss", json_number(r.CoreLoss)},
          {"CopperLoss", json_number(r.CopperLoss)},
          {"TemperatureRise", json_number(r.TemperatureRise)},
          {"WindingBuild", json_number(r.WindingBuild)},
          {"WoundOD", json_number(r.WoundOD)},
          {"WoundID", json_number(r.WoundID)},
          {"WoundHeight", json_number(r.WoundHeight)},
          {"BobbinDim", json_number(r.BobbinDim)},
          {"WoundSurfaceArea", json_number(r.WoundSurfaceArea)},
          {"CoreVolume", json_number(r.CoreVolume)}};
}

nlohmann::json result_wire_json(const ResultWire& w) {
  return {{"StandardTag", w.StandardTag},
          {"StrandArea", json_number(w.StrandArea)},
          {"BareDiameter", json_number(w.BareDiameter)},
          {"InsulatedDiameter", json_number(w.InsulatedDiameter)},
          {"MaxInsulatedDiameter", json_number(w.MaxInsulatedDiameter)},
          {"InsulationBuild", json_number(w.InsulationBuild)},
          {"Gauge", json_number(w.Gauge)},
          {"OhmsPerFoot", json_number(w.OhmsPerFoot)},
          {"WeightPerFoot", json_number(w.WeightPerFoot)}};
}

nlohmann::json result_dims_json(const ResultDims& d, std::uint8_t shape) {
  nlohmann::json dims{{"Ac", json_number(d.Ac)}, {"Lm", json_number(d.Lm)}};
  // Every shape other than ECore, composite included, takes the OD, ID and HT branch.
  if (shape == ECore) {
    dims["A"] = json_number(d.A);
    dims["B"] = json_number(d.B);
    dims["C"] = json_number(d.C);
  } else {
    dims["OD"] = json_number(d.OD);
    dims["ID"] = json_number(d.ID);
    dims["HT"] = json_number(d.HT);
  }
  return dims;
}

}  // namespace

nlohmann::json design_record_json(const DesignResult& result, const ResultWire& wire,
                                  const ResultDims& dims, std::uint8_t shape) {
  return {{"DesignResult", design_result_json(result)},
          {"ResultWire", result_wire_json(wire)},
          {"ResultDims", result_dims_json(dims, shape)}};
}

nlohmann::json requirements_json() {
  const DesignStateRecord& s = DesignState;
  nlohmann::json text = nlohmann::json::array();
  for (int line = 0; line < 9; ++line) {
    if (requirement_line_hidden(s.ApplicationType, line)) continue;
    const RequirementTextRow& row = s.RequirementText[line];
    text.push_back({{"Caption", row.Caption}, {"Value", row.Value}, {"Unit", row.Unit}});
  }
  // The application, shape and winding codes index their name tables directly, so each must hold a
  // valid code by now.
  return {{"ApplicationType", s.ApplicationType},
          {"Application", ApplicationCaptions[s.ApplicationType]},
          {"CoreShape", CoreShapeNames[s.CoreShape]},
          {"WindingType", WindingTypeNames[s.WindingType]},
          {"StackedCores", s.StackedCores},
          {"WireStrands", s.WireStrands},
          {"InductanceAtMaxCurrent", json_number(s.InductanceAtMaxCurrent)},
          {"InductanceAtMinCurrent", json_number(s.InductanceAtMinCurrent)},
          {"MaxDcResistance", json_number(s.MaxDcResistance)},
          {"MaxCurrent", json_number(s.MaxCurrent)},
          {"MinCurrent", json_number(s.MinCurrent)},
          {"PeakCurrent", json_number(s.PeakCurrent)},
          {"LineCurrent", json_number(s.LineCurrent)},
          {"LineMinCurrent", json_number(s.LineMinCurrent)},
          {"PeakInductorVoltage", json_number(s.PeakInductorVoltage)},
          {"DcOutputVoltage", json_number(s.DcOutputVoltage)},
          {"PfcPeakInputVoltage", json_number(s.PfcPeakInputVoltage)},
          {"PfcOutputVoltage", json_number(s.PfcOutputVoltage)},
          {"ResonantPeakVoltage", json_number(s.ResonantPeakVoltage)},
          {"Frequency", json_number(s.Frequency)},
          {"LineFrequency", json_number(s.LineFrequency)},
          {"AcVoltage", json_number(s.AcVoltage)},
          {"RippleCurrent", json_number(s.RippleCurrent)},
          {"PfcVoltageRatio", json_number(s.PfcVoltageRatio)},
          {"AmbientTemperature", json_number(s.AmbientTemperature)},
          {"RequirementText", text}};
}

nlohmann::json design_document_json() {
  nlohmann::json designs = nlohmann::json::array();
  for (int i = 0; i < rows_to_show(); ++i) {
    const DesignResult& r = result_at(i);
    // Testing for the terminator first keeps Wires[i] and Dims[i] from being read for a row that
    // is no design.
    if (is_terminator(r)) {
      designs.push_back({{"DesignResult", design_result_json(r)}});
      continue;
    }
    // The results, Wires and Dims run in parallel, with i naming the same design in each. The
    // shape comes from DesignState, so the document has to be written before the state is changed
    // for another run.
    designs.push_back(
        design_record_json(r, ResultsList.Wires[i], ResultsList.Dims[i], DesignState.CoreShape));
  }
  // DesignCount leaves the terminator out: 12 designs followed by it give a DesignCount of 12 and
  // 13 entries in Designs.
  nlohmann::json document{{"Requirements", requirements_json()},
                          {"DesignCount", DesignState.DesignCount},
                          {"Designs", designs}};
  return document;
}

}  // namespace kestrova::cli
