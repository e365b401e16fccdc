// SPDX-License-Identifier: GPL-3.0-or-later
// The Python module `kestrova`: the command line's commands as functions whose
// keywords are its option names, returning its JSON documents as Python objects.
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <charconv>
#include <climits>
#include <clocale>
#include <cmath>
#include <cstring>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "analysis/analysis_engine.h"
#include "analysis/analysis_input.h"
#include "analysis/engine_scope.h"
#include "catalog/catalog_listing.h"
#include "catalog/catalog_lookup.h"
#include "engine/design_driver.h"
#include "engine/results_list.h"
#include "export/mas_document.h"
#include "export/spice_model.h"
#include "files/atomic_file.h"
#include "files/design_file.h"
#include "files/results_csv.h"
#include "frontend/analysis_run.h"
#include "frontend/cli_text.h"
#include "frontend/data_records.h"
#include "frontend/design_options.h"
#include "frontend/design_records.h"
#include "materials/material_series.h"
#include "state/current_design.h"
#include "state/design_state.h"
#include "state/messages.h"

#ifdef KESTROVA_PYTHON_PAGE_FILES
#include "cli_pages.h"
#include "cli_report_pdf.h"
#else
// Without the page code the printouts are refused.
namespace kestrova::cli {
// Has the signature the callers below use, so they need no conditional code. It throws before any
// file is written.
[[noreturn]] inline void write_design_pages(const std::string&, int) {
  throw pybind11::value_error("--pdf: this module was built without PDF output");
}
// Goes through the stub above, so both printouts are refused with the same message; the row number
// 0 is not used.
[[noreturn]] inline void write_analysis_report_pdf(const std::string& path, const AnalysisFields&) {
  write_design_pages(path, 0);
}
}  // namespace kestrova::cli
#endif

namespace py = pybind11;

namespace kestrova::python {

namespace {

using cli::Choice;

// ---------------------------------------------------------------------------
// One call: the state of a fresh program run, its messages collected, numbers
// written and read the C way.

struct Message {
  std::string Title, Text;
};

class FreshRun {
 public:
  // The callback keeps the address of this object, so a FreshRun has to stay where it was built
  // for as long as its scope lives.
  FreshRun()
      : scope_([this](const std::string& text, const std::string& title) {
          // The callback gets the text first and the title second; Message stores them the other
          // way round.
          messages_.push_back({title, cli::one_line(text)});
        }) {}

  // Builds a new list from what has been collected so far. Callers ask for it last, so that
  // messages raised while writing outputs are in it too.
  py::list messages() const {
    py::list list;
    for (const Message& m : messages_) {
      py::dict item;
      item["Title"] = m.Title;
      item["Text"] = m.Text;
      list.append(item);
    }
    return list;
  }
  const std::vector<Message>& message_list() const { return messages_; }

