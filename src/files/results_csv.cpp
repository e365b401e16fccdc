// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/results_csv.h"

#include <charconv>
#include <cstring>
#include <vector>

#include "engine/results_list.h"
#include "files/design_file.h"
#include "state/design_state.h"
#include "state/trim_spaces.h"

namespace kestrova {

namespace {

enum class Quantity { Plain, Length, PerLength, WeightPerLength };

struct Column {
  const char* Name;
  const char* MetricName;  // the name when metric units change the quantity's unit
  Quantity Kind;
};

// clang-format off
const Column DesignColumns[] = {
    {"PartNumber", nullptr, Quantity::Plain},        {"Price", nullptr, Quantity::Plain},
    {"AL", nullptr, Quantity::Plain},                {"Strands", nullptr, Quantity::Plain},
    {"Turns", nullptr, Quantity::Plain},             {"WireName", nullptr, Quantity::Plain},
    {"WindowFillPercent", nullptr, Quantity::Plain}, {"DcResistance", nullptr, Quantity::Plain},
    {"AcResistance", nullptr, Quantity::Plain},      {"AcFluxDensity", nullptr, Quantity::Plain},
    {"PercentPerm", nullptr, Quantity::Plain},       {"CoreLoss", nullptr, Quantity::Plain},
    {"CopperLoss", nullptr, Quantity::Plain},        {"TemperatureRise", nullptr, Quantity::Plain},
    {"WindingBuild", "WindingBuild (mm)", Quantity::Length},
    {"WoundOD", "WoundOD (mm)", Quantity::Length},
    {"WoundID", "WoundID (mm)", Quantity::Length},
    {"WoundHeight", "WoundHeight (mm)", Quantity::Length},
    {"BobbinDim", "BobbinDim (mm)", Quantity::Length},
    {"WoundSurfaceArea", nullptr, Quantity::Plain},  {"CoreVolume", nullptr, Quantity::Plain},
    {"StandardTag", nullptr, Quantity::Plain},       {"StrandArea", nullptr, Quantity::Plain},
    {"BareDiameter", "BareDiameter (mm)", Quantity::Length},
    {"InsulatedDiameter", "InsulatedDiameter (mm)", Quantity::Length},
    {"MaxInsulatedDiameter", "MaxInsulatedDiameter (mm)", Quantity::Length},
    {"InsulationBuild", "InsulationBuild (mm)", Quantity::Length},
    {"Gauge", nullptr, Quantity::Plain},
    {"OhmsPerFoot", "OhmsPerMetre", Quantity::PerLength},
    {"WeightPerFoot", "GramsPerMetre", Quantity::WeightPerLength},
    {"Ac", nullptr, Quantity::Plain},                {"Lm", nullptr, Quantity::Plain},
    {"OD", "OD (mm)", Quantity::Length},             {"ID", "ID (mm)", Quantity::Length},
    {"HT", "HT (mm)", Quantity::Length},             {"A", "A (mm)", Quantity::Length},
    {"B", "B (mm)", Quantity::Length},               {"C", "C (mm)", Quantity::Length},
};
// clang-format on

std::string number(float value) {
  char text[32];
  return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
}

}  // namespace

std::string csv_field(const std::string& text) {
  const std::string trimmed = trim_spaces(text);
  if (trimmed.find_first_of(",\"\n") == std::string::npos) return trimmed;
  std::string quoted = "\"";
  for (char ch : trimmed) {
    if (ch == '"') quoted += '"';
    quoted += ch;
  }
  return quoted + "\"";
}

std::string results_csv_text() {
  const DesignStateRecord& s = DesignState;
  const bool metric = s.MeasurementUnits == MetricUnits;
  auto shown = [&](float value, Quantity kind) {
    switch (kind) {
      case Quantity::Length:
        return number(value * s.LengthFactor);
      case Quantity::PerLength:
        return number(value / s.LongLengthFactor);
      case Quantity::WeightPerLength:
        return number(value * s.WeightFactor / s.LongLengthFactor);
      default:
        return number(value);
    }
  };

  std::string out;
  for (std::size_t c = 0; c < std::size(DesignColumns); ++c) {
    const Column& column = DesignColumns[c];
    out +=
        (c ? "," : "") + csv_field(metric && column.MetricName ? column.MetricName : column.Name);
  }
  out += "\n";
  const bool ecore = s.CoreShape == ECore;
  for (int i = 0; i < results_rows_in_use(s, ResultsList); ++i) {
    const DesignResult& r = ResultsList.Designs[i];
    const ResultWire& w = ResultsList.Wires[i];
    const ResultDims& d = ResultsList.Dims[i];
    std::vector<std::string> cells{r.PartNumber,
                                   number(r.Price),
                                   number(r.AL),
                                   std::to_string(r.Strands),
                                   std::to_string(r.Turns),
                                   r.WireName,
                                   number(r.WindowFillPercent),
                                   number(r.DcResistance),
                                   number(r.AcResistance),
                                   number(r.AcFluxDensity),
                                   number(r.PercentPerm),
                                   number(r.CoreLoss),
                                   number(r.CopperLoss),
                                   number(r.TemperatureRise)};
    for (float length : {r.WindingBuild, r.WoundOD, r.WoundID, r.WoundHeight, r.BobbinDim})
      cells.push_back(shown(length, Quantity::Length));
    cells.push_back(number(r.WoundSurfaceArea));
    cells.push_back(number(r.CoreVolume));
    // The end row carries no wire and no core.
    if (std::strcmp(r.PartNumber, TerminatorPartNumber) != 0) {
      cells.push_back(w.StandardTag);
      cells.push_back(number(w.StrandArea));
      for (float length :
           {w.BareDiameter, w.InsulatedDiameter, w.MaxInsulatedDiameter, w.InsulationBuild})
        cells.push_back(shown(length, Quantity::Length));
      cells.push_back(number(w.Gauge));
      cells.push_back(shown(w.OhmsPerFoot, Quantity::PerLength));
      cells.push_back(shown(w.WeightPerFoot, Quantity::WeightPerLength));
      cells.push_back(number(d.Ac));
      cells.push_back(number(d.Lm));
      for (float length : {d.OD, d.ID, d.HT})
        cells.push_back(ecore ? "" : shown(length, Quantity::Length));
      for (float length : {d.A, d.B, d.C})
        cells.push_back(ecore ? shown(length, Quantity::Length) : "");
    }
    cells.resize(std::size(DesignColumns));
    for (std::size_t c = 0; c < cells.size(); ++c) out += (c ? "," : "") + csv_field(cells[c]);
    out += "\n";
  }
  return out;
}

}  // namespace kestrova
