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

// Turns the results of the last run into text cells, one row per design, and hands them out either
// as a table or joined into CSV text. The headings come from one list of columns, while the cells
// are filled by hand in the same order, so the two must change together. Both outputs read the
// shared design state and results list when called, so the run and the choice of units have to be
// in place first. Lengths and per-length values are converted to display units on the way; the
// other numbers are written as stored.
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
  // The name changes only where the column has a metric one: OhmsPerFoot becomes OhmsPerMetre,
  // while WoundOD keeps its name and changes just its unit.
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
  // A plain column without a unit, such as Turns, arrives here with null and gets its bare name.
  return unit ? text + " (" + unit + ")" : text;
}

std::string number(float value) { return float_text(value); }

// A value converted to the display units. The float stands for its shortest
// decimal (0.002 in, not the binary fraction just above it), so that decimal
// is converted, in double, and rounded once: 0.002 in is written 0.0508 mm.
// The units the engine keeps need no conversion (and one float, near 7e-26,
// would not come back from its decimal through double).
float converted(float value, double factor) {
  if (factor == 1.0) return value;
  const double decimal = shortest_decimal(value);
  return static_cast<float>(decimal * factor);
}

}  // namespace

std::string float_text(float value) { return shortest_float_text(value); }

namespace {

void append_csv_field(std::string& out, std::string_view text) {
  // Empty or all-blank text adds nothing. The comma from append_csv_line still holds its place, so
  // the cells after it do not shift.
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
    // A quote inside a quoted field is doubled, or a reader would take it for the end of the
    // field: 5" core is written "5"" core".
    if (ch == '"') out += '"';
    out += ch;
  }
  out += '"';
}

}  // namespace

void append_csv_line(std::string& out, const std::vector<std::string>& cells) {
  for (std::size_t c = 0; c < cells.size(); ++c) {
    // The comma goes before each cell but the first, so empty cells at the end of a row still
    // leave their commas and each row keeps its column count.
    if (c) out += ',';
    append_csv_field(out, cells[c]);
  }
  out += '\n';
}

namespace {

std::vector<std::string> design_headers() {
  // The headings choose their units by MeasurementUnits, the cells by the factors in the same
  // state. A change of units must set both, or a heading names a unit its numbers are not in.
  const bool metric = DesignState.MeasurementUnits == MetricUnits;
  std::vector<std::string> headers;
  headers.reserve(std::size(DesignColumns));
  for (const Column& column : DesignColumns) headers.push_back(heading(column, metric));
  return headers;
}

// The cells of design `i` of the results list, in the columns' order.
void design_cells(int i, std::vector<std::string>& cells) {
  const DesignStateRecord& s = DesignState;
  auto shown = [&](float value, Quantity kind) {
    switch (kind) {
      case Quantity::Length:
        return number(converted(value, s.LengthFactor));
      case Quantity::PerLength:
        // A value per foot is divided by the factor that converts the foot: at 0.3048 m to the
        // foot, 0.01 ohm/ft becomes about 0.0328 ohm/m. A factor of 1 gives exactly 1.0 here,
        // which converted passes through untouched.
        return number(converted(value, 1.0 / static_cast<double>(s.LongLengthFactor)));
      case Quantity::WeightPerLength:
        // Weight is multiplied and length divided, in double so that the quotient is not rounded
        // to a float before it is used.
        return number(converted(
            value, static_cast<double>(s.WeightFactor) / static_cast<double>(s.LongLengthFactor)));
      default:
        return number(value);
    }
  };
  // Every shape other than ECore, the composite included, is listed by OD, ID and HT.
  const bool ecore = s.CoreShape == ECore;
  // The design, its wire and its dimensions sit in three lists under one index; reordering one
  // list alone would mix the rows.
  const DesignResult& r = ResultsList.Designs[i];
  const ResultWire& w = ResultsList.Wires[i];
  const ResultDims& d = ResultsList.Dims[i];
  // Clearing keeps the memory, so a caller that passes the same vector for row after row does not
  // allocate it anew.
  cells.clear();
  cells.reserve(std::size(DesignColumns));
  // From here on the cells are pushed in the order of DesignColumns. Nothing checks this, so a
  // column added there needs its cell at the same position here.
  cells.emplace_back(r.PartNumber);
  for (float value : {r.Price, r.AL}) cells.push_back(number(value));
  cells.push_back(std::to_string(r.Strands));
  cells.push_back(std::to_string(r.Turns));
  cells.emplace_back(r.WireName);
  for (float value : {r.WindowFillPercent, r.DcResistance, r.AcResistance, r.AcFluxDensity,
                      r.PercentPerm, r.CoreLoss, r.CopperLoss, r.TemperatureRise})
    cells.push_back(number(value));
  for (float length : {r.WindingBuild, r.WoundOD, r.WoundID, r.WoundHeight, r.BobbinDim})
    cells.push_back(shown(length, Quantity::Length));
  cells.push_back(number(r.WoundSurfaceArea));
  cells.push_back(number(r.CoreVolume));
  // The end row carries no wire and no core.
  if (std::strcmp(r.PartNumber, TerminatorPartNumber) != 0) {
    cells.emplace_back(w.StandardTag);
    cells.push_back(number(w.StrandArea));
    for (float length :
         {w.BareDiameter, w.InsulatedDiameter, w.MaxInsulatedDiameter, w.InsulationBuild})
      cells.push_back(shown(length, Quantity::Length));
    cells.push_back(number(w.Gauge));
    cells.push_back(shown(w.OhmsPerFoot, Quantity::PerLength));
    cells.push_back(shown(w.WeightPerFoot, Quantity::WeightPerLength));
    cells.push_back(number(d.Ac));
    cells.push_back(number(d.Lm));
    // The dimensions that do not belong to the core's shape are pushed as empty cells, not
    // skipped, so that A, B and C stay under their own headings.
    for (float length : {d.OD, d.ID, d.HT})
      cells.push_back(ecore ? "" : shown(length, Quantity::Length));
    for (float length : {d.A, d.B, d.C})
      cells.push_back(ecore ? shown(length, Quantity::Length) : "");
  }
  // The end row has 21 cells at this point and is filled up with 17 empty ones to the 38 columns.
  // A design's row is already full and stays as it is.
  cells.resize(std::size(DesignColumns));
}

}  // namespace

ResultsTable results_csv_table() {
  ResultsTable table;
  table.Headers = design_headers();
  for (int i = 0; i < results_rows_in_use(DesignState, ResultsList); ++i) {
    // Each row needs a vector of its own, since its contents are moved into the table below.
    std::vector<std::string> cells;
    design_cells(i, cells);
    table.Rows.push_back(std::move(cells));
  }
  return table;
}

// Line by line, one row's cells at a time: a table of 40 designs is some 1,500
// cells.
std::string results_csv_text() {
  std::string out;
  append_csv_line(out, design_headers());
  // One vector serves all the rows, because each is written out before design_cells clears it for
  // the next.
  std::vector<std::string> cells;
  for (int i = 0; i < results_rows_in_use(DesignState, ResultsList); ++i) {
    design_cells(i, cells);
    append_csv_line(out, cells);
  }
  return out;
}

}  // namespace kestrova