 private:
  std::vector<Message> messages_;  // before the scope, whose sink fills it
  EngineScope scope_;
};

// The command line's refusals become ValueError with its message.
template <typename Work>
auto refusing(Work&& work) {
  // Only UsageError is translated. Python exceptions thrown inside the work, such as
  // py::value_error, pass through as they are. The return type follows the work's own, so a caller
  // may return a dict or a plain object.
  try {
    return work();
  } catch (const cli::UsageError& refusal) {
    throw py::value_error(refusal.what());
  }
}

// ---------------------------------------------------------------------------
// JSON documents as Python objects.

template <typename Json>
py::object to_python(const Json& value) {
  if (value.is_null()) return py::none();
  if (value.is_boolean()) return py::bool_(value.template get<bool>());
  // Has to come before the is_number test, which is true for integers as well: a count of 3 would
  // otherwise reach Python as 3.0.
  if (value.is_number_integer()) return py::int_(value.template get<long long>());
  if (value.is_number()) return py::float_(value.template get<double>());
  if (value.is_string()) return py::str(value.template get<std::string>());
  if (value.is_array()) {
    py::list list;
    for (const auto& item : value) list.append(to_python(item));
    return list;
  }
  // What is left is an object; each member goes through this function again, so nesting of any
  // depth is converted.
  py::dict dict;
  for (auto item = value.begin(); item != value.end(); ++item)
    dict[py::str(item.key())] = to_python(item.value());
  return dict;
}

// ---------------------------------------------------------------------------
// Keyword values: typed as the command line takes them.

std::string option_name(const std::string& keyword) {
  // Gives the option's command-line spelling for error messages: max_resistance becomes
  // --max-resistance.
  std::string name = "--" + keyword;
  for (char& ch : name)
    if (ch == '_') ch = '-';
  return name;
}

// A number as a window's field would be typed: "100", "0.25", never an exponent.
std::string number_text(double value) {
  // Infinity and NaN have no digits to lay out, so they go on as the words printf writes for them.
  if (!std::isfinite(value)) return message_text("%g", value);
  char text[64];
  // Without a format, to_chars gives the shortest text that reads back as the same double, and
  // uses an exponent where that is shorter: 0.25 stays 0.25, but 100000.0 comes out as 1e+05 and
  // takes the longer way below.
  const auto result = std::to_chars(text, text + sizeof text, value);
  std::string shortest(text, result.ptr);
  if (shortest.find_first_of("eE") == std::string::npos) return shortest;
  std::string fixed = message_text("%.12f", value);
  // The twelve decimals are cut back to what is needed. 100000.000000000000 loses its zeros down
  // to the point, which stops the cut before the zeros of the whole part, and then the point
  // itself, leaving 100000.
  fixed.erase(fixed.find_last_not_of('0') + 1);
  if (!fixed.empty() && fixed.back() == '.') fixed.pop_back();
  return fixed;
}

// A Python text as the C++ side reads it. A lone surrogate has no UTF-8 form, and
// a NUL would end the text early wherever it becomes a C string (a part number
// "T106-31\0zz" read as T106-31): both are refused, naming the keyword.
std::string utf8_text(const std::string& keyword, const py::handle& value) {
  // The length is asked for because a C string would hide a NUL inside the text. The buffer
  // belongs to the Python object, so its bytes are copied into a string of our own.
  Py_ssize_t size = 0;
  const char* data = PyUnicode_AsUTF8AndSize(value.ptr(), &size);
  if (!data) {
    // The failed call left a Python error pending; it is cleared because a different exception
    // takes its place.
    PyErr_Clear();
    throw py::value_error(keyword + ": the text is not valid Unicode (it holds a lone surrogate)");
  }
  std::string text(data, static_cast<std::size_t>(size));
  if (text.find('\0') != std::string::npos)
    throw py::value_error(keyword + ": the text holds a NUL character");
  return text;
}

// Turns a value into the text a user would have typed, so that the command line's own parsing does
// the rest: the int 18 and the text "18" both give 18.
std::string value_text(const std::string& keyword, const py::handle& value) {
  // In Python a bool is also an int, so this test must come before the next one; otherwise True
  // would go on as the text "True".
  if (py::isinstance<py::bool_>(value))
    throw py::type_error(keyword + ": expected a number or a text, not a truth value");
  if (py::isinstance<py::int_>(value)) return py::str(value);
  if (py::isinstance<py::float_>(value)) return number_text(value.cast<double>());
  if (py::isinstance<py::str>(value)) return utf8_text(keyword, value);
  throw py::type_error(keyword + ": expected a number or a text");
}

std::string lower(std::string text) {
  // tolower is undefined for negative values other than EOF, and the bytes of a non-ASCII UTF-8
  // character are negative where char is signed; hence the cast to unsigned char.
  for (char& ch : text) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return text;
}

// Finds the code of a named choice. Only the caller's text is lowered, so the names in the tables
// must be lower case themselves. The list of names grows along the way and is complete by the time
// nothing has matched and the error needs it.
int choice_code(const std::string& keyword, const py::handle& value,
                const std::vector<Choice>& choices) {
  std::string text = lower(value_text(keyword, value));
  std::string names;
  for (const Choice& choice : choices) {
    if (text == choice.Name) return choice.Value;
    names += (names.empty() ? "" : ", ") + std::string(choice.Name);
  }
  throw py::value_error(option_name(keyword) + ": '" + text + "' is not one of " + names);
}

// Like choice_code, but for queries that take the name itself: it returns the lowered text instead
// of a code.
std::string word(const std::string& keyword, const py::handle& value,
                 const std::vector<std::string>& words) {
  std::string text = lower(value_text(keyword, value));
  std::string names;
  for (const std::string& w : words) {
    if (text == w) return text;
    names += (names.empty() ? "" : ", ") + w;
  }
  throw py::value_error(option_name(keyword) + ": '" + text + "' is not one of " + names);
}

// The keywords of a call, each taken at most once; a keyword left over is a
// TypeError, as for any Python function.
class Keywords {
 public:
  // A value of None counts as not given, so current=None is the same as leaving current out. Such
  // a keyword is not stored at all, which means that finish does not complain about it even when
  // its name is unknown.
  Keywords(const char* function, const py::kwargs& kwargs) : function_(function) {
    for (const auto& item : kwargs)
      if (!item.second.is_none())
        given_[utf8_text("keyword name", item.first)] =
            py::reinterpret_borrow<py::object>(item.second);
  }

