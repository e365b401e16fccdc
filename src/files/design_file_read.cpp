// SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>
#include <utility>
#include <vector>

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

// A text as a message names it: escaped as in JSON, without the quotes.
std::string escaped(const std::string& text) {
  // The replace handler swaps malformed UTF-8 for a substitute character; the strict default would
  // throw in the middle of building an error message.
  std::string quoted = Json(text).dump(-1, ' ', false, Json::error_handler_t::replace);
  // A dumped string has a quote at both ends, so there are at least two characters to cut, even
  // for an empty text.
  quoted = quoted.substr(1, quoted.size() - 2);
  // Cutting at 37 and adding three dots keeps a long text to 40 bytes in the message.
  if (quoted.size() > 40) quoted = quoted.substr(0, 37) + "...";
  return quoted;
}

// A value as a message quotes it: a plain value as JSON (escaped, so that no
// control character reaches a terminal), a list or object only by its size.
std::string shown(const Json& value) {
  // Giving a list or object by its size keeps the message to one short line, however much the
  // value holds.
  if (value.is_array())
    return "[" + std::to_string(value.size()) + (value.size() == 1 ? " entry]" : " entries]");
  if (value.is_object())
    return "{" + std::to_string(value.size()) + (value.size() == 1 ? " field}" : " fields}");
  std::string text = value.dump(-1, ' ', false, Json::error_handler_t::replace);
  if (text.size() > 40) text = text.substr(0, 37) + "...";
  return text;
}

// A design file nests five levels deep; anything far deeper is no design file,
// and is refused while it is parsed, before anything walks it.
constexpr std::size_t DeepestNesting = 16;

// Watches the parse: nesting depth, and every field name once per object, with
// the path of the value being read for the message.
class ParseWatch {
 public:
  // Called by the parser at each event. Returning true keeps the value in the document. A fault
  // leaves as an exception through Json::parse, which parse_design_file catches. The depth
  // argument is ignored because frames_ holds one entry per open list or object.
  bool operator()(int, Json::parse_event_t event, Json& parsed) {
    switch (event) {
      case Json::parse_event_t::object_start:
      case Json::parse_event_t::array_start:
        // Tested before the push, so sixteen open levels are accepted and the start of a
        // seventeenth throws; path() then still describes the place that holds the refused value.
        if (frames_.size() >= DeepestNesting)
          throw Fault("it nests lists and objects more than " + std::to_string(DeepestNesting) +
                      " deep (at " + path() + "); a design file nests five");
        frames_.push_back({event == Json::parse_event_t::object_start, {}, {}, 0});
        break;
      case Json::parse_event_t::key: {
        Frame& frame = frames_.back();
        frame.Key = parsed.get<std::string>();
        // The library would silently keep one of two equal names, so the duplicate has to be
        // caught during the parse. Key is set before this test so that path() names the repeated
        // field.
        if (!frame.Keys.insert(frame.Key).second)
          throw Fault("the field " + path() + " appears twice; each field may be given once");
        break;
      }
      case Json::parse_event_t::object_end:
      case Json::parse_event_t::array_end:
        // The frame goes first, because the closed list or object is itself an entry of whatever
        // encloses it, and next_entry must advance that outer frame.
        frames_.pop_back();
        next_entry();
        break;
      case Json::parse_event_t::value:
        next_entry();
        break;
    }
    return true;
  }

 private:
  // One open list or object. Lists use Index, the position of the entry being read; objects use
  // Key, the latest name read, and Keys, the names met so far.
  struct Frame {
    bool IsObject;
    std::set<std::string> Keys;
    std::string Key;
    std::size_t Index;
  };

