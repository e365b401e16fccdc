// SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <nlohmann/json.hpp>

#include "files/atomic_file.h"
#include "files/design_file.h"
#include "files/design_file_fields.h"
#include "state/float_text.h"

namespace kestrova {

namespace {

using Json = nlohmann::ordered_json;
using namespace design_file;

// A field added to a results row must be added to the design file too.
static_assert(sizeof(DesignResult) ==
              sizeof(DesignResult::PartNumber) + sizeof(DesignResult::WireName) +
                  2 * sizeof(std::int32_t) + std::size(DesignResultFloatFields) * sizeof(float));
// The sum of the members must equal the size of the record, so a new member breaks the build until
// it is in the field table. This also assumes that the record has no padding.
static_assert(sizeof(ResultWire) ==
              sizeof(ResultWire::StandardTag) + std::size(ResultWireFloatFields) * sizeof(float));
static_assert(sizeof(ResultDims) == std::size(ResultDimsFloatFields) * sizeof(float));

// A float as the shortest decimal that reads back to exactly that float.
Json number(float value) { return shortest_decimal(value); }

// The outer Json::array() makes even a row without cells a list and not null.
template <std::size_t Count>
Json float_row(const float (&cells)[Count]) {
  Json row = Json::array();
  for (float cell : cells) row.push_back(number(cell));
  return row;
}

// Counterpart of the reader's read_floats. The ordered JSON type keeps insertion order, so fields
// appear in the file in the order of the table.
template <typename Record, std::size_t Count>
void put_floats(Json& object, const Record& record, const FloatField<Record> (&fields)[Count]) {
  for (const auto& field : fields) object[field.Name] = number(record.*field.Member);
}

// The reader's read_selection takes exactly these eight names. A field added on one side alone
// makes saved files fail as having a missing or an unknown field.
Json selection_json(const DesignStateRecord& s) {
  Json materials = Json::array();
  for (const auto& slot : s.SelectedMaterials) materials.push_back(slot);
  return {{"ApplicationType", s.ApplicationType},
          {"CoreShape", s.CoreShape},
          {"WindingType", s.WindingType},
          {"StackedCores", s.StackedCores},
          {"WireStrands", s.WireStrands},
          {"SelectedMaterials", materials},
          {"WireGaugeStandard", s.WireGaugeStandard},
          {"MeasurementUnits", s.MeasurementUnits}};
}

Json table_json(const float (&table)[ApplicationCount][RequirementCells]) {
  Json rows = Json::array();
  for (const auto& row : table) rows.push_back(float_row(row));
  return rows;
}

// Gathers the entries that share one index in Designs, Wires and Dims, in the three parts that
// read_row expects.
Json row_json(const ResultsListRecord& list, int index) {
  const DesignResult& r = list.Designs[index];
  Json result{{"PartNumber", r.PartNumber},
              {"Strands", r.Strands},
              {"Turns", r.Turns},
              {"WireName", r.WireName}};
  put_floats(result, r, DesignResultFloatFields);
  Json wire{{"StandardTag", list.Wires[index].StandardTag}};
  put_floats(wire, list.Wires[index], ResultWireFloatFields);
  Json dims = Json::object();
  put_floats(dims, list.Dims[index], ResultDimsFloatFields);
  return {{"DesignResult", result}, {"ResultWire", wire}, {"ResultDims", dims}};
}

Json results_json(const DesignStateRecord& s, const ResultsListRecord& list) {
  Json text = Json::array();
  for (const RequirementTextRow& row : s.RequirementText)
    text.push_back({{"Caption", row.Caption}, {"Value", row.Value}, {"Unit", row.Unit}});
  Json rows = Json::array();
  // The reader compares its row count with the same function, so the number of rows written
  // matches what it calls for, end row included.
  for (int i = 0; i < results_rows_in_use(s, list); ++i) rows.push_back(row_json(list, i));
  return {{"DesignCount", s.DesignCount},
          {"SelectedDesign", s.SelectedDesign},
          {"DataTableView", s.DataTableView},
          {"RequirementText", text},
          {"Rows", rows}};
}

// Pretty JSON in which a list of plain values, such as a table row, and a short
// record of plain values stay on one line, so that a person can read the
// tables as tables.
void write_json(const Json& value, int indent, std::string& out) {
  // Malformed UTF-8 in a text is replaced instead of making dump throw.
  auto scalar = [](const Json& v) {
    return v.dump(-1, ' ', false, Json::error_handler_t::replace);
  };
  const std::string inner(indent + 2, ' ');
  const bool flat_object =
      value.is_object() &&
      std::none_of(value.begin(), value.end(), [](const Json& v) { return v.is_structured(); });
  // The length is that of the compact form, without indent or key: {"a":1,"b":2} counts 13, though
  // it is written with spaces as 16 characters.
  if (flat_object && !value.empty() && scalar(value).size() <= 90) {
    out += "{";
    bool first = true;
    for (const auto& item : value.items()) {
      out += (first ? "" : ", ") + scalar(item.key()) + ": " + scalar(item.value());
      first = false;
    }
    out += "}";
  } else if (value.is_object() && !value.empty()) {
    out += "{\n";
    bool first = true;
    for (const auto& item : value.items()) {
      // The separator goes before each field but the first, as JSON allows no comma after the
      // last.
      out += (first ? "" : ",\n") + inner + scalar(item.key()) + ": ";
      write_json(item.value(), indent + 2, out);
      first = false;
    }
    out += "\n" + std::string(indent, ' ') + "}";
  } else if (value.is_array() && !value.empty()) {
    // Unlike a record, a list of plain values has no length limit, so a table row stays on one
    // line however many cells it has.
    const bool flat =
        std::none_of(value.begin(), value.end(), [](const Json& v) { return v.is_structured(); });
    out += flat ? "[" : "[\n";
    bool first = true;
    for (const Json& element : value) {
      out += first ? "" : (flat ? ", " : ",\n");
      if (!flat) out += inner;
      write_json(element, indent + 2, out);
      first = false;
    }
    out += flat ? "]" : "\n" + std::string(indent, ' ') + "]";
  } else {
    // Plain values end the recursion here, and so do an empty list and an empty object, written as
    // [] and {}.
    out += scalar(value);
  }
}

}  // namespace

// Counts the designs plus the end row, if there is one. With DesignCount 5 the answer is 6 when
// Designs[5] holds the terminator and 5 when it does not. A negative count gives 0.
int results_rows_in_use(const DesignStateRecord& state, const ResultsListRecord& results) {
  const int count = state.DesignCount;
  if (count < 0) return 0;
  // Must come before the lookup below: with a full list there is no slot after the last design to
  // look at.
  if (count >= ResultsListSize) return ResultsListSize;
  const bool ended = std::strcmp(results.Designs[count].PartNumber, TerminatorPartNumber) == 0;
  return ended ? count + 1 : count;
}

std::string design_file_text() { return design_file_text(DesignState, ResultsList); }

std::string design_file_text(const DesignStateRecord& s, const ResultsListRecord& results) {
  Json requirements = Json::object();
  put_floats(requirements, s, WorkingRequirementFields);
  Json parameters = Json::object();
  // These fields also carry a Cell and a Scale, which the reader uses for limits only; the value
  // itself is written unscaled.
  for (const ParameterField& field : WorkingParameterFields)
    parameters[field.Name] = number(s.*field.Member);
  Json units = Json::object();
  for (const auto& field : UnitLabelFields) units[field.Name] = s.*field.Member;
  put_floats(units, s, UnitFactorFields);

  const Json document{{"Format", DesignFileFormatName},
                      {"Version", DesignFileVersion},
                      {"Selection", selection_json(s)},
                      {"RequirementTable", table_json(s.RequirementTable)},
                      {"DesignParameterTable", table_json(s.DesignParameterTable)},
                      {"WorkingRequirements", requirements},
                      {"WorkingParameters", parameters},
                      {"UnitLabels", units},
                      {"Results", results_json(s, results)}};
  std::string text;
  // The document goes through write_json and not dump, because that is what keeps table rows on
  // single lines.
  write_json(document, 0, text);
  return text + "\n";
}

// Runs the new text through the same parser that opens files, so a state the reader would refuse
// is reported at saving time. The text is handed back even if the check fails, so callers must
// look at Ok before using it.
FileOutcome design_file_for_saving(const std::string& path, std::string& text) {
  text = design_file_text();
  // A file is written only if it will open again.
  std::string fault;
  // The parsed copy is dropped; only success or the fault matters, and DesignState is not changed.
  if (!parse_design_file(text, DesignState, fault))
    return {false, path + ": cannot be saved: " + fault};
  return {};
}

// The check comes before any writing, so a design that cannot be saved leaves an existing file at
// this path as it was.
FileOutcome save_design_file(const std::string& path, ReadOnlyFiles policy) {
  std::string text;
  FileOutcome checked = design_file_for_saving(path, text);
  if (!checked.Ok) return checked;
  return write_file_atomically(path, text, policy);
}

}  // namespace kestrova
