// SPDX-License-Identifier: GPL-3.0-or-later
// The analysis of a given design from options that mirror the analysis window's
// fields, and its report rows as analyze --format json writes them.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "analysis/analysis_input.h"
#include "frontend/design_options.h"

namespace kestrova::cli {

// Options that mirror the analysis window's fields, kept as typed.
struct AnalysisOptions {
  std::uint8_t Application = 0;
  std::string Part, Stack = "1", Gauge, Strands = "1", Turns;
  std::string Current = "0", PeakVoltage = "0", OutputVoltage = "0", Frequency = "0",
              Ambient = "25";
  std::optional<std::uint8_t> Winding;
  std::optional<std::string> RiseFactor, RiseExponent, LeadLength;
  DesignOptions Units;  // only Units and GaugeStandard are read
};

// Stores the application, winding, units and temperature-rise parameters and
// returns the window's fields; a part number "T106-31 x2" gives its count to
// the stack field (a UsageError when --stack, given, differs). A field longer
// than the window reads is a UsageError.
AnalysisFields analysis_fields_of(const AnalysisOptions& options, bool stack_given);

// The fields of the design that the MAS document at `path` describes, with the
// application, winding, units and temperature-rise parameters of `options`
// stored as analysis_fields_of stores them and the gauge standard of the
// document's wire. A document that cannot be read or analysed is a UsageError
// naming the file and what is missing or foreign in it.
AnalysisFields analysis_fields_of_mas(const AnalysisOptions& options, const std::string& path);

// The analysis window's OK on `fields`, then the analysis: returns the result of
// analyze_design (1 done). A rejected entry throws EntryRejection, naming the
// option of its field when the fields came from options.
int analyze_fields_or_throw(AnalysisFields& fields, bool fields_from_options);

// The 32 report rows: Label, Format, Value, Unit, ValueText, UnitText.
nlohmann::json report_rows_json();

}  // namespace kestrova::cli