  // Only lists count entries, as a value inside an object is located by its key. At the top level
  // no frame is left and nothing is counted.
  void next_entry() {
    if (!frames_.empty() && !frames_.back().IsObject) ++frames_.back().Index;
  }
  // Joins the open frames from the outside in. With Results and Rows as keys, list index 2 and
  // then the key DesignResult, the text is "Results.Rows[2].DesignResult". An object whose first
  // key has not been read adds nothing.
  std::string path() const {
    std::string text;
    for (const Frame& frame : frames_) {
      if (!frame.IsObject) {
        text += "[" + std::to_string(frame.Index) + "]";
      } else if (!frame.Key.empty()) {
        if (!text.empty()) text += ".";
        text += escaped(frame.Key);
      }
    }
    return text.empty() ? "the top level" : text;
  }

  std::vector<Frame> frames_;
};

// A JSON object being read: every field it must have is taken once, and a
// field no reader took is refused, so a misspelt name cannot pass unnoticed.
class Object {
 public:
  // Keeps a reference to the value, so the parsed document must outlive this reader. The check
  // uses path_ because the argument has already been moved from.
  Object(const Json& value, std::string path) : value_(value), path_(std::move(path)) {
    if (!value.is_object()) throw Fault(path_ + " must be an object, not " + value.type_name());
  }
  ~Object() = default;

  // Marks the field as taken and returns a reference into the document. There is no default for a
  // missing field: it is a fault, so a caller never has to test the result.
  const Json& at(const std::string& key) {
    const auto found = value_.find(key);
    if (found == value_.end()) throw Fault(where(key) + " is missing");
    taken_.insert(key);
    return *found;
  }
  // The top-level object has an empty path, so its fields are named without a leading dot.
  std::string where(const std::string& key) const {
    return path_.empty() ? key : path_ + "." + key;
  }
  // Call it after the last at(), since a field not yet taken counts as unknown. It is a separate
  // call because a throw from a destructor would end the program. Together with at() it makes the
  // set of fields exact: none missing, none extra.
  void finish() const {
    for (const auto& item : value_.items())
      if (!taken_.count(item.key())) throw Fault("unknown field " + where(escaped(item.key())));
  }

 private:
  const Json& value_;
  std::string path_;
  std::set<std::string> taken_;
};

// Used as the bound of a float that has no range of its own; the range test in read_float then
// accepts each finite float.
constexpr float AnyFloat = FLT_MAX;

// Type, float range and the caller's range are tested in that order, so the message names the
// first thing that is wrong. Both limits are inclusive.
float read_float(const Json& value, const std::string& where, float minimum = -AnyFloat,
                 float maximum = AnyFloat) {
  if (!value.is_number())
    throw Fault(where + " must be a number, not " + std::string(value.type_name()) + " " +
                shown(value));
  const double number = value.get<double>();
  // Tested as a double, before the cast, because converting a double outside the float range is
  // undefined. A value such as 1e39 is a valid double and stops here.
  if (!std::isfinite(number) || std::fabs(number) > FLT_MAX)
    throw Fault(where + " is " + shown(value) + ", beyond the range of the program's numbers");
  const float result = static_cast<float>(number);
  // The narrowed value is compared, so value and limit are rounded alike. With a minimum of 0.1f,
  // the text 0.1 passes; as a double it would lie just below that limit and be refused.
  if (result < minimum || result > maximum)
    throw Fault(where + " is " + shown(value) + ", outside its range " +
                message_text("%g to %g", minimum, maximum));
  return result;
}

// Both limits are inclusive, and callers rely on them before narrowing the result to 32 bits or to
// a code.
std::int64_t read_integer(const Json& value, const std::string& where, std::int64_t minimum,
                          std::int64_t maximum) {
  // The library types a number by how it is written, so 3 passes here while 3.0 is a
  // floating-point value and is refused.
  if (!value.is_number_integer())
    throw Fault(where + " must be a whole number, not " + std::string(value.type_name()) + " " +
                shown(value));
  // Unsigned values above the signed range read as out of range, not wrapped.
  const bool huge = value.is_number_unsigned() && value.get<std::uint64_t>() > INT64_MAX;
  // 18446744073709551615 would turn into -1 if read as signed. It becomes INT64_MAX instead, which
  // is above the maximum that callers pass, and the message still shows the number as written.
  const std::int64_t number = huge ? INT64_MAX : value.get<std::int64_t>();
  if (number < minimum || number > maximum)
    throw Fault(where + " is " + shown(value) + ", outside its range " + std::to_string(minimum) +
                " to " + std::to_string(maximum));
  return number;
}