  // Hands out the keyword's value as text and removes it. Because each reader takes what it knows,
  // whatever is still in given_ at the end was not expected. An absent keyword gives nullopt,
  // which is different from an empty text.
  std::optional<std::string> text(const std::string& keyword) {
    auto found = given_.find(keyword);
    if (found == given_.end()) return std::nullopt;
    const std::string value = value_text(keyword, found->second);
    given_.erase(found);
    return value;
  }
  // A missing keyword is a TypeError that names the function, as Python raises for its own
  // functions.
  std::string required_text(const std::string& keyword) {
    if (auto value = text(keyword)) return *value;
    throw py::type_error(function_ + "() needs the keyword " + keyword);
  }
  // Takes the raw Python object, for values that are not simply text. The object is copied out
  // before the entry is erased, which keeps its reference alive.
  std::optional<py::object> object(const std::string& keyword) {
    auto found = given_.find(keyword);
    if (found == given_.end()) return std::nullopt;
    py::object value = found->second;
    given_.erase(found);
    return value;
  }
  std::optional<long long> whole(const std::string& keyword) {
    const std::optional<py::object> value = object(keyword);
    if (!value) return std::nullopt;
    // A bool passes the int test in Python, so it is shut out separately; row=True is refused and
    // does not mean row 1.
    if (!py::isinstance<py::int_>(*value) || py::isinstance<py::bool_>(*value))
      throw py::type_error(keyword + ": expected a whole number");
    return value->cast<long long>();
  }
  // Looks without taking, so a caller can decide between ways of working before it reads the
  // values.
  bool has(const std::string& keyword) const { return given_.count(keyword) > 0; }
  // Without the keyword, target is not touched and keeps the default its options struct gave it.
  template <typename Target>
  void choice(const std::string& keyword, Target& target, const std::vector<Choice>& choices) {
    if (auto value = object(keyword))
      target = static_cast<Target>(choice_code(keyword, *value, choices));
  }
  // Must follow the last read of a keyword, since one not yet taken would be reported as
  // unexpected. The map is sorted, so with several left over the alphabetically first is named.
  void finish() const {
    if (given_.empty()) return;
    throw py::type_error(function_ + "() got an unexpected keyword argument '" +
                         given_.begin()->first + "'");
  }

