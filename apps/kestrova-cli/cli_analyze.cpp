// SPDX-License-Identifier: GPL-3.0-or-later
// The analyze subcommand and `design --analyze K`: one analysis of a given design
// through the analysis window's entry checks, printed as its two report pages.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>

#include "analysis/analysis_engine.h"
#include "analysis/analysis_input.h"
#include "analysis/report_values.h"
#include "cli_analyze_options.h"
#include "cli_common.h"
#include "cli_design.h"
#include "cli_design_options.h"
#include "cli_output_files.h"
#include "cli_report_pdf.h"
#include "engine/results_list.h"
#include "files/results_csv.h"
#include "frontend/analysis_run.h"
#include "state/current_design.h"
#include "state/design_state.h"
#include "state/messages.h"

namespace kestrova::cli {

namespace {

// The label is padded to 22 characters, so after the blank the value starts in column 24. A longer
// label is not cut and pushes its value to the right.
std::string report_line(const ReportRow& row) {
  const ReportText text = report_row_text(row);
  return message_text("%-22s %s %s\n", row.Label, text.ValueText.c_str(), text.UnitText.c_str());
}

// Only the core name (field 0) and the wire name (field 2) come from the typed fields. Stack,
// strands, turns and the report rows are read from the shared state, so an analysis has to have
// succeeded first.
std::string render_report_text(const AnalysisFields& fields) {
  const DesignStateRecord& s = DesignState;
  std::string out = message_text("%s ANALYSIS\n", ApplicationCaptions[s.ApplicationType]);
  out += message_text("CORE: %s X %d  WIRE: %s X %d  TURNS: %.0f\n", fields[0].c_str(),
                      s.StackedCores, fields[2].c_str(), s.WireStrands, CurrentDesign.Turns);
  out += "\nELECTRICAL PROPERTIES:\n";
  // The position in AnalysisReportRows decides the section: the first ElectricalRowCount rows are
  // electrical and the rest mechanical. A row added in the wrong place prints under the wrong
  // heading.
  for (int i = 0; i < ElectricalRowCount; ++i) out += report_line(AnalysisReportRows[i]);
  out += "\nMECHANICAL PROPERTIES:\n";
  for (int i = ElectricalRowCount; i < ReportRowCount; ++i)
    out += report_line(AnalysisReportRows[i]);
  return out;
}

std::string render_report_json() { return report_rows_json().dump(2) + "\n"; }

// The analysis window's OK on `fields` and the analysis. A rejected entry throws
// (exit status 2), naming the option when the fields came from options; a failed
// analysis returns 1 (its message is already on stderr).
int accept_and_analyze(AnalysisFields& fields, bool fields_from_options) {
  // The result has three cases: -1 gets its message printed here, 0 fails without a further
  // message, and a positive value is success. Both failures become exit status 1.
  const int result = analyze_fields_or_throw(fields, fields_from_options);
  if (result == -1) print_error("kestrova-cli: a catalog line could not be read");
  return result <= 0 ? 1 : 0;
}

// Passes on whether --stack was typed, not just its value, because a stack can also come with the
// part number. StackOption stays null until add_analyze_options has run, hence the null test
// before count().
AnalysisFields analysis_fields_of(const AnalyzeCommand& c) {
  return analysis_fields_of(static_cast<const AnalysisOptions&>(c),
                            c.StackOption && c.StackOption->count() > 0);
}

// Each row gives the raw value with its format and unit, and beside them the texts the printed
// report shows, so a reader can take either the number or the display form.
std::string render_report_csv() {
  TextTable table;
  table.Columns = {"Label", "Format", "Value", "Unit", "ValueText", "UnitText"};
  for (const ReportRow& row : AnalysisReportRows) {
    const ReportText text = report_row_text(row);
    table.Rows.push_back(
        {row.Label, row.Format, float_text(row.Value), row.Unit, text.ValueText, text.UnitText});
  }
  return render_csv(table);
}

// The analysis of `fields`, then the document, and the printed report page in
// `pdf` when one is asked for.
int analyze_fields(AnalysisFields fields, OutputFormat format,
                   const std::optional<std::string>& pdf, std::string& out,
                   bool fields_from_options = false) {
  // A failed analysis returns before the PDF is written or `out` is filled, so no document is made
  // from a half-finished state. The fields are a by-value copy because accept_and_analyze takes
  // them by non-const reference.
  if (const int status = accept_and_analyze(fields, fields_from_options)) return status;
  if (pdf) write_analysis_report_pdf(*pdf, fields);
  switch (format) {
    case OutputFormat::Json:
      out = render_report_json();
      break;
    case OutputFormat::Csv:
      out = render_report_csv();
      break;
    default:
      out = render_report_text(fields);
  }
  return 0;
}

// --part, --gauge and --turns give the design unless a MAS document does.
void check_design_given(const AnalyzeCommand& c) {
  // DesignGiven is set by any one of the three options, so --mas with --part alone still goes on
  // to the checks below and is told that --gauge is required.
  if (c.Mas && !c.DesignGiven) return;
  const std::pair<const char*, const std::string*> required[3] = {
      {"--part", &c.Part}, {"--gauge", &c.Gauge}, {"--turns", &c.Turns}};
  for (const auto& [name, value] : required)
    if (value->empty()) throw UsageError(std::string(name) + " is required");
}

int run_analyze(const AnalyzeCommand& c, std::string& out) {
  check_design_given(c);
  // --mas names an input file when no design option was typed and an output file otherwise. The
  // output check below and the write at the end both depend on this one flag.
  const bool reads_mas = c.Mas && !c.DesignGiven;
  check_output_path("--pdf", c.Pdf);
  check_output_path("--spice", c.Spice);
  if (!reads_mas) check_output_path("--mas", c.Mas);
  const AnalysisFields fields =
      reads_mas ? analysis_fields_of_mas(c, *c.Mas) : analysis_fields_of(c);
  // Entries read from a MAS document were not typed as options, so a rejection must not name one;
  // the last argument turns that off.
  int status = analyze_fields(fields, c.Format, c.Pdf, out, !reads_mas);
  // The writers get only a path, not the fields, so they have to follow the analysis. Each step
  // runs only while the status is 0: a failed subcircuit also stops the MAS document.
  if (status == 0 && c.Spice) status = write_spice_file(*c.Spice);
  if (status == 0 && c.Mas && !reads_mas)
    status = write_mas_file(*c.Mas, MasRequirement::AnalysedInductance);
  return status;
}

const char* const AnalyzeDescription =
    "Analyse one given design: core, stack, wire, strands and turns under the "
    "operating conditions of an application. Values are typed as in the "
    "analysis window: digits and a decimal point (the ambient also a minus "
    "sign, counts digits only), at most 13 characters; an operating "
    "condition of 0 means none.";

}  // namespace

int run_analysis_of_design(int row, OutputFormat format, const std::optional<std::string>& pdf,
                           std::string& out) {
  // Checked before result_at reads the row. Rows count from 0, so a run that listed 12 designs
  // accepts 0 to 11.
  if (row < 0 || row >= DesignState.DesignCount)
    throw NothingFound(message_text("--analyze: the run has no design row %d (it listed %d)", row,
                                    DesignState.DesignCount));
  if (result_at(row).Turns < 1)
    throw UsageError(message_text("--analyze: design row %d has no turns", row));
  DesignState.SelectedDesign = row;
  // fields_from_options keeps its default of false here, because the values come from the results
  // list and not from options the user typed.
  return analyze_fields(analysis_fields_from_results(row), format, pdf, out);
}

// Does not call check_design_given. A missing part, gauge or turns is caught at parsing, as long
// as the command keeps the required marks that add_analyze_options sets.
int analyze_given_design(const AnalyzeCommand& command) {
  AnalysisFields fields = analysis_fields_of(command);
  return accept_and_analyze(fields, true);
}

// The options are bound to the members of `c` by reference, so `c` must stay alive and in place
// until parsing and the action are done.
void add_analyze_options(CLI::App* analyze, AnalyzeCommand& c) {
  add_application_option(analyze, c.Application);
  analyze
      ->add_option(
          "--part", c.Part,
          "Core part number, e.g. T106-31; a listed stack such as \"T106-31 x2\" also sets --stack")
      ->required();
  // default_str only sets the text shown in the help. It does not raise count(), so an untyped
  // --stack can still be told from a typed 1.
  c.StackOption = analyze->add_option("--stack", c.Stack, "Number of identical cores stacked")
                      ->default_str("1");
  analyze->add_option("--gauge", c.Gauge, "Wire gauge as typed, e.g. 18, \"# 000 AWG\", 0.56")
      ->required();
  analyze->add_option("--strands", c.Strands, "Parallel wire strands")->default_str("1");
  analyze->add_option("--turns", c.Turns, "Number of turns")->required();
  analyze
      ->add_option("--current", c.Current,
                   "DC bias current, A (powerline: AC current, A rms; resonant: peak A)")
      ->default_str("0");
  analyze
      ->add_option("--peak-voltage", c.PeakVoltage,
                   "Peak inductor voltage, V (PFC: peak regulator input; resonant: peak)")
      ->default_str("0");
  analyze
      ->add_option("--output-voltage", c.OutputVoltage,
                   "DC output voltage, V (PFC: regulator DC output)")
      ->default_str("0");
  analyze->add_option("--frequency", c.Frequency, "Frequency, kHz (powerline: Hz)")
      ->default_str("0");
  analyze->add_option("--ambient", c.Ambient, "Ambient temperature, deg C")->default_str("25");
  add_winding_option(analyze, c.Winding);
  add_units_options(analyze, c.Units);
  analyze->add_option("--rise-factor", c.RiseFactor,
                      "Temperature rise factor, deg C / mW / cm2 (default 1)");
  analyze->add_option("--rise-exponent", c.RiseExponent,
                      "Temperature rise characteristic exponent (default 0.833)");
  analyze->add_option("--lead-length", c.LeadLength,
                      "Lead length allowance, inches, each lead (default 1.25)");
}

void add_analyze_command(CLI::App& app) {
  // Shared ownership keeps the bound option targets alive after this function returns; the
  // callback and the action each hold a copy of the pointer.
  auto c = std::make_shared<AnalyzeCommand>();
  CLI::App* analyze = app.add_subcommand("analyze", AnalyzeDescription);
  add_analyze_options(analyze, *c);
  add_format_option(analyze, c->Format, true);
  add_report_pdf_option(analyze, c->Pdf);
  analyze->add_option("--spice", c->Spice,
                      "Also write the analysed inductor as an ngspice subcircuit to FILE");
  analyze->add_option(
      "--mas", c->Mas,
      "With --part, --gauge and --turns: also write the analysed inductor as a MAS document "
      "(class A, SI units) to FILE. Without them: analyse the design of the MAS document FILE, "
      "whose core is a catalog part, under --app");
  CLI::Option* design_options[3] = {analyze->get_option("--part"), analyze->get_option("--gauge"),
                                    analyze->get_option("--turns")};
  // add_analyze_options marks these three as required, but a MAS document can take their place.
  // The parser's rule is lifted here and check_design_given applies it again once it is known
  // which case holds.
  for (CLI::Option* option : design_options) option->required(false);
  analyze->callback([c, design_options] {
    // count() is meaningful only after parsing, so DesignGiven is worked out in the callback,
    // before run_analyze reads it.
    c->DesignGiven = std::any_of(std::begin(design_options), std::end(design_options),
                                 [](const CLI::Option* option) { return option->count() > 0; });
    set_action([c](std::string& out) { return run_analyze(*c, out); });
  });
}

}  // namespace kestrova::cli