// Capacity is deduced from the target array and includes the closing zero byte, so a char[16]
// takes at most 15 bytes of UTF-8. Nothing is stored until the whole text has passed.
template <std::size_t Capacity>
void read_text(const Json& value, const std::string& where, char (&target)[Capacity]) {
  if (!value.is_string())
    throw Fault(where + " must be a text, not " + std::string(value.type_name()) + " " +
                shown(value));
  const std::string& text = value.get_ref<const std::string&>();
  // The program writes printable texts only: a control character (C0, DEL or,
  // in UTF-8, C1) would act on a terminal or a printer instead of showing.
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Read as unsigned, since where char is signed a byte of 0x80 or more would be negative and
    // count as below 0x20, refusing accented letters.
    const auto byte = static_cast<unsigned char>(text[i]);
    // The last byte has no successor; 0 stands in for it and lies outside the C1 range.
    const auto next = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0u;
    // After the lead byte 0xC2 the second byte equals the code point: C2 85 is U+0085. That is why
    // the message can print next as it is.
    const bool c1 = byte == 0xC2 && next >= 0x80 && next <= 0x9F;
    // A zero byte inside the text is refused here too, so later strcmp calls see the text in full.
    if (byte < 0x20 || byte == 0x7F || c1)
      throw Fault(where + " " + shown(value) + " holds the control character " +
                  message_text("U+%04X", c1 ? next : byte) + "; texts hold printable characters");
  }
  // Equal is already too long, because one byte must stay free for the terminator.
  if (text.size() >= Capacity)
    throw Fault(where + " " + shown(value) + " is longer than its " + std::to_string(Capacity - 1) +
                " characters");
  // Clearing the whole array supplies the terminator that memcpy does not copy, and removes what
  // the base record held beyond the new text.
  std::memset(target, 0, Capacity);
  std::memcpy(target, text.data(), text.size());
}

// count is the number of codes, so 3 admits 0, 1 and 2. The range is checked before the cast, so
// no other number reaches the target type.
template <typename Code>
void read_code(Object& object, const char* key, Code& target, int count) {
  target = static_cast<Code>(read_integer(object.at(key), object.where(key), 0, count - 1));
}

// The field table supplies both the name in the file and the member to fill. The writer's
// put_floats walks the same kind of table, so a field added to a shared table is both written and
// required.
template <typename Record, std::size_t Count>
void read_floats(Object& object, Record& record, const FloatField<Record> (&fields)[Count]) {
  for (const auto& field : fields)
    record.*field.Member = read_float(object.at(field.Name), object.where(field.Name));
}

// Values of a listed design that no run can make negative (all but `except`).
template <typename Record, std::size_t Count>
void refuse_negative(const Object& object, const Record& record,
                     const FloatField<Record> (&fields)[Count], float Record::*except = nullptr) {
  // Works on the stored record, so read_floats must have filled it first. With the default null
  // for except, no field is skipped.
  for (const auto& field : fields)
    if (field.Member != except && record.*field.Member < 0)
      throw Fault(object.where(field.Name) + " is " + message_text("%g", record.*field.Member) +
                  "; no listed design has it below 0");
}

// Checks the length before the caller indexes the list, and hands the same value back so that the
// call can be used in place. Equal limits mean a fixed length and give the shorter message.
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

// Indexes count from 0, and calls can be chained: row 2, cell 5 of a table gives
// "DesignParameterTable[2][5]".
std::string item(const std::string& where, std::size_t index) {
  return where + "[" + std::to_string(index) + "]";
}

