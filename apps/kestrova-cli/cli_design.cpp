// SPDX-License-Identifier: GPL-3.0-or-later
// The design subcommand: one automatic design run from options that mirror the
// requirements and design-parameters windows, printed as the data table shows it.
#include "cli_design.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <nlohmann/json.hpp>

#include "cli_common.h"
#include "cli_design_options.h"
#include "cli_output_files.h"
#include "cli_pages.h"
#include "engine/design_driver.h"
#include "engine/results_list.h"
#include "files/design_file.h"
#include "files/results_csv.h"
#include "frontend/design_records.h"
#include "state/current_design.h"
#include "state/design_state.h"
#include "state/fixed_text.h"
#include "state/messages.h"

namespace kestrova::cli {

namespace {

struct DesignCommand {
  DesignOptions Options;
  OutputFormat Format = OutputFormat::Text;
  // Empty means the table is printed; otherwise the row to analyse, counted from 0.
  std::optional<int> Analyze;
  std::optional<std::string> Pdf;
  std::optional<std::string> Save;
  std::optional<std::string> Png, Size;
  int Row = 0;  // the selected design: the table printout's scroll position
  // Tells a typed --row 0 from the default 0, which spice_row needs to find a conflict with
  // --analyze.
  bool RowGiven = false;
  std::optional<std::string> Spice;
  std::optional<std::string> Mas;
};

std::string stacked_note() { return DesignState.StackedCores > 1 ? "  ( # Stacked )" : ""; }

// The first body row holds the units, so design i stands in body row i + 1. That row also carries
// the stacked note under the part number and the gauge label under WIRE.
TextTable electrical_table() {
  TextTable table;
  table.Columns = {"CORE P/N", "PRICE", "AL",    "TURNS",     "WIRE",    "%FILL",    "Rdc",
                   "Rac",      "Bac",   "%PERM", "Core Loss", "Cu Loss", "Temp Rise"};
  table.Rows.reserve(static_cast<std::size_t>(rows_to_show()) + 1);
  table.Rows.push_back({stacked_note(), "US$", "nH", "", DesignState.GaugeLabel, "", "", "",
                        "Gauss", "", "Watts", "Watts", "deg C"});
  for (int i = 0; i < rows_to_show(); ++i) {
    const DesignResult& r = result_at(i);
    table.Rows.push_back({r.PartNumber, price_text(r.Price, 6), fixed_text(r.AL, 6, 0),
                          integer_text(r.Turns, 4), wire_cell(r),
                          fixed_text(r.WindowFillPercent, 6, 1), fixed_text(r.DcResistance, 6, 4),
                          fixed_text(r.AcResistance, 6, 4), fixed_text(r.AcFluxDensity, 6, 1),
                          fixed_text(r.PercentPerm, 6, 1), fixed_text(r.CoreLoss, 6, 2),
                          fixed_text(r.CopperLoss, 6, 2), fixed_text(r.TemperatureRise, 6, 1)});
  }
  return table;
}

// A heading over the columns First to Last of a table.
struct GroupHeading {
  // Last is itself part of the span, so a heading over a single column has First equal to Last.
  std::size_t First, Last;
  std::string Text;
};

// The line of group headings above a table: the first column's heading starts
// the line, each other one is centred over its columns.
std::string group_line(const TextTable& table, const std::vector<GroupHeading>& headings) {
  const std::vector<std::size_t> widths = column_widths(table);
  std::vector<std::size_t> starts(widths.size(), 0);
  // The 2 is the gap between columns and has to agree with the one render_text leaves, or the
  // headings drift off their columns. Widths 8, 6 and 5 give the starts 0, 10 and 18.
  for (std::size_t c = 1; c < widths.size(); ++c) starts[c] = starts[c - 1] + widths[c - 1] + 2;
  std::string line;
  for (const GroupHeading& heading : headings) {
    // From the start of the first column to the end of the last, gaps included: with those widths,
    // columns 1 to 2 span 18 + 5 - 10 = 13 characters.
    const std::size_t span = starts[heading.Last] + widths[heading.Last] - starts[heading.First];
    std::size_t start = starts[heading.First];
    // A 5-character heading in that span moves (13 - 5) / 2 = 4 to the right, to position 14. A
    // heading wider than its span stays at the left edge; the size test also keeps the unsigned
    // subtraction from wrapping.
    if (heading.First > 0 && heading.Text.size() < span) start += (span - heading.Text.size()) / 2;
    // When the previous heading ran past its columns, this one starts one blank after it. This
    // also keeps start from falling below line.size(), which would wrap the count in the append
    // below.
    if (!line.empty()) start = std::max(start, line.size() + 1);
    line.append(start - line.size(), ' ');
    line += heading.Text;
  }
  line.erase(line.find_last_not_of(' ') + 1);
  return line + "\n";
}

// Toroids and E-cores use different captions but the same 13 columns in the same places, so one
// set of group headings serves both. A column added to one shape has to be added to the other.
std::string dimensional_text() {
  const DesignStateRecord& s = DesignState;
  const bool ecore = s.CoreShape == ECore;
  // Applied to the core, wire and wound lengths only. Ac and Lm are printed unscaled, because
  // their heading always says cm.
  const float lf = s.LengthFactor;
  TextTable table;
  if (ecore)
    table.Columns = {stacked_note(), "",           "A",   "B",     "C",    "Ac",      "Lm",
                     "TURNS",        s.GaugeLabel, "DIA", "BUILD", "W HT", "FLANGE H"};
  else
    table.Columns = {stacked_note(), "",           "OD",  "ID", "HEIGHT", "Ac",    "Lm",
                     "TURNS",        s.GaugeLabel, "DIA", "OD", "ID",     "HEIGHT"};
  table.Rows.reserve(static_cast<std::size_t>(rows_to_show()));
  for (int i = 0; i < rows_to_show(); ++i) {
    const DesignResult& r = result_at(i);
    // Dimensions and wire data are kept in arrays beside the results and share the index i with
    // them.
    const ResultDims& d = ResultsList.Dims[i];
    const ResultWire& w = ResultsList.Wires[i];
    const float core[3] = {ecore ? d.A : d.OD, ecore ? d.B : d.ID, ecore ? d.C : d.HT};
    // The order follows the captions: build, winding height and flange height for E-cores, outer
    // diameter, inner diameter and height for toroids. WoundHeight is therefore second for one
    // shape and third for the other.
    const float wound[3] = {ecore ? r.WindingBuild : r.WoundOD, ecore ? r.WoundHeight : r.WoundID,
                            ecore ? r.BobbinDim : r.WoundHeight};
    table.Rows.push_back({r.PartNumber, "      ", fixed_text(core[0] * lf, 6, 3),
                          fixed_text(core[1] * lf, 6, 3), fixed_text(core[2] * lf, 6, 3),
                          fixed_text(d.Ac, 6, 2), fixed_text(d.Lm, 6, 2), integer_text(r.Turns, 6),
                          wire_cell(r), fixed_text(w.MaxInsulatedDiameter * lf, 6, 3),
                          fixed_text(wound[0] * lf, 6, 3), fixed_text(wound[1] * lf, 6, 3),
                          fixed_text(wound[2] * lf, 6, 3)});
  }
  // The numbers are column positions in the table above and must be changed along with its
  // columns. Column 1 is a blank spacer and has no heading.
  const std::vector<GroupHeading> headings{
      {0, 0, "CORE P/N"},
      {2, 4, message_text("CORE DIMENSIONS, %s", s.LengthUnitLabel)},
      {5, 6, "MAGNETIC, cm"},
      {7, 9, "____ WIRE ____"},
      {10, 12, message_text("WOUND DIMENSIONS, %s", s.LengthUnitLabel)}};
  return group_line(table, headings) + render_text(table);
}

std::string requirement_block() {
  const DesignStateRecord& s = DesignState;
  TextTable table;
  table.Columns = {"REQUIREMENT", "VALUE", "UNIT"};
  for (int line = 0; line < 9; ++line) {
    // Which of the nine lines apply depends on the application; the hidden ones are left out
    // entirely and leave no blank row.
    if (requirement_line_hidden(s.ApplicationType, line)) continue;
    const RequirementTextRow& row = s.RequirementText[line];
    table.Rows.push_back({row.Caption, row.Value, row.Unit});
  }
  return render_text(table);
}

// Reads row 0, so it needs at least one design. run_design has already thrown when the run found
// none.
std::string status_line() {
  return message_text("%3d Designs, First CORE: %s\n", DesignState.DesignCount,
                      result_at(0).PartNumber);
}

std::string render_design_json() { return design_document_json().dump(2) + "\n"; }

std::string render_design_text() {
  std::string out = std::string(ApplicationCaptions[DesignState.ApplicationType]) + "\n\n";
  out += requirement_block() + "\nELECTRICAL PROPERTIES DATA\n" + render_text(electrical_table());
  out += "\nDIMENSIONAL PROPERTIES DATA\n" + dimensional_text();
  out += "\nSTATUS:\n" + status_line();
  return out;
}

}  // namespace

// Several strands print as a count and a name, the count padded to three places; a single strand
// prints the name alone.
std::string wire_cell(const DesignResult& row) {
  if (row.Strands > 1) return message_text("%3d x %s", row.Strands, row.WireName);
  return row.WireName;
}

namespace {

// The row whose model --spice and --mas write: the selected row, or the one
// --analyze shows.
int spice_row(const DesignCommand& command) {
  // Without --analyze this is --row, or row 0 by default.
  if (!command.Analyze) return command.Row;
  // Only a typed --row can conflict: --analyze 5 alone gives row 5, while --row 3 --analyze 5 is
  // refused. run_design calls this on each run, so the refusal does not depend on --spice or
  // --mas.
  if (command.RowGiven && command.Row != *command.Analyze)
    throw UsageError("--row: differs from --analyze; the model is of the analysed row");
  return *command.Analyze;
}

// The files of the analysed row that --spice and --mas ask for.
int write_models(const DesignCommand& command) {
  // Has to follow a successful analysis of the wanted row, since the writers are given a path and
  // no row. A failed subcircuit returns at once and the MAS document is not written.
  if (command.Spice)
    if (const int status = write_spice_file(*command.Spice)) return status;
  if (command.Mas) return write_mas_file(*command.Mas, MasRequirement::DesignRun);
  return 0;
}

int run_design(const DesignCommand& command, std::string& out) {
  // The option conflict and the output paths are checked before the state is touched, so a command
  // line that fails here costs no design run.
  const int model_row = spice_row(command);
  check_output_path("--save", command.Save);
  check_output_path("--pdf", command.Pdf);
  check_output_path("--png", command.Png);
  check_output_path("--spice", command.Spice);
  check_output_path("--mas", command.Mas);
  apply_design_options(command.Options);
  run_auto_design();
  // The steps below read rows of the results list, so an empty run has to end here.
  if (DesignState.DesignCount == 0) throw NothingFound("no design meets the requirements");
  // Saved before an analysis, which works in the same state; the table row
  // chosen for the printout is the design the file keeps selected.
  if (command.Save) {
    DesignState.SelectedDesign = command.Row;
    std::string text;
    // Fills `text` with the file's contents or reports why it cannot; on failure the command ends
    // before any table or analysis is produced.
    const FileOutcome checked = design_file_for_saving(*command.Save, text);
    if (!checked.Ok) {
      print_error("kestrova-cli: " + printable(checked.Message));
      return 1;
    }
    add_output_file("--save", *command.Save, std::move(text));
  }
  if (command.Analyze) {
    // Here `out` receives the analysis in place of the design table, and --pdf goes to the
    // analysis report in place of the table pages.
    const int status = run_analysis_of_design(*command.Analyze, command.Format, command.Pdf, out);
    if (status != 0) return status;
    return write_models(command);
  }
  if (command.Pdf) write_design_pages(*command.Pdf, command.Row);
  if (command.Png) write_design_png(*command.Png, command.Size, command.Row);
  out = render_design(command.Format);
  if (!command.Spice && !command.Mas) return 0;
  // The document is rendered before the analysis overwrites the working record.
  std::string analysis;
  // Only the state this analysis leaves behind is wanted, for write_models; its text is dropped.
  // No PDF path is passed, because the report would otherwise go to the same file as the table
  // pages written above.
  const int analysed =
      run_analysis_of_design(model_row, OutputFormat::Text, std::nullopt, analysis);
  if (analysed != 0) return analysed;
  return write_models(command);
}

}  // namespace

// Takes everything from the shared state, so it has to be called after a run and before an
// analysis changes the working record.
std::string render_design(OutputFormat format) {
  switch (format) {
    case OutputFormat::Json:
      return render_design_json();
    case OutputFormat::Csv:
      return results_csv_text();
    default:
      return render_design_text();
  }
}

void add_design_command(CLI::App& app) {
  // The options write into this object by reference and the action reads it after this function
  // has returned, so the callback and the action share its ownership.
  auto command = std::make_shared<DesignCommand>();
  CLI::App* design = app.add_subcommand(
      "design",
      "Run one automatic design: walk the catalog and list up to 40 designs. Values are typed "
      "as in the requirements and design-parameters windows: digits and a decimal point (the "
      "ambient also a minus sign, counts digits only), at most 11 characters; a rejected entry "
      "prints its rule's message and exits 2. Run messages go to stderr as \"TITLE: text\".");
  add_design_options(design, command->Options);
  add_format_option(design, command->Format, true);
  // The check covers only the capacity of the results list. Whether the run really listed row K is
  // known later and tested in run_analysis_of_design.
  design
      ->add_option("--analyze", command->Analyze,
                   "Analyse design row K of the run (0 = first), as the analysis window loads a "
                   "selected design, and print the analysis instead of the table")
      ->check(whole_number(0, ResultsListSize - 1));
  design->add_option("--pdf", command->Pdf,
                     "Also write the printout to FILE: the data table as PRINT prints it (a "
                     "landscape page of the electrical and one of the dimensional view) or, with "
                     "--analyze K, the analysis report of that design (one portrait page)");
  CLI::Option* png = design->add_option(
      "--png", command->Png,
      "Also write the electrical page of the printout to FILE as an antialiased PNG image");
  design->add_option("--size", command->Size, "PNG size in pixels, WIDTHxHEIGHT (default 1100x850)")
      ->needs(png);
  add_table_row_option(design, command->Row);
  design->add_option("--save", command->Save,
                     "Also save the design and the run's results as a design file, which "
                     "'kestrova-cli open' and the desktop program read (failure: exit 1)");
  design->add_option("--spice", command->Spice,
                     "Also write the inductor of the design row (--row, or --analyze K), analysed "
                     "as the analysis window loads it, as an ngspice subcircuit to FILE");
  design->add_option("--mas", command->Mas,
                     "Also write the design row (--row, or --analyze K), analysed as the analysis "
                     "window loads it, as a MAS document (class A, SI units) to FILE");
  // The callback runs after parsing, when the count of --row is final. The option is looked up by
  // the name add_table_row_option gives it, so the two names must stay the same.
  design->callback([command, design] {
    command->RowGiven = design->get_option("--row")->count() > 0;
    set_action([command](std::string& out) { return run_design(*command, out); });
  });
}

}  // namespace kestrova::cli
