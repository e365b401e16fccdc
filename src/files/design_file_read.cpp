// SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>

#include "engine/requirement_entry.h"
#include "files/atomic_file.h"
#include "files/design_file.h"
#include "files/design_file_fields.h"
#include "state/messages.h"

namespace kestrova {

namespace {

using Json = nlohmann::json;
using namespace design_file;

// The first fault found; the reader stops there.
struct Fault : std::runtime_error {
  using std::runtime_error::runtime_error;
};

std::string shown(const Json& value) {
  std::string text = value.dump(-1, ' ', false, Json::error_handler_t::replace);
  if (text.size() > 40) text = text.substr(0, 37) + "...";
  return text;
}

// A JSON object being read: every field it must have is taken once, and a
// field no reader took is refused, so a misspelt name cannot pass unnoticed.
class Object {
 public:
  Object(const Json& value, std::string path) : value_(value), path_(std::move(path)) {
    if (!value.is_object()) throw Fault(path_ + " must be an object, not " + value.type_name());
  }
  ~Object() = default;

  const Json& at(const std::string& key) {
    const auto found = value_.find(key);
    if (found == value_.end()) throw Fault(where(key) + " is missing");
    taken_.insert(key);
    return *found;
  }
  std::string where(const std::string& key) const {
    return path_.empty() ? key : path_ + "." + key;
  }
  void finish() const {
    for (const auto& item : value_.items())
      if (!taken_.count(item.key())) throw Fault("unknown field " + where(item.key()));
  }

