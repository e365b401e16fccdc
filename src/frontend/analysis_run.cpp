// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontend/analysis_run.h"

#include <cstdlib>

#include "analysis/analysis_engine.h"
#include "analysis/report_values.h"
#include "export/mas_reading.h"
#include "files/atomic_file.h"
#include "state/design_state.h"
#include "state/float_text.h"
#include "state/messages.h"

namespace kestrova::cli {

namespace {

// The analyze options of the analysis window's fields, by field number.
const char* const AnalysisOptionNames[10] = {
    "--part",         "--stack",          "--gauge",     "--turns",   "--current",
    "--peak-voltage", "--output-voltage", "--frequency", "--ambient", "--strands"};

// The option a rejection of the analysis window points at, when the fields came
// from options; the wire messages name no field but can only be about the gauge.
std::string rejected_option(const EntryResult& entry) {
  // These texts are compared whole, so a change of their wording elsewhere must be repeated here,
  // or the rejection no longer names --gauge.
  if (entry.Message == "Invalid Wire Size" || entry.Message == "WIRE GAGE is OUT OF RANGE")
    return "--gauge";
  // The window's range message is the ambient's, numbered as a design parameter.
  if (entry.Message.rfind("Parameter", 0) == 0) return "--ambient";
  // A character message is resolved by its field number, counted from 0: "in Parameter 3." gives
  // --turns. An empty result means that no option is named.
  return option_named_in(entry.Message, AnalysisOptionNames, 10);
}

// The design run lists a stack of N cores as "T106-31 xN"; such a part number
// gives its count to the stack field, as when a listed design is analysed.
void split_stack_suffix(std::string& part, std::string& stack, bool stack_given) {
  // Once the outer blanks are gone, a blank that is still found has text after it. The suffix is
  // therefore never empty, and reading its first character below is valid.
  part.erase(0, part.find_first_not_of(' '));
  part.erase(part.find_last_not_of(' ') + 1);
  const std::size_t blank = part.find(' ');
  if (blank == std::string::npos) return;
  const std::string suffix = part.substr(part.find_first_not_of(' ', blank));
  const std::string count = suffix.substr(1);
  if ((suffix[0] != 'x' && suffix[0] != 'X') || count.empty() ||
      count.find_first_not_of("0123456789") != std::string::npos)
    throw UsageError("--part: '" + part + "' is not a part number (a stack is written " +
                     part.substr(0, blank) + " x2)");
  // The counts are compared as numbers, so "x2" agrees with --stack 02. Without --stack the
  // default of "1" is not held against the part; the count simply replaces it.
  if (stack_given &&
      std::strtol(stack.c_str(), nullptr, 10) != std::strtol(count.c_str(), nullptr, 10))
    throw UsageError("--part: the stack of " + part + " differs from --stack " + stack);
  part.resize(blank);
  stack = count;
}

// Writes straight into the shared design state. Options that were not given leave the rise factor,
// rise exponent and lead length as they stand there.
void apply_analyze_options(const AnalysisOptions& c) {
  DesignStateRecord& s = DesignState;
  s.ApplicationType = c.Application;
  // Without a winding option, a resonant design gets a single layer and the other applications a
  // full window.
  s.WindingType = c.Winding.value_or(c.Application == Resonant ? SingleLayer : FullWindow);
  s.WireGaugeStandard = c.Units.GaugeStandard;
  s.MeasurementUnits = c.Units.Units;
  apply_unit_labels(c.Units.Units, c.Units.GaugeStandard);
  if (c.RiseFactor)
    s.TempRiseFactor = parse_parameter("--rise-factor", *c.RiseFactor, CellTempRiseFactor);
  if (c.RiseExponent)
    s.TempRiseExponent = parse_parameter("--rise-exponent", *c.RiseExponent, CellTempRiseExponent);
  if (c.LeadLength)
    s.LeadLengthTotal = 2 * parse_parameter("--lead-length", *c.LeadLength, CellLeadLength);
}

}  // namespace

AnalysisFields analysis_fields_of(const AnalysisOptions& c, bool stack_given) {
  apply_analyze_options(c);
  std::string part = c.Part, stack = c.Stack;
  split_stack_suffix(part, stack, stack_given);
  AnalysisFields fields{part,          stack,           c.Gauge,     c.Turns,   c.Current,
                        c.PeakVoltage, c.OutputVoltage, c.Frequency, c.Ambient, c.Strands};
  // The lengths are checked after the split, so "T106-31 x2" counts as the 7 characters of
  // "T106-31".
  for (int k = 0; k < 10; ++k)
    check_field_length(AnalysisOptionNames[k], fields[k], AnalysisFieldReadLength);
  return fields;
}

AnalysisFields analysis_fields_of_mas(const AnalysisOptions& c, const std::string& path) {
  std::string text;
  const FileOutcome read = read_whole_file(path, MasDocumentMaxBytes, text);
  if (!read.Ok) throw UsageError("--mas: " + printable(read.Message));
  const MasDesign design = read_mas_design(text, c.Application);
  if (!design.Refusal.empty())
    throw UsageError("--mas: " + printable(path) + ": " + printable(design.Refusal));
  // The document has been read and accepted by now, so a refused one leaves the design state
  // untouched. The options go in first because the document's values below override some of them.
  apply_analyze_options(c);
  // A lead length given as an option wins over the document's, and a negative one in the document
  // counts as absent. The range applies to the single lead, and the total is twice that: 1.5 is
  // stored as 3.
  if (!c.LeadLength && design.LeadLength >= 0)
    DesignState.LeadLengthTotal =
        2 * parse_parameter("--mas: " + printable(path) + ": the lead length",
                            message_text("%.9g", design.LeadLength), CellLeadLength);
  // The number is turned into text so that it passes the same range check as a typed one; nine
  // significant digits are enough to bring back any float.
  if (design.MaxTemperatureRise >= 0)
    DesignState.MaxTemperatureRise =
        parse_parameter("--mas: " + printable(path) + ": the temperature rise allowed",
                        message_text("%.9g", design.MaxTemperatureRise), CellMaxTemperatureRise);
  // Replaces the gauge standard just stored from the options. The labels were set for that one, so
  // they have to be applied again.
  DesignState.WireGaugeStandard = design.GaugeStandard;
  apply_unit_labels(c.Units.Units, design.GaugeStandard);
  AnalysisFields fields = mas_analysis_fields(design);
  for (int k = 0; k < 10; ++k)
    if (fields[k].size() > AnalysisFieldReadLength)
      throw UsageError("--mas: " + printable(path) + ": the value " + fields[k] + " of " +
                       AnalysisOptionNames[k] + " is longer than the analysis window reads");
  return fields;
}

int analyze_fields_or_throw(AnalysisFields& fields, bool fields_from_options) {
  // A rejected entry throws before analyze_design is reached. Fields taken from a document get no
  // option name, since the user typed none of them.
  const EntryResult entry = accept_analysis_fields(fields);
  if (!entry.Accepted)
    throw EntryRejection(entry.Title, entry.Message,
                         fields_from_options ? rejected_option(entry) : std::string());
  return analyze_design(DesignState.ApplicationType);
}

// Reads the report rows as they stand, so the analysis has to run first.
nlohmann::json report_rows_json() {
  nlohmann::json rows = nlohmann::json::array();
  for (const ReportRow& row : AnalysisReportRows) {
    const ReportText text = report_row_text(row);
    // Each pair starts with a string, which makes the JSON library build an object and not an
    // array. The value appears both as a number and as the text of the report.
    rows.push_back({{"Label", row.Label},
                    {"Format", row.Format},
                    {"Value", json_number(row.Value)},
                    {"Unit", row.Unit},
                    {"ValueText", text.ValueText},
                    {"UnitText", text.UnitText}});
  }
  return rows;
}

}  // namespace kestrova::cli