 private:
  std::string function_;
  std::map<std::string, py::object> given_;
};

// Common to design and analyze; the latter passes the Units member of its own options.
void read_units(Keywords& k, cli::DesignOptions& options) {
  k.choice("units", options.Units, cli::UnitsChoices);
  k.choice("gauge_standard", options.GaugeStandard, cli::GaugeStandardChoices);
}

// ---------------------------------------------------------------------------
// The functions.

// The analysis's own message when it fails, as the command line shows it.
std::string failure_text(const FreshRun& run, int result) {
  if (result == -1) return "a catalog line could not be read";
  const auto& messages = run.message_list();
  if (messages.empty()) return "the analysis failed";
  return messages.back().Title + ": " + messages.back().Text;
}

// A file written whole or not at all, like every file the program writes; a
// failure is an OSError naming the keyword.
void write_output(const char* keyword, const std::string& path, const std::string& text) {
  const FileOutcome written = write_file_atomically(path, text);
  if (!written.Ok) {
    // Sets the OSError through the C API; error_already_set then picks up that pending error and
    // carries it through the C++ frames back to Python.
    PyErr_SetString(PyExc_OSError, (std::string(keyword) + ": " + written.Message).c_str());
    throw py::error_already_set();
  }
}

// Takes no design: the model is built from the state the last analysis left, so callers analyse
// first. When no model can be built, it throws before the file is touched.
void write_spice(const std::string& path) {
  SpiceModel model;
  if (!build_spice_model(model))
    throw py::value_error("--spice: no model: the core's material has no DC-bias curve");
  write_output("spice", path, spice_model_text(model));
}

// Also works on the last analysis. Callers pass DesignRun for a row of a design run, and
// AnalysedInductance when the design was given by part, gauge and turns.
void write_mas(const std::string& path, MasRequirement requirement) {
  write_output("mas", path, mas_document_text(requirement));
}

// A cell of the results table as Python reads it: a whole or decimal number,
// a text, or None for an empty cell.
py::object cell_value(const std::string& text) {
  if (text.empty()) return py::none();
  long long whole = 0;
  const char* end = text.data() + text.size();
  // The test ptr == end asks for the whole cell to be a number. "12" becomes an int; "0.5" stops
  // at the point here and is read as a decimal below; "T106-31" fails both and stays text.
  if (auto [ptr, ec] = std::from_chars(text.data(), end, whole); ec == std::errc() && ptr == end)
    return py::int_(whole);
  double decimal = 0;
  if (auto [ptr, ec] = std::from_chars(text.data(), end, decimal); ec == std::errc() && ptr == end)
    return py::float_(decimal);
  return py::str(text);
}

// The run's designs as flat rows keyed by the headers of the CSV file.
py::list result_rows() {
  const ResultsTable table = results_csv_table();
  // Rows of the table past DesignCount are not designs of this run. A negative count is raised to
  // zero before the cast, which would otherwise turn it into a huge number.
  const std::size_t designs =
      std::min(table.Rows.size(), static_cast<std::size_t>(std::max(0, DesignState.DesignCount)));
  py::list rows;
  for (std::size_t i = 0; i < designs; ++i) {
    py::dict row;
    for (std::size_t c = 0; c < table.Headers.size(); ++c) {
      std::string cell = table.Rows[i][c];
      // Strips the padding blanks on both sides. In a cell of blanks only, the search finds
      // nothing and the first erase empties it; npos + 1 then wraps to 0, so the second erase is
      // harmless and cell_value gives None.
      cell.erase(0, cell.find_first_not_of(' '));
      cell.erase(cell.find_last_not_of(' ') + 1);
      row[py::str(table.Headers[c])] = cell_value(cell);
    }
    rows.append(row);
  }
  return rows;
}

// The output options of design(), as the command line's --row, --pdf, --save,
// --spice and --mas.
struct DesignOutputs {
  long long Row = 0;
  std::optional<std::string> Pdf, Save, Spice, Mas;
  // Row is left out on purpose of the test: a row alone asks for no file, so write_design_outputs
  // returns before it checks the number.
  bool any() const { return Pdf || Save || Spice || Mas; }
};

// Analyses design row `row` of the run as the analysis window loads it.
void analyze_row(long long row, const FreshRun& run) {
  // Selects the row, then analyses it. The results stay in the engine's state, where write_spice
  // and write_mas find them.
  DesignState.SelectedDesign = static_cast<std::int32_t>(row);
  AnalysisFields fields = analysis_fields_from_results(static_cast<int>(row));
  const int result = cli::analyze_fields_or_throw(fields, false);
  // 1 is the one result taken as success; the rest become a ValueError with the analysis's own
  // message.
  if (result != 1) throw py::value_error(failure_text(run, result));
}

// Both general checks come before the first file, so a bad row writes nothing. The design file and
// the printout need no analysis and are written first; if the analysis then fails, they stay on
// disk.
void write_design_outputs(const DesignOutputs& out, const FreshRun& run) {
  if (!out.any()) return;
  const DesignStateRecord& s = DesignState;
  if (s.DesignCount == 0) throw py::value_error("no design meets the requirements");
  // Compared as long long, before the narrowing to int below, so that a very large row is refused
  // and does not wrap into a valid one.
  if (out.Row < 0 || out.Row >= s.DesignCount)
    throw py::value_error(message_text("--row: the run has no design row %lld (it listed %d)",
                                       out.Row, s.DesignCount));
  const int row = static_cast<int>(out.Row);
  if (out.Save) {
    // save_design_file is given no row, so the choice is made through the state. The selected
    // design is what analyze takes from a design file when it gets no row.
    DesignState.SelectedDesign = row;
    const FileOutcome saved = save_design_file(*out.Save);
    if (!saved.Ok) {
      PyErr_SetString(PyExc_OSError, ("save: " + saved.Message).c_str());
      throw py::error_already_set();
    }
  }
  if (out.Pdf) cli::write_design_pages(*out.Pdf, row);
  if (!out.Spice && !out.Mas) return;
  // Only the analysis needs turns, so this is asked after save and pdf are done. A row with 0
  // turns can still be saved and printed, but has no model or MAS document.
  if (result_at(row).Turns < 1)
    throw py::value_error(message_text("--row: design row %d has no turns", row));
  analyze_row(row, run);
  if (out.Spice) write_spice(*out.Spice);
  if (out.Mas) write_mas(*out.Mas, MasRequirement::DesignRun);
}

// Works in two stages: first every keyword is read and checked, then the engine runs. A misspelt
// keyword or a wrong type is therefore refused before any design work starts.
py::dict design(const py::kwargs& kwargs) {
  Keywords k("design", kwargs);
  cli::DesignOptions o;
  const std::optional<py::object> app = k.object("app");
  if (!app) throw py::type_error("design() needs the keyword app");
  o.Application = static_cast<std::uint8_t>(choice_code("app", *app, cli::ApplicationChoices));
  if (auto shape = k.object("shape"))
    o.Shape = static_cast<std::uint8_t>(choice_code("shape", *shape, cli::ShapeChoices));
  if (auto winding = k.object("winding"))
    o.Winding = static_cast<std::uint8_t>(choice_code("winding", *winding, cli::WindingChoices));
  // Ties a keyword to the member it fills, so a further text option needs just one more line in
  // the table.
  struct Field {
    const char* keyword;
    std::optional<std::string> cli::DesignOptions::*member;
  };
  static const Field fields[] = {
      {"stack", &cli::DesignOptions::Stack},
      {"strands", &cli::DesignOptions::Strands},
      {"materials", &cli::DesignOptions::Materials},
      {"inductance", &cli::DesignOptions::Inductance},
      {"max_resistance", &cli::DesignOptions::MaxResistance},
      {"current", &cli::DesignOptions::Current},
      {"inductance_min", &cli::DesignOptions::InductanceMin},
      {"current_min", &cli::DesignOptions::CurrentMin},
      {"peak_voltage", &cli::DesignOptions::PeakVoltage},
      {"output_voltage", &cli::DesignOptions::OutputVoltage},
      {"frequency", &cli::DesignOptions::Frequency},
      {"ambient", &cli::DesignOptions::Ambient},
      {"max_rise", &cli::DesignOptions::MaxRise},
      {"copper_area", &cli::DesignOptions::CopperArea},
      {"max_fill", &cli::DesignOptions::MaxFill},
      {"min_perm", &cli::DesignOptions::MinPerm},
      {"resistivity_factor", &cli::DesignOptions::ResistivityFactor},
      {"rise_factor", &cli::DesignOptions::RiseFactor},
      {"rise_exponent", &cli::DesignOptions::RiseExponent},
      {"lead_length", &cli::DesignOptions::LeadLength},
  };
  // The members are optionals, and an absent keyword leaves its member empty; that keeps "not
  // given" apart from any value a user could type.
  for (const Field& field : fields) o.*field.member = k.text(field.keyword);
  read_units(k, o);
  DesignOutputs outputs;
  // Row 0, the first design, is used unless the caller names another.
  outputs.Row = k.whole("row").value_or(0);
  outputs.Pdf = k.text("pdf");
  outputs.Save = k.text("save");
  outputs.Spice = k.text("spice");
  outputs.Mas = k.text("mas");
  k.finish();

  // Created outside the lambda, because the lambda reads the messages from it and the engine's
  // state must last until the document is complete.
  FreshRun run;
  return refusing([&] {
    cli::apply_design_options(o);
    run_auto_design();
    // The document and the rows are taken before the outputs are written: analyze_row changes the
    // selected design and runs an analysis on the same state.
    py::dict document = to_python(cli::design_document_json());
    document["Rows"] = result_rows();
    write_design_outputs(outputs, run);
    // Comes last, so that messages from the analysis behind spice and mas are included.
    document["Messages"] = run.messages();
    return document;
  });
}

// The report of the last analysis as analyze() returns it.
py::dict report_document(const FreshRun& run) {
  // Reads the report from the engine's state, so it is called after a successful analysis and
  // while the caller's FreshRun is still alive.
  py::dict document;
  document["Rows"] = to_python(cli::report_rows_json());
  document["Messages"] = run.messages();
  return document;
}

// analyze(design_file=...): the selected design of a saved run, or its row `row`.
py::dict analyze_design_file(Keywords& k, const std::string& path) {
  // The caller has already taken design_file. The design's own values come from the file, so only
  // a row and the outputs are read here, with app as a check.
  const std::optional<py::object> app = k.object("app");
  const std::optional<long long> row = k.whole("row");
  const std::optional<std::string> pdf = k.text("pdf"), spice = k.text("spice"),
                                   mas = k.text("mas");
  // Keywords that would change the design, such as current or ambient, have not been taken and are
  // refused at this point.
  k.finish();
  FreshRun run;
  return refusing([&] {
    const FileOutcome opened = open_design_file(path);
    if (!opened.Ok) throw py::value_error(opened.Message);
    const DesignStateRecord& s = DesignState;
    // app is optional here and does not override anything: when given, it must agree with the
    // application stored in the file.
    if (app && choice_code("app", *app, cli::ApplicationChoices) != s.ApplicationType)
      throw py::value_error("app: the design file is of the " +
                            std::string(ApplicationCaptions[s.ApplicationType]));
    // Without row=, the design that was selected when the file was saved is used. The number stays
    // a long long until it has passed the range test, and the order of the conditions matters:
    // result_at is reached only for a row inside the list.
    const long long chosen = row.value_or(s.SelectedDesign);
    if (chosen < 0 || chosen >= s.DesignCount || result_at(static_cast<int>(chosen)).Turns < 1)
      throw py::value_error(
          message_text("row: the design file has no design row %lld with turns "
                       "(it lists %d)",
                       chosen, s.DesignCount));
    analyze_row(chosen, run);
    // analyze_row keeps its fields to itself, so they are loaded again for the printout.
    const AnalysisFields fields = analysis_fields_from_results(static_cast<int>(chosen));
    if (pdf) cli::write_analysis_report_pdf(*pdf, fields);
    if (spice) write_spice(*spice);
    if (mas) write_mas(*mas, MasRequirement::DesignRun);
    return report_document(run);
  });
}

// The design can come from three places: a design file, which has a path of its own, a MAS
// document, or part, gauge and turns. The last two share the rest of this function and differ in
// how fields is made.
py::dict analyze(const py::kwargs& kwargs) {
  Keywords k("analyze", kwargs);
  if (const std::optional<std::string> file = k.text("design_file")) {
    // Tested by name so that the error can say what the conflict is; finish would merely call the
    // keyword unexpected.
    for (const char* design : {"part", "gauge", "turns"})
      if (k.has(design))
        throw py::type_error(std::string("analyze() takes the design from design_file or from ") +
                             "part, gauge and turns, not both");
    return analyze_design_file(k, *file);
  }
  cli::AnalysisOptions o;
  const std::optional<py::object> app = k.object("app");
  if (!app) throw py::type_error("analyze() needs the keyword app");
  o.Application = static_cast<std::uint8_t>(choice_code("app", *app, cli::ApplicationChoices));
  // Without part, gauge and turns the design comes from the MAS document mas=.
  const bool reads_mas = k.has("mas") && !k.has("part") && !k.has("gauge") && !k.has("turns");
  // Any one of the three turns MAS reading off and makes all three needed: mas= with part= alone
  // raises a TypeError for the missing gauge.
  if (!reads_mas) {
    o.Part = k.required_text("part");
    o.Gauge = k.required_text("gauge");
    o.Turns = k.required_text("turns");
  }
  // Kept as an optional besides being copied to o.Stack, because analysis_fields_of is also told
  // whether a stack was given at all.
  const std::optional<std::string> stack = k.text("stack");
  if (stack) o.Stack = *stack;
  // Unlike the table in design, these members are plain strings, so a keyword that is absent must
  // leave the default in place; the loop below assigns only when there is a value.
  struct Field {
    const char* keyword;
    std::string cli::AnalysisOptions::*member;
  };
  static const Field fields[] = {
      {"strands", &cli::AnalysisOptions::Strands},
      {"current", &cli::AnalysisOptions::Current},
      {"peak_voltage", &cli::AnalysisOptions::PeakVoltage},
      {"output_voltage", &cli::AnalysisOptions::OutputVoltage},
      {"frequency", &cli::AnalysisOptions::Frequency},
      {"ambient", &cli::AnalysisOptions::Ambient},
  };
  for (const Field& field : fields)
    if (auto value = k.text(field.keyword)) o.*field.member = *value;
  if (auto winding = k.object("winding"))
    o.Winding = static_cast<std::uint8_t>(choice_code("winding", *winding, cli::WindingChoices));
  // These three are handed on as optionals, so a missing value stays recognisable as missing.
  o.RiseFactor = k.text("rise_factor");
  o.RiseExponent = k.text("rise_exponent");
  o.LeadLength = k.text("lead_length");
  read_units(k, o.Units);
  const std::optional<std::string> pdf = k.text("pdf"), spice = k.text("spice"),
                                   mas = k.text("mas");
  k.finish();

  FreshRun run;
  return refusing([&] {
    // reads_mas is true only when mas was given, so the path is there to be read in that branch.
    AnalysisFields fields = reads_mas ? cli::analysis_fields_of_mas(o, *mas)
                                      : cli::analysis_fields_of(o, stack.has_value());
    const int result = cli::analyze_fields_or_throw(fields, !reads_mas);
    if (result != 1) throw py::value_error(failure_text(run, result));
    if (pdf) cli::write_analysis_report_pdf(*pdf, fields);
    if (spice) write_spice(*spice);
    // The same keyword names an input or an output. When the design was read from that path,
    // nothing is written back to it.
    if (mas && !reads_mas) write_mas(*mas, MasRequirement::AnalysedInductance);
    return report_document(run);
  });
}

// The shape is checked before the run is set up. choice_code raises its own ValueError, so the
// listing does not go through refusing.
py::list catalog(const py::object& shape) {
  const auto code = static_cast<std::uint8_t>(choice_code("shape", shape, cli::ShapeChoices));
  FreshRun run;
  py::list rows;
  for (const CatalogListingRow& row : catalog_listing(code))
    rows.append(to_python(cli::catalog_row_json(row)));
  return rows;
}

// The texts are checked first, and the value itself is left to look_up_wire. The wire that was
// found is read from CurrentDesign, which has to happen before run goes out of scope.
py::object wire(const py::object& standard, const py::object& by, const py::object& value) {
  cli::WireQuery query;
  query.StandardName = word("standard", standard, {"metric", "awg", "swg"});
  query.ModeName = word("by", by, {"gauge", "area", "diameter"});
  query.Value = value_text("value", value);
  FreshRun run;
  // The return type is written out because the two returns differ, py::none and py::object, and a
  // lambda cannot deduce one type from both.
  return refusing([&]() -> py::object {
    if (!cli::look_up_wire(query)) return py::none();
    return to_python(cli::wire_json(CurrentDesign.Wire));
  });
}

py::object material_curve(const py::object& material, const py::object& curve,
                          const py::object& frequency, const py::object& points) {
  cli::CurveQuery query;
  query.Material = value_text("material", material);
  query.Curve = word("curve", curve, {"dc-bias", "ac-flux", "ac-solved", "frequency", "core-loss"});
  // None leaves the query's own default in place; the same holds for points below.
  if (!frequency.is_none()) query.Frequency = value_text("frequency", frequency);
  if (!points.is_none()) {
    if (!py::isinstance<py::int_>(points) || py::isinstance<py::bool_>(points))
      throw py::type_error("points: expected a whole number");
    // A whole number beyond an int (10**30) is as far out of range as any other.
    int overflow = 0;
    // For a number too large for long long this call sets overflow and raises no Python error, so
    // nothing has to be cleared before the ValueError.
    const long long wide = PyLong_AsLongLongAndOverflow(points.ptr(), &overflow);
    // Guards only the narrowing to int; the narrower range that the message names is not tested in
    // this function.
    if (overflow != 0 || wide < INT_MIN || wide > INT_MAX)
      throw py::value_error(message_text("--points: '%s' is not a whole number from %d to %d",
                                         py::str(points).cast<std::string>().c_str(),
                                         cli::LeastCurvePoints, MaterialSeriesPoints));
    query.Points = static_cast<int>(wide);
  }
  FreshRun run;
  return refusing([&]() -> py::object {
    const cli::CurveOutcome outcome = cli::material_curve_points(query);
    if (outcome.Points.empty()) {
      // rfind from position 0 is a test for a prefix. A failure that starts with "no " means that
      // there is no such curve and becomes None; others are errors. The result thus depends on the
      // wording of those texts.
      if (outcome.Failure.rfind("no ", 0) == 0) return py::none();
      throw py::value_error(outcome.Failure);
    }
    return to_python(
        cli::points_json(outcome.Points.data(), static_cast<int>(outcome.Points.size())));
  });
}

// All nine values are needed, and they are asked for in this order, so the first one missing is
// the one named in the error.
py::dict aging(const py::kwargs& kwargs) {
  Keywords k("aging", kwargs);
  cli::AgingQuery query;
  query.Material = k.required_text("material");
  query.Bac = k.required_text("bac");
  query.Frequency = k.required_text("frequency");
  query.Ac = k.required_text("ac");
  query.Ambient = k.required_text("ambient");
  query.Loss = k.required_text("loss_mw");
  query.Surface = k.required_text("surface");
  query.Volume = k.required_text("volume");
  query.Exponent = k.required_text("exponent");
  k.finish();
  FreshRun run;
  return refusing([&] {
    const cli::AgingOutcome outcome = cli::run_aging_model(query);
    if (!outcome.Failure.empty()) throw py::value_error(outcome.Failure);
    // to_python returns a general object; the conversion to dict gives the lambda the type this
    // function returns.
    return py::dict(to_python(cli::aging_json(query.Material, outcome)));
  });
}

}  // namespace

}  // namespace kestrova::python