 private:
  const Json& value_;
  std::string path_;
  std::set<std::string> taken_;
};

constexpr float AnyFloat = FLT_MAX;

float read_float(const Json& value, const std::string& where, float minimum = -AnyFloat,
                 float maximum = AnyFloat) {
  if (!value.is_number())
    throw Fault(where + " must be a number, not " + std::string(value.type_name()) + " " +
                shown(value));
  const double number = value.get<double>();
  if (!std::isfinite(number) || std::fabs(number) > FLT_MAX)
    throw Fault(where + " is " + shown(value) + ", beyond the range of the program's numbers");
  const float result = static_cast<float>(number);
  if (result < minimum || result > maximum)
    throw Fault(where + " is " + shown(value) + ", outside its range " +
                message_text("%g to %g", minimum, maximum));
  return result;
}

std::int64_t read_integer(const Json& value, const std::string& where, std::int64_t minimum,
                          std::int64_t maximum) {
  if (!value.is_number_integer())
    throw Fault(where + " must be a whole number, not " + std::string(value.type_name()) + " " +
                shown(value));
  // Unsigned values above the signed range read as out of range, not wrapped.
  const bool huge = value.is_number_unsigned() && value.get<std::uint64_t>() > INT64_MAX;
  const std::int64_t number = huge ? INT64_MAX : value.get<std::int64_t>();
  if (number < minimum || number > maximum)
    throw Fault(where + " is " + shown(value) + ", outside its range " + std::to_string(minimum) +
                " to " + std::to_string(maximum));
  return number;
}

template <std::size_t Capacity>
void read_text(const Json& value, const std::string& where, char (&target)[Capacity]) {
  if (!value.is_string())
    throw Fault(where + " must be a text, not " + std::string(value.type_name()) + " " +
                shown(value));
  const std::string& text = value.get_ref<const std::string&>();
  if (text.size() >= Capacity || text.find('\0') != std::string::npos)
    throw Fault(where + " " + shown(value) + " is longer than its " + std::to_string(Capacity - 1) +
                " characters");
  std::memset(target, 0, Capacity);
  std::memcpy(target, text.data(), text.size());
}

template <typename Code>
void read_code(Object& object, const char* key, Code& target, int count) {
  target = static_cast<Code>(read_integer(object.at(key), object.where(key), 0, count - 1));
}

template <typename Record, std::size_t Count>
void read_floats(Object& object, Record& record, const FloatField<Record> (&fields)[Count]) {
  for (const auto& field : fields)
    record.*field.Member = read_float(object.at(field.Name), object.where(field.Name));
}

const Json& array_of(const Json& value, const std::string& where, std::size_t minimum,
                     std::size_t maximum) {
  if (!value.is_array())
    throw Fault(where + " must be a list, not " + std::string(value.type_name()) + " " +
                shown(value));
  if (value.size() < minimum || value.size() > maximum)
    throw Fault(where + " holds " + std::to_string(value.size()) + " entries, " +
                (minimum == maximum
                     ? "not " + std::to_string(minimum)
                     : "outside " + std::to_string(minimum) + " to " + std::to_string(maximum)));
  return value;
}

std::string item(const std::string& where, std::size_t index) {
  return where + "[" + std::to_string(index) + "]";
}

void read_selection(const Json& value, DesignStateRecord& s) {
  Object o(value, "Selection");
  read_code(o, "ApplicationType", s.ApplicationType, ApplicationCount);
  read_code(o, "CoreShape", s.CoreShape, 3);
  read_code(o, "WindingType", s.WindingType, 2);
  read_code(o, "WireGaugeStandard", s.WireGaugeStandard, 3);
  read_code(o, "MeasurementUnits", s.MeasurementUnits, 3);
  // A rejected requirements entry can leave a count at 0.
  s.StackedCores = static_cast<std::int32_t>(
      read_integer(o.at("StackedCores"), o.where("StackedCores"), 0, INT32_MAX));
  s.WireStrands = static_cast<std::int32_t>(
      read_integer(o.at("WireStrands"), o.where("WireStrands"), 0, INT32_MAX));

  const std::string where = o.where("SelectedMaterials");
  const Json& slots = array_of(o.at("SelectedMaterials"), where, MaterialSlots, MaterialSlots);
  for (int slot = 0; slot < MaterialSlots; ++slot) {
    read_text(slots[slot], item(where, slot), s.SelectedMaterials[slot]);
    const char* allowed = slot < SelectableMaterials ? MaterialSlotDesignations[slot] : "";
    const char* text = s.SelectedMaterials[slot];
    if (text[0] != '\0' && std::strcmp(text, allowed) != 0)
      throw Fault(item(where, slot) + " is \"" + text + "\"; the slot holds \"" + allowed +
                  "\" or nothing");
  }
  o.finish();
}

// The range of a parameter cell as the design-parameters window can store it.
// The copper area is kept in circular mils per ampere; with the metric gauge
// standard its range applies to the current density typed in its place.
ParameterRange cell_range(int cell) {
  if (cell == CellMinCopperArea) {
    const ParameterRange typed = ParameterRanges[cell];
    return {std::min(typed.Minimum, CurrentDensityConstant / typed.Maximum),
            std::max(typed.Maximum, CurrentDensityConstant / typed.Minimum)};
  }
  return ParameterRanges[cell];
}

void read_table(const Json& value, const std::string& where,
                float (&table)[ApplicationCount][RequirementCells], bool parameters) {
  array_of(value, where, ApplicationCount, ApplicationCount);
  for (int app = 0; app < ApplicationCount; ++app) {
    const std::string row_where = item(where, app);
    const Json& row = array_of(value[app], row_where, RequirementCells, RequirementCells);
    for (int cell = 0; cell < RequirementCells; ++cell) {
      float minimum = -AnyFloat, maximum = AnyFloat;
      if (!parameters && cell < 8) minimum = 0;  // typed with digits and a point only
      if (parameters && cell < CellAmbientTemperature) {
        const ParameterRange range = cell_range(cell);
        minimum = range.Minimum;
        maximum = range.Maximum;
      }
      if (parameters && cell > CellAmbientTemperature) {
        minimum = 0;
        maximum = static_cast<float>(INT32_MAX);
      }
      table[app][cell] = read_float(row[cell], item(row_where, cell), minimum, maximum);
    }
  }
}

void read_parameters(const Json& value, DesignStateRecord& s) {
  Object o(value, "WorkingParameters");
  for (const ParameterField& field : WorkingParameterFields) {
    float minimum = -AnyFloat, maximum = AnyFloat;
    if (field.Cell >= 0) {
      const ParameterRange range = cell_range(field.Cell);
      minimum = range.Minimum * field.Scale;
      maximum = range.Maximum * field.Scale;
    }
    s.*field.Member = read_float(o.at(field.Name), o.where(field.Name), minimum, maximum);
  }
  o.finish();
}

void read_units(const Json& value, DesignStateRecord& s) {
  Object o(value, "UnitLabels");
  for (const auto& field : UnitLabelFields)
    read_text(o.at(field.Name), o.where(field.Name), s.*field.Member);
  for (const auto& field : UnitFactorFields)
    s.*field.Member = read_float(o.at(field.Name), o.where(field.Name), FLT_MIN, AnyFloat);
  o.finish();
}

void read_row(const Json& value, const std::string& where, ResultsListRecord& list, int index) {
  Object o(value, where);
  {
    Object r(o.at("DesignResult"), o.where("DesignResult"));
    DesignResult& row = list.Designs[index];
    read_text(r.at("PartNumber"), r.where("PartNumber"), row.PartNumber);
    row.Strands =
        static_cast<std::int32_t>(read_integer(r.at("Strands"), r.where("Strands"), 0, INT32_MAX));
    row.Turns =
        static_cast<std::int32_t>(read_integer(r.at("Turns"), r.where("Turns"), 0, INT32_MAX));
    read_text(r.at("WireName"), r.where("WireName"), row.WireName);
    read_floats(r, row, DesignResultFloatFields);
    r.finish();
  }
  {
    Object w(o.at("ResultWire"), o.where("ResultWire"));
    read_text(w.at("StandardTag"), w.where("StandardTag"), list.Wires[index].StandardTag);
    read_floats(w, list.Wires[index], ResultWireFloatFields);
    w.finish();
  }
  {
    Object d(o.at("ResultDims"), o.where("ResultDims"));
    read_floats(d, list.Dims[index], ResultDimsFloatFields);
    d.finish();
  }
  o.finish();
}

void read_results(const Json& value, DesignStateRecord& s, ResultsListRecord& list) {
  Object o(value, "Results");
  s.DesignCount = static_cast<std::int32_t>(
      read_integer(o.at("DesignCount"), o.where("DesignCount"), 0, ResultsListSize));
  s.SelectedDesign = static_cast<std::int32_t>(
      read_integer(o.at("SelectedDesign"), o.where("SelectedDesign"), 0, ResultsListSize));
  read_code(o, "DataTableView", s.DataTableView, 2);

  const std::string text_where = o.where("RequirementText");
  const Json& text = array_of(o.at("RequirementText"), text_where, 9, 9);
  for (std::size_t line = 0; line < 9; ++line) {
    Object t(text[line], item(text_where, line));
    RequirementTextRow& row = s.RequirementText[line];
    read_text(t.at("Caption"), t.where("Caption"), row.Caption);
    read_text(t.at("Value"), t.where("Value"), row.Value);
    read_text(t.at("Unit"), t.where("Unit"), row.Unit);
    t.finish();
  }

  const std::string rows_where = o.where("Rows");
  const Json& rows = array_of(o.at("Rows"), rows_where, 0, ResultsListSize);
  for (std::size_t i = 0; i < rows.size(); ++i)
    read_row(rows[i], item(rows_where, i), list, static_cast<int>(i));
  // The rows are the run's designs, then its end row when it reached the end.
  const int in_use = results_rows_in_use(s, list);
  if (static_cast<int>(rows.size()) != in_use)
    throw Fault(rows_where + " holds " + std::to_string(rows.size()) + " rows, but DesignCount " +
                std::to_string(s.DesignCount) + " calls for " + std::to_string(in_use));
  o.finish();
}

void read_document(const Json& document, DesignFileContents& contents) {
  if (!document.is_object() || !document.contains("Format"))
    throw Fault(std::string("it is not a design file (it has no \"Format\": \"") +
                DesignFileFormatName + "\")");
  Object o(document, "");
  const Json& format = o.at("Format");
  if (format != DesignFileFormatName)
    throw Fault("it is a " + shown(format) + " file, not a design file (\"" + DesignFileFormatName +
                "\")");
  const Json& version = o.at("Version");
  if (version.is_number_integer() && version.get<std::int64_t>() > DesignFileVersion)
    throw Fault("it was written by a newer version of the program (design file version " +
                shown(version) + "; this program reads version " +
                std::to_string(DesignFileVersion) + ")");
  read_integer(version, "Version", 1, DesignFileVersion);

  DesignStateRecord& s = contents.State;
  read_selection(o.at("Selection"), s);
  read_table(o.at("RequirementTable"), "RequirementTable", s.RequirementTable, false);
  read_table(o.at("DesignParameterTable"), "DesignParameterTable", s.DesignParameterTable, true);
  {
    Object r(o.at("WorkingRequirements"), "WorkingRequirements");
    read_floats(r, s, WorkingRequirementFields);
    r.finish();
  }
  read_parameters(o.at("WorkingParameters"), s);
  read_units(o.at("UnitLabels"), s);
  read_results(o.at("Results"), s, contents.Results);
  o.finish();
}

std::string syntax_fault(const nlohmann::json::parse_error& error, const std::string& text) {
  if (text.find_first_not_of(" \t\r\n") == std::string::npos) return "it is empty";
  // A text cut short fails where it ends, whatever it was in the middle of.
  const bool at_end = error.byte >= text.find_last_not_of(" \t\r\n") + 1;
  if (at_end || std::string(error.what()).find("unexpected end of input") != std::string::npos)
    return "it is truncated: the text ends at byte " + std::to_string(text.size()) +
           " before the design is complete";
  return "it is not a design file: it is not JSON (syntax error at byte " +
         std::to_string(error.byte) + ")";
}

}  // namespace

std::optional<DesignFileContents> parse_design_file(const std::string& text,
                                                    const DesignStateRecord& base,
                                                    std::string& fault) {
  Json document;
  try {
    document = Json::parse(text);
  } catch (const Json::parse_error& error) {
    fault = syntax_fault(error, text);
    return std::nullopt;
  } catch (const Json::out_of_range& error) {
    // A number such as 1e999 overflows even a double while the text is read.
    const std::string what = error.what();
    const std::size_t quote = what.find('\'');
    fault = "it holds a number beyond any range" +
            (quote == std::string::npos ? std::string() : " (" + what.substr(quote) + ")");
    return std::nullopt;
  }
  auto contents = std::make_unique<DesignFileContents>();
  contents->State = base;
  std::memset(&contents->Results, 0, sizeof contents->Results);
  try {
    read_document(document, *contents);
  } catch (const Fault& error) {
    fault = error.what();
    return std::nullopt;
  }
  return *contents;
}

FileOutcome open_design_file(const std::string& path) {
  std::string text;
  FileOutcome read = read_whole_file(path, DesignFileMaxBytes, text);
  if (!read.Ok) return read;
  std::string fault;
  const std::optional<DesignFileContents> contents = parse_design_file(text, DesignState, fault);
  if (!contents) return {false, path + ": " + fault};
  DesignState = contents->State;
  ResultsList = contents->Results;
  return {};
}

}  // namespace kestrova
