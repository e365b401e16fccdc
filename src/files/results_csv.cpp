// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/results_csv.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

#include "engine/results_list.h"
#include "files/design_file.h"
#include "state/design_state.h"
#include "state/float_text.h"

namespace kestrova {

namespace {

enum class Quantity { Plain, Length, PerLength, WeightPerLength };

struct Column {
  const char* Name;
  const char* MetricName;  // the name when metric units change the quantity's unit
  Quantity Kind;
  const char* Unit = nullptr;  // of a plain quantity, the same in every unit system
};

// clang-format off
const Column DesignColumns[] = {
    {"PartNumber", nullptr, Quantity::Plain},
    {"Price", nullptr, Quantity::Plain, "US$"},
    {"AL", nullptr, Quantity::Plain, "nH"},
    {"Strands", nullptr, Quantity::Plain},
    {"Turns", nullptr, Quantity::Plain},
    {"WireName", nullptr, Quantity::Plain},
    {"WindowFillPercent", nullptr, Quantity::Plain, "%"},
    {"DcResistance", nullptr, Quantity::Plain, "ohm"},
    {"AcResistance", nullptr, Quantity::Plain, "ohm"},
    {"AcFluxDensity", nullptr, Quantity::Plain, "gauss"},
    {"PercentPerm", nullptr, Quantity::Plain, "%"},
    {"CoreLoss", nullptr, Quantity::Plain, "W"},
    {"CopperLoss", nullptr, Quantity::Plain, "W"},
    {"TemperatureRise", nullptr, Quantity::Plain, "deg C"},
    {"WindingBuild", nullptr, Quantity::Length},
    {"WoundOD", nullptr, Quantity::Length},
    {"WoundID", nullptr, Quantity::Length},
    {"WoundHeight", nullptr, Quantity::Length},
    {"BobbinDim", nullptr, Quantity::Length},
    {"WoundSurfaceArea", nullptr, Quantity::Plain, "cm2"},
    {"CoreVolume", nullptr, Quantity::Plain, "cm3"},
    {"StandardTag", nullptr, Quantity::Plain},
    {"StrandArea", nullptr, Quantity::Plain, "cmil"},
    {"BareDiameter", nullptr, Quantity::Length},
    {"InsulatedDiameter", nullptr, Quantity::Length},
    {"MaxInsulatedDiameter", nullptr, Quantity::Length},
    {"InsulationBuild", nullptr, Quantity::Length},
    {"Gauge", nullptr, Quantity::Plain},
    {"OhmsPerFoot", "OhmsPerMetre", Quantity::PerLength},
    {"WeightPerFoot", "GramsPerMetre", Quantity::WeightPerLength},
    {"Ac", nullptr, Quantity::Plain, "cm2"},
    {"Lm", nullptr, Quantity::Plain, "cm"},
    {"OD", nullptr, Quantity::Length},
    {"ID", nullptr, Quantity::Length},
    {"HT", nullptr, Quantity::Length},
    {"A", nullptr, Quantity::Length},
    {"B", nullptr, Quantity::Length},
    {"C", nullptr, Quantity::Length},
};
// clang-format on

// The heading of a column: its name and, for a quantity, its unit.
std::string heading(const Column& column, bool metric) {
  std::string text = metric && column.MetricName ? column.MetricName : column.Name;
  const char* unit = column.Unit;
  switch (column.Kind) {
    case Quantity::Length:
      unit = metric ? "mm" : "in";
      break;
    case Quantity::PerLength:
      unit = metric ? "ohm/m" : "ohm/ft";
      break;
    case Quantity::WeightPerLength:
      unit = metric ? "g/m" : "lb/ft";
      break;
    default:
      break;
  }
  return unit ? text + " (" + unit + ")" : text;
}

std::string number(float value) { return float_text(value); }

// A value converted to the display units. The float stands for its shortest
// decimal (0.002 in, not the binary fraction just above it), so that decimal
// is converted, in double, and rounded once: 0.002 in is written 0.0508 mm.
float converted(float value, double factor) {
  const double decimal = shortest_decimal(value);
  return static_cast<float>(decimal * factor);
}

}  // namespace

std::string float_text(float value) { return shortest_float_text(value); }

namespace {

void append_csv_field(std::string& out, std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return;
  const std::string_view trimmed = text.substr(first, text.find_last_not_of(' ') - first + 1);
  const auto special = [](char ch) { return ch == ',' || ch == '"' || ch == '\n'; };
  if (std::none_of(trimmed.begin(), trimmed.end(), special)) {
    out += trimmed;
    return;
  }
  out += '"';
  for (const char ch : trimmed) {
    if (ch == '"') out += '"';
    out += ch;
  }
  out += '"';
}

}  // namespace

std::string csv_field(const std::string& text) {
  std::string field;
  append_csv_field(field, text);
  return field;
}

void append_csv_line(std::string& out, const std::vector<std::string>& cells) {
  for (std::size_t c = 0; c < cells.size(); ++c) {
    if (c) out += ',';
    append_csv_field(out, cells[c]);
  }
  out += '\n';
}

ResultsTable results_csv_table() {
  const DesignStateRecord& s = DesignState;
  const bool metric = s.MeasurementUnits == MetricUnits;
  auto shown = [&](float value, Quantity kind) {
    switch (kind) {
      case Quantity::Length:
        return number(converted(value, s.LengthFactor));
      case Quantity::PerLength:
        return number(converted(value, 1.0 / static_cast<double>(s.LongLengthFactor)));
      case Quantity::WeightPerLength:
        return number(converted(
            value, static_cast<double>(s.WeightFactor) / static_cast<double>(s.LongLengthFactor)));
      default:
        return number(value);
    }
  };

  ResultsTable table;
  for (const Column& column : DesignColumns) table.Headers.push_back(heading(column, metric));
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
    cells.reserve(std::size(DesignColumns));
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
    table.Rows.push_back(std::move(cells));
  }
  return table;
}

std::string results_csv_text() {
  const ResultsTable table = results_csv_table();
  std::string out;
  append_csv_line(out, table.Headers);
  for (const std::vector<std::string>& row : table.Rows) append_csv_line(out, row);
  return out;
}

}  // namespace kestrova
