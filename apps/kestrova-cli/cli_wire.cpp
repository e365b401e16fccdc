// SPDX-License-Identifier: GPL-3.0-or-later
// kestrova-cli wire: looks up one wire of a gauge standard by gauge, area or diameter.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "catalog/wire_lookup.h"
#include "cli_commands.h"
#include "cli_common.h"
#include "frontend/data_records.h"
#include "state/current_design.h"
#include "state/design_state.h"
#include "state/messages.h"
#include "state/trim_spaces.h"

namespace kestrova::cli {

namespace {

// Adds the wire subcommand, which looks up one wire and prints it as text or JSON. Parsing fills a
// shared option block that is itself the query passed to look_up_wire; the command's callback only
// registers an action, and run_wire does the lookup when that action runs. The lookup reports just
// success or failure, and the wire is then read from the global CurrentDesign, so the lookup has
// to come first.
struct WireOptions : WireQuery {
  OutputFormat Format = OutputFormat::Text;
};

std::string render_wire_text(const WireData& wire) {
  std::string out;
  out += message_text("StandardTag: %s\n", trim_spaces(wire.StandardTag).c_str());
  out += message_text("Gauge: %g\n", wire.Gauge);
  out += message_text("BareDiameter: %.6g\n", wire.BareDiameter);
  out += message_text("InsulationBuild: %.6g\n", wire.InsulationBuild);
  out += message_text("InsulatedDiameter: %.6g\n", wire.InsulatedDiameter);
  out += message_text("MaxInsulatedDiameter: %.6g\n", wire.MaxInsulatedDiameter);
  out += message_text("StrandArea: %.2f\n", wire.StrandArea);
  out += message_text("OhmsPerFoot: %.6g\n", wire.OhmsPerFoot);
  out += message_text("WeightPerFoot: %.6g\n", wire.WeightPerFoot);
  return out;
}

// The return value is the exit status: 1 leaves out untouched after the error message, 0 means out
// holds the whole document.
int run_wire(const WireOptions& options, std::string& out) {
  if (!look_up_wire(options)) {
    print_error("no wire");
    return 1;
  }
  // A reference into the shared design state, not a copy, so nothing may change CurrentDesign
  // between the lookup and the formatting.
  const WireData& wire = CurrentDesign.Wire;
  out = options.Format == OutputFormat::Json ? wire_json(wire).dump(2) + "\n"
                                             : render_wire_text(wire);
  return 0;
}

}  // namespace

void add_wire_command(CLI::App& app) {
  // CLI11 keeps references to these fields and writes them during parsing, after this function has
  // returned. The callback's copy of the pointer keeps the block alive until then.
  auto options = std::make_shared<WireOptions>();
  CLI::App* command = app.add_subcommand(
      "wire",
      "Look up a magnet wire by gauge, strand area or insulated diameter. Diameters and "
      "build are in inches, areas in circular mils, resistance in ohms per foot and weight "
      "in pounds per foot of one strand at 20 deg C. Prints \"no wire\" and exits 1 when "
      "no wire qualifies.");

  // IsMember used as a transform also rewrites the input to the listed spelling, so AWG is stored
  // as awg.
  command
      ->add_option("--standard", options->StandardName,
                   "Gauge standard: metric (gauge is the nominal diameter in mm), awg or swg")
      ->required()
      ->transform(CLI::IsMember({"metric", "awg", "swg"}, CLI::ignore_case));
  command
      ->add_option("--by", options->ModeName,
                   "What VALUE is: gauge (that gauge), area (largest wire of at most VALUE "
                   "cmil) or diameter (largest wire of at most VALUE inches over the enamel)")
      ->required()
      ->transform(CLI::IsMember({"gauge", "area", "diameter"}, CLI::ignore_case));
  command
      ->add_option(
          "VALUE", options->Value,
          "Gauge number, also written \"# 18\" (AWG also 00, 000, 0000; metric the nominal "
          "diameter in mm), "
          "strand area in cmil, or insulated diameter in inches")
      ->required();

  add_format_option(command, options->Format, false);

  command->callback(
      [options] { set_action([options](std::string& out) { return run_wire(*options, out); }); });
}

}  // namespace kestrova::cli