// Fills the record in place as it goes. A fault halfway leaves it partly changed, which does no
// harm because parse_design_file works on its own copy.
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
  // The list must have an entry for each slot, used or not; an unused slot is an empty text.
  const Json& slots = array_of(o.at("SelectedMaterials"), where, MaterialSlots, MaterialSlots);
  for (int slot = 0; slot < MaterialSlots; ++slot) {
    read_text(slots[slot], item(where, slot), s.SelectedMaterials[slot]);
    // Slots from SelectableMaterials onward have no designation, and the test keeps the index
    // inside the table. Their allowed text is empty, so they must be empty themselves.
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
  // Area and density are reciprocal, so dividing the constant by the maximum gives the low end and
  // by the minimum the high end. The result spans both ranges: for limits 2 and 10 and a constant
  // of 100, the quotients are 10 and 50 and the range becomes 2 to 50. Neither limit may be 0, as
  // both are divisors.
  if (cell == CellMinCopperArea) {
    const ParameterRange typed = ParameterRanges[cell];
    return {std::min(typed.Minimum, CurrentDensityConstant / typed.Maximum),
            std::max(typed.Maximum, CurrentDensityConstant / typed.Minimum)};
  }
  return ParameterRanges[cell];
}

// Serves both tables, which have the same shape: one row per application, one column per cell. The
// flag parameters selects which limits apply to a cell.
void read_table(const Json& value, const std::string& where,
                float (&table)[ApplicationCount][RequirementCells], bool parameters) {
  array_of(value, where, ApplicationCount, ApplicationCount);
  for (int app = 0; app < ApplicationCount; ++app) {
    const std::string row_where = item(where, app);
    const Json& row = array_of(value[app], row_where, RequirementCells, RequirementCells);
    for (int cell = 0; cell < RequirementCells; ++cell) {
      // Parameter cells fall in three zones: those before the ambient temperature use cell_range,
      // the temperature itself may be any float and so may be negative, and those after it start
      // at 0. Requirement cells from the ninth on keep the open range.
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
    // A negative Cell marks a parameter with no counterpart in the table, so no limits apply to
    // it.
    if (field.Cell >= 0) {
      const ParameterRange range = cell_range(field.Cell);
      // The working value is the cell times Scale, so the limits are scaled alike: with a Scale of
      // 0.01, limits 5 and 50 become 0.05 and 0.5. Scale must be positive, or the two limits would
      // change places.
      minimum = range.Minimum * field.Scale;
      maximum = range.Maximum * field.Scale;
    }
    s.*field.Member = read_float(o.at(field.Name), o.where(field.Name), minimum, maximum);
  }
  o.finish();
}

// The labels and factors are those of one of the program's unit systems: any
// other factor would scale the tables into nonsense (3e38 inches per inch).
void check_unit_system(const DesignStateRecord& s) {
  // A value no system has is named with the values that are allowed.
  const auto refuse = [](const char* name, const std::string& value,
                         const std::vector<std::string>& allowed) {
    std::vector<std::string> distinct;
    std::string list;
    for (const std::string& choice : allowed) {
      // Unit systems can share a label or factor; each choice is listed once, in the order of the
      // tables.
      if (std::find(distinct.begin(), distinct.end(), choice) != distinct.end()) continue;
      list += (distinct.empty() ? "" : ", ") + choice;
      distinct.push_back(choice);
    }
    throw Fault(std::string("UnitLabels.") + name + " is " + value + ", not one of " + list);
  };
  const auto quoted = [](const char* text) { return "\"" + escaped(text) + "\""; };
  std::vector<std::string> gauges;
  for (const char* label : GaugeLabels) gauges.push_back(quoted(label));
  // Both sides are compared in quoted form, so the one list serves the test and the message.
  if (std::find(gauges.begin(), gauges.end(), quoted(s.GaugeLabel)) == gauges.end())
    refuse("GaugeLabel", quoted(s.GaugeLabel), gauges);

  // Ties a field's name and the value just read to the matching member of UnitSystem, so one loop
  // can check the labels against each system. Value points into the record, which outlives the
  // array.
  struct LabelField {
    const char* Name;
    const char* Value;
    const char* UnitSystem::*System;
  };
  const LabelField labels[] = {
      {"LengthUnitLabel", s.LengthUnitLabel, &UnitSystem::LengthUnitLabel},
      {"LongLengthUnitLabel", s.LongLengthUnitLabel, &UnitSystem::LongLengthUnitLabel},
      {"WeightUnitLabel", s.WeightUnitLabel, &UnitSystem::WeightUnitLabel},
  };
  struct FactorField {
    const char* Name;
    float Value;
    float UnitSystem::*System;
  };
  const FactorField factors[] = {
      {"LengthFactor", s.LengthFactor, &UnitSystem::LengthFactor},
      {"LongLengthFactor", s.LongLengthFactor, &UnitSystem::LongLengthFactor},
      {"WeightFactor", s.WeightFactor, &UnitSystem::WeightFactor},
  };
  // Each label is first looked up alone, in any system, so that the fault can name the one wrong
  // field and its choices. Whether the fields belong together is decided in the last loop.
  for (const LabelField& field : labels) {
    std::vector<std::string> allowed;
    bool found = false;
    for (const UnitSystem& u : UnitSystems) {
      allowed.push_back(quoted(u.*field.System));
      found = found || std::strcmp(u.*field.System, field.Value) == 0;
    }
    if (!found) refuse(field.Name, quoted(field.Value), allowed);
  }
  // A factor must be exactly the float of a system; the message shows it in full.
  for (const FactorField& field : factors) {
    std::vector<std::string> allowed;
    bool found = false;
    for (const UnitSystem& u : UnitSystems) {
      allowed.push_back(message_text("%g", u.*field.System));
      found = found || u.*field.System == field.Value;
    }
    if (found) continue;
    std::string shown_value = message_text("%g", field.Value);
    // Six digits can hide a difference: the float just above 2.54 also prints as 2.54, and the
    // message would refuse 2.54 while listing it as allowed. If the short form does not read back
    // to the same float, nine digits are used, which tell any two floats apart.
    if (std::strtof(shown_value.c_str(), nullptr) != field.Value)
      shown_value = message_text("%.9g", field.Value);
    refuse(field.Name, shown_value, allowed);
  }
  // Each field is now known to fit some system; here a single system must match in all six. Metric
  // labels with English factors pass the loops above and fail here.
  for (const UnitSystem& u : UnitSystems) {
    bool whole = true;
    for (const LabelField& field : labels)
      whole = whole && std::strcmp(u.*field.System, field.Value) == 0;
    for (const FactorField& field : factors) whole = whole && u.*field.System == field.Value;
    if (whole) return;
  }
  throw Fault(
      "UnitLabels mix two unit systems: the labels and factors are not all metric, all "
      "English or all mixed English");
}

void read_units(const Json& value, DesignStateRecord& s) {
  Object o(value, "UnitLabels");
  for (const auto& field : UnitLabelFields)
    read_text(o.at(field.Name), o.where(field.Name), s.*field.Member);
  // FLT_MIN is the smallest normal positive float, so a factor of zero, a negative one or a
  // subnormal one is refused.
  for (const auto& field : UnitFactorFields)
    s.*field.Member = read_float(o.at(field.Name), o.where(field.Name), FLT_MIN, AnyFloat);
  o.finish();
  // Needs the labels and the factors in the record, so it comes after both loops.
  check_unit_system(s);
}

// A listed design (a row before the end row) is a wound core as the run stored
// it: a part number, at least one turn of at least one strand, and no negative
// resistance, loss, size or rise; its price is -1 when the core has none. The
// end row keeps whatever the working record held, and is only read as numbers.
void read_row(const Json& value, const std::string& where, ResultsListRecord& list, int index,
              bool design) {
  // The three parts of a row go to the same index of Designs, Wires and Dims; the caller must keep
  // index below the size of those arrays.
  Object o(value, where);
  const std::int64_t least = design ? 1 : 0;
  {
    // Each part has its own reader and its own finish(), so an unknown field is reported with the
    // path of the part that holds it.
    Object r(o.at("DesignResult"), o.where("DesignResult"));
    DesignResult& row = list.Designs[index];
    read_text(r.at("PartNumber"), r.where("PartNumber"), row.PartNumber);
    // The end row marks where the designs stop, so inside the first DesignCount rows it would
    // contradict the count.
    if (design && std::strcmp(row.PartNumber, TerminatorPartNumber) == 0)
      throw Fault(r.where("PartNumber") + " is the end row \"" + TerminatorPartNumber +
                  "\", which may only follow the last of the DesignCount designs");
    if (design && row.PartNumber[0] == '\0')
      throw Fault(r.where("PartNumber") + " is empty; a listed design names its core");
    row.Strands = static_cast<std::int32_t>(
        read_integer(r.at("Strands"), r.where("Strands"), least, INT32_MAX));
    row.Turns =
        static_cast<std::int32_t>(read_integer(r.at("Turns"), r.where("Turns"), least, INT32_MAX));
    read_text(r.at("WireName"), r.where("WireName"), row.WireName);
    read_floats(r, row, DesignResultFloatFields);
    if (design) {
      refuse_negative(r, row, DesignResultFloatFields, &DesignResult::Price);
      // Price was left out of the test for negatives because -1 is a valid mark. Other negative
      // prices, such as -0.5, are refused here.
      if (row.Price < 0 && row.Price != -1)
        throw Fault(r.where("Price") + " is " + message_text("%g", row.Price) +
                    ", neither a price nor -1 for a core without one");
    }
    r.finish();
  }
  {
    Object w(o.at("ResultWire"), o.where("ResultWire"));
    read_text(w.at("StandardTag"), w.where("StandardTag"), list.Wires[index].StandardTag);
    read_floats(w, list.Wires[index], ResultWireFloatFields);
    // AWG 0 to 0000 have gauge numbers 0 to -3; nothing else of a wire is negative.
    if (design) refuse_negative(w, list.Wires[index], ResultWireFloatFields, &ResultWire::Gauge);
    w.finish();
  }
  {
    Object d(o.at("ResultDims"), o.where("ResultDims"));
    read_floats(d, list.Dims[index], ResultDimsFloatFields);
    if (design) refuse_negative(d, list.Dims[index], ResultDimsFloatFields);
    d.finish();
  }
  o.finish();
}

void read_results(const Json& value, DesignStateRecord& s, ResultsListRecord& list) {
  Object o(value, "Results");
  // Must be read before the rows: it decides which of them are held to the rules for designs, and
  // results_rows_in_use depends on it.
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
  // The upper limit keeps i inside the arrays that read_row fills.
  const Json& rows = array_of(o.at("Rows"), rows_where, 0, ResultsListSize);
  for (std::size_t i = 0; i < rows.size(); ++i)
    read_row(rows[i], item(rows_where, i), list, static_cast<int>(i),
             static_cast<std::int32_t>(i) < s.DesignCount);
  // The rows are the run's designs, then its end row when it reached the end.
  const int in_use = results_rows_in_use(s, list);
  if (static_cast<int>(rows.size()) != in_use)
    throw Fault(rows_where + " holds " + std::to_string(rows.size()) + " rows, but DesignCount " +
                std::to_string(s.DesignCount) + " calls for " + std::to_string(in_use));
  o.finish();
}

void read_document(const Json& document, DesignFileContents& contents) {
  // Tested before anything else, so that JSON of some other kind is reported as not being a design
  // file instead of as missing a field.
  if (!document.is_object() || !document.contains("Format"))
    throw Fault(std::string("it is not a design file (it has no \"Format\": \"") +
                DesignFileFormatName + "\")");
  Object o(document, "");
  const Json& format = o.at("Format");
  // A Format that is not a text compares unequal as well and gets the same message.
  if (format != DesignFileFormatName)
    throw Fault("it is a " + shown(format) + " file, not a design file (\"" + DesignFileFormatName +
                "\")");
  const Json& version = o.at("Version");
  // Comes before the range check so that a file from a later version gets a message that explains
  // it.
  if (version.is_number_integer() && version.get<std::int64_t>() > DesignFileVersion)
    throw Fault("it was written by a newer version of the program (design file version " +
                shown(version) + "; this program reads version " +
                std::to_string(DesignFileVersion) + ")");
  // Called for its checks alone: a version that is not a whole number, or is below 1, stops here.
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
  // The sections were taken one by one above, so whatever is left at the top level is unknown.
  o.finish();
}

std::string syntax_fault(const nlohmann::json::parse_error& error, const std::string& text) {
  // A text of blanks alone has no last character for the test below to find, so it is dealt with
  // first.
  if (text.find_first_not_of(" \t\r\n") == std::string::npos) return "it is empty";
  // A text cut short fails where it ends, whatever it was in the middle of.
  const bool at_end = error.byte >= text.find_last_not_of(" \t\r\n") + 1;
  // The second test depends on the wording of the library's message, which reports an end of input
  // met where more was expected.
  if (at_end || std::string(error.what()).find("unexpected end of input") != std::string::npos)
    return "it is truncated: the text ends at byte " + std::to_string(text.size()) +
           " before the design is complete";
  return "it is not a design file: it is not JSON (syntax error at byte " +
         std::to_string(error.byte) + ")";
}

}  // namespace