// design, analyze and aging take bare keyword arguments and check them through Keywords, so an
// added option needs no change to its registration here. The other functions name their arguments,
// and pybind11 itself reports missing or unknown ones.
PYBIND11_MODULE(kestrova, module) {
  using namespace kestrova::python;
  module.doc() =
      "Kestrova Inductor Designer: the command line's design, analysis and reference commands "
      "as functions. Keywords are the command line's option names with underscores, in the same "
      "units; results are its JSON documents. A refused value raises ValueError with the "
      "program's message. Every call starts from the state of a fresh program run.";
  module.def("design", &design,
             R"(design(*, app, ...) -> dict: one automatic design run.

The document of 'kestrova-cli design --format json' (Requirements, DesignCount,
Designs), the run's designs as flat rows under 'Rows' (keys: the CSV file's
headers, with their units; pandas.DataFrame(result["Rows"])) and its messages
under 'Messages'. Numbers may be given as int, float or the text one would type.

Keywords (str unless said):
  app             dc-biased, controlled-swing, wide-swing, pfc-boost, powerline, resonant
  shape           toroid, ecore, composite
  winding         full, single
  stack, strands  number of stacked cores; minimum parallel strands
  materials       comma-separated grades the run may use, e.g. "-31,-57"
  inductance      inductance at maximum current, uH
  inductance_min  inductance at minimum current, uH (swing and powerline)
  max_resistance  maximum DC resistance, ohm (0 = no limit)
  current         maximum current, A (powerline: A rms; resonant: peak A)
  current_min     minimum current, A (swing; powerline: A rms)
  peak_voltage    ON voltage, V (PFC: peak input; resonant: peak)
  output_voltage  OFF voltage, V (PFC: DC output)
  frequency       kHz (powerline: Hz)
  ambient         deg C
  max_rise        maximum temperature rise, deg C
  copper_area     minimum copper area, circular mils per A
  max_fill        maximum window fill, percent
  min_perm        minimum percent permeability under DC bias
  resistivity_factor, rise_factor (deg C per mW/cm2), rise_exponent
  lead_length     lead length allowance, inches, each lead
  units           metric, english, mixed
  gauge_standard  metric, awg, swg
  row (int)       design row (0 first) that pdf, save, spice and mas are of
  pdf             path: the data table's printout (two landscape pages)
  save            path: a design file of the run
  spice           path: the row's ngspice subcircuit
  mas             path: the row's MAS document (class A, SI units))");
  module.def("analyze", &analyze,
             R"(analyze(*, app, part, gauge, turns, ...) -> dict: one analysis.

{'Rows': the 32 report rows of 'analyze --format json', 'Messages': [...]}.
The design is part, gauge and turns; or, without them, the MAS document mas=;
or the selected design of design_file= (or its row=).

Keywords (str unless said):
  app             the application, as for design() (not needed with design_file)
  part            core part number, e.g. "T106-31"
  gauge           wire gauge as typed: 18, "# 000 AWG", 0.56
  turns, stack, strands
  current         DC bias, A (powerline: A rms; resonant: peak A)
  peak_voltage    V (PFC: peak input; resonant: peak)
  output_voltage  V (PFC: DC output)
  frequency       kHz (powerline: Hz)
  ambient         deg C
  winding         full, single
  rise_factor (deg C per mW/cm2), rise_exponent, lead_length (inches, each lead)
  units, gauge_standard   as for design()
  pdf             path: the report's printout (one portrait page)
  spice           path: the inductor's ngspice subcircuit
  mas             path: with part, gauge and turns the MAS document written;
                  without them the MAS document read
  design_file     path: a design file; its selected design is analysed
  row (int)       with design_file: the design row instead)");
  module.def("catalog", &catalog, py::arg("shape") = "toroid",
             "catalog(shape='toroid') -> list of the rows of 'catalog --format json'.");
  module.def("wire", &wire, py::arg("standard"), py::arg("by"), py::arg("value"),
             "wire(standard, by, value) -> dict of 'wire --format json', or None when no wire "
             "qualifies.");
  // None as the default lets the function tell an argument that was left out from one that was
  // given.
  module.def("material_curve", &material_curve, py::arg("material"), py::arg("curve"),
             py::arg("frequency") = py::none(), py::arg("points") = py::none(),
             "material_curve(material, curve, frequency=None, points=None) -> list of {x, y}, or "
             "None when the material has no such curve.");
  module.def("aging", &aging,
             "aging(material=..., bac=..., frequency=..., ac=..., ambient=..., loss_mw=..., "
             "surface=..., volume=..., exponent=...) -> dict of 'aging --format json'.");
}
