// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli_design_options.h"

#include "cli_common.h"
#include "state/design_state.h"

namespace kestrova::cli {

// Binds the design command's options to fields of a DesignOptions object owned by the caller.
// Nothing is read or checked at this point: CLI11 keeps references to the fields and fills them
// while it parses, so the object must stay alive and in place until parsing ends. The application,
// winding and units options have functions of their own, so a command can take them singly;
// add_design_options calls all three and adds the rest. Only --app is marked required.
void add_application_option(CLI::App* command, std::uint8_t& application) {
  add_choice_option(command, "--app", application, ApplicationChoices, "Application type")
      ->required();
}

// The optional stays empty when --winding is not given, which lets later code tell "not chosen"
// from either choice. The resonant default named in the help text is not applied here.
void add_winding_option(CLI::App* command, std::optional<std::uint8_t>& winding) {
  add_choice_option(command, "--winding", winding, WindingChoices,
                    "Winding type: full (window) or single (layer); resonant defaults to single");
}

// Display units and gauge standard are independent choices, so metric units can go with awg wire.
// The defaults appear here only as help text; the values used without these options are whatever
// the object already holds.
void add_units_options(CLI::App* command, DesignOptions& options) {
  add_choice_option(command, "--units", options.Units, UnitsChoices,
                    "Display units: metric, english or mixed (default english)");
  add_choice_option(command, "--gauge-standard", options.GaugeStandard, GaugeStandardChoices,
                    "Wire gauge standard: metric (mm), awg or swg (default awg)");
}

// CLI11 lists options in the order they are registered, and the help of --max-rise speaks of "the
// design parameters below". Keep --copper-area through --lead-length registered after it, or that
// sentence points at the wrong options.
void add_design_options(CLI::App* command, DesignOptions& o) {
  add_application_option(command, o.Application);
  add_choice_option(command, "--shape", o.Shape, ShapeChoices,
                    "Core shape: toroid, ecore or composite; wide swing defaults to composite");
  add_winding_option(command, o.Winding);
  command->add_option("--stack", o.Stack, "Number of identical cores stacked (default 1)");
  command->add_option("--strands", o.Strands,
                      "Minimum number of parallel wire strands (default 1)");
  command->add_option("--materials", o.Materials,
                      "Comma-separated materials the run may use, e.g. -31,-57 (default: every "
                      "selectable material; not for composite cores)");
  // Which electrical inputs apply depends on --app, so none of them is marked required and the
  // parser accepts a command line without them.
  command->add_option("--inductance", o.Inductance, "Inductance at maximum current, uH");
  command->add_option("--max-resistance", o.MaxResistance,
                      "Maximum DC resistance, ohm (0 = no limit)");
  command->add_option("--current", o.Current,
                      "Maximum current, A (powerline: A rms; resonant: peak A)");
  command->add_option("--inductance-min", o.InductanceMin,
                      "Inductance at minimum current, uH (swing and powerline)");
  command->add_option("--current-min", o.CurrentMin,
                      "Minimum current, A (swing; powerline: A rms)");
  command->add_option("--peak-voltage", o.PeakVoltage,
                      "Peak inductor (ON) voltage, V; PFC: peak regulator input voltage; resonant: "
                      "peak voltage");
  command->add_option("--output-voltage", o.OutputVoltage,
                      "DC output (OFF) voltage, V; PFC: regulator DC output voltage");
  // The unit follows the application: 60 means 60 Hz for powerline but 60 kHz for the others that
  // take a frequency. The number is stored as typed, without conversion here.
  command->add_option("--frequency", o.Frequency,
                      "Frequency, kHz (powerline: Hz; not for resonant, whose frequency follows "
                      "from L, I and V)");
  command->add_option("--ambient", o.Ambient, "Ambient temperature, deg C (default 55)");
  command->add_option("--max-rise", o.MaxRise,
                      "Maximum temperature rise, deg C (this and the design parameters below "
                      "default to the application's design-parameter row)");
  command->add_option("--copper-area", o.CopperArea,
                      "Minimum copper area, circular mils per A (also with the metric gauge "
                      "standard, whose current density in A/cm2 is derived from it)");
  command->add_option("--max-fill", o.MaxFill, "Maximum window fill factor, percent");
  command->add_option("--min-perm", o.MinPerm, "Minimum percent permeability under DC bias");
  command->add_option("--resistivity-factor", o.ResistivityFactor,
                      "Wire resistivity adjust factor, dimensionless (stored, not used in a "
                      "computation)");
  command->add_option("--rise-factor", o.RiseFactor, "Temperature rise factor, deg C / mW / cm2");
  command->add_option("--rise-exponent", o.RiseExponent,
                      "Temperature rise characteristic exponent, dimensionless");
  command->add_option("--lead-length", o.LeadLength, "Lead length allowance, inches, each lead");
  add_units_options(command, o);
}

}  // namespace kestrova::cli