// Checks a text without touching the program's state. The result starts as a copy of base, so
// members that the file does not carry keep their values. On failure the result is empty and fault
// holds one line without the path; on success fault is left alone.
std::optional<DesignFileContents> parse_design_file(const std::string& text,
                                                    const DesignStateRecord& base,
                                                    std::string& fault) {
  Json document;
  try {
    // Depth and duplicate names are checked during the parse, because the finished document no
    // longer shows a repeated field.
    document = Json::parse(text, ParseWatch());
  } catch (const Fault& error) {
    fault = error.what();
    return std::nullopt;
  } catch (const Json::parse_error& error) {
    fault = syntax_fault(error, text);
    return std::nullopt;
  } catch (const Json::out_of_range& error) {
    // A number such as 1e999 overflows even a double while the text is read.
    const std::string what = error.what();
    // The library quotes the offending number in its message, so the text from the first quote on,
    // such as '1e999', is carried over.
    const std::size_t quote = what.find('\'');
    fault = "it holds a number beyond any range" +
            (quote == std::string::npos ? std::string() : " (" + what.substr(quote) + ")");
    return std::nullopt;
  }
  auto contents = std::make_unique<DesignFileContents>();
  contents->State = base;
  // Rows beyond those in the file must be zero, not leftovers: results_rows_in_use reads the slot
  // after the last design even if the file has no row for it.
  std::memset(&contents->Results, 0, sizeof contents->Results);
  try {
    read_document(document, *contents);
  } catch (const Fault& error) {
    fault = error.what();
    return std::nullopt;
  }
  return *contents;
}

// Reads and checks the whole file before it replaces anything, so after a failed open the current
// design and its results are as they were.
FileOutcome open_design_file(const std::string& path) {
  std::string text;
  FileOutcome read = read_whole_file(path, DesignFileMaxBytes, text);
  if (!read.Ok) return read;
  std::string fault;
  const std::optional<DesignFileContents> contents = parse_design_file(text, DesignState, fault);
  // The parser knows nothing of the path, so it is put in front here to complete the message.
  if (!contents) return {false, path + ": " + fault};
  // State and results are replaced together, because DesignCount in the one describes the rows in
  // the other.
  DesignState = contents->State;
  ResultsList = contents->Results;
  return {};
}

}  // namespace kestrova
