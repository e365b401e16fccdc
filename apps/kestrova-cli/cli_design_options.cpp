// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli_design_options.h"

#include <cstring>
#include <map>
#include <sstream>

#include "engine/requirement_entry.h"
#include "state/design_state.h"
#include "state/messages.h"

namespace kestrova::cli {

namespace {

void select_materials(const std::string& list) {
  DesignStateRecord& s = DesignState;
  for (auto& slot : s.SelectedMaterials) slot[0] = '\0';
  bool selected = false;
  std::stringstream stream(list);
  std::string item;
  while (std::getline(stream, item, ',')) {
    item.erase(0, item.find_first_not_of(' '));
    item.erase(item.find_last_not_of(' ') + 1);
    if (item.empty()) continue;
    int slot = -1;
    for (int i = 0; i < SelectableMaterials; ++i)
      if (item == MaterialSlotDesignations[i]) slot = i;
    if (slot < 0) {
      std::string known;
      for (const char* designation : MaterialSlotDesignations)
        known += (known.empty() ? "" : " ") + std::string(designation);
      throw UsageError("--materials: '" + item + "' is not a selectable material (" + known + ")");
    }
    std::snprintf(s.SelectedMaterials[slot], sizeof s.SelectedMaterials[slot], "%s",
                  MaterialSlotDesignations[slot]);
    selected = true;
  }
  // With no material the run would walk the catalog and blame the energy product.
  if (!selected) throw UsageError("--materials: no material given");
}

// A rejection names the option of the field its message points at.
void check(const EntryResult& result, const char* const* names, int count) {
  if (!result.Accepted)
    throw EntryRejection(result.Title, result.Message,
                         option_named_in(result.Message, names, count));
}

void check_lengths(const std::optional<std::string>* const* given, const char* const* names,
                   int count) {
  for (int k = 0; k < count; ++k)
    if (*given[k]) check_field_length(names[k], **given[k], EntryFieldLength);
}

void apply_parameters(const DesignOptions& o) {
  DesignStateRecord& s = DesignState;
  // Like the gauge list, the standard takes effect at once: the copper-area field
  // is then read as a current density for the metric standard.
  s.WireGaugeStandard = o.GaugeStandard;
  ParameterFields fields = parameter_fields_from_state(s.ApplicationType);
  const std::optional<std::string>* given[9] = {
      &o.MaxRise,    &o.CopperArea,   &o.MaxFill,    &o.MinPerm, &o.ResistivityFactor,
      &o.RiseFactor, &o.RiseExponent, &o.LeadLength, &o.Ambient};
  const char* const names[9] = {"--max-rise",      "--copper-area",        "--max-fill",
                                "--min-perm",      "--resistivity-factor", "--rise-factor",
                                "--rise-exponent", "--lead-length",        "--ambient"};
  check_lengths(given, names, 9);
  for (int k = 0; k < 9; ++k)
    if (*given[k]) fields[k] = **given[k];
  if (o.CopperArea && o.GaugeStandard == MetricGauge) {
    const float cmil_per_amp = parse_number("--copper-area", *o.CopperArea);
    if (cmil_per_amp <= 0) throw UsageError("--copper-area must be positive");
    fields[1] = message_text("%.6g", CurrentDensityConstant / cmil_per_amp);
  }
  check(accept_design_parameters(fields, o.Units, o.GaugeStandard), names, 9);
}

void apply_requirements(const DesignOptions& o) {
  const int app = DesignState.ApplicationType;
  RequirementFields fields = requirement_fields_from_state(app);
  const std::optional<std::string>* given[11] = {&o.Inductance,    &o.MaxResistance, &o.Current,
                                                 &o.InductanceMin, &o.CurrentMin,    &o.PeakVoltage,
                                                 &o.OutputVoltage, &o.Frequency,     &o.Ambient,
                                                 &o.Stack,         &o.Strands};
  const char* const names[11] = {"--inductance",     "--max-resistance", "--current",
                                 "--inductance-min", "--current-min",    "--peak-voltage",
                                 "--output-voltage", "--frequency",      "--ambient",
                                 "--stack",          "--strands"};
  check_lengths(given, names, 11);
  for (int k = 0; k < 11; ++k)
    if (*given[k]) fields[k] = **given[k];
  // The requirements window recomputes the resonant frequency whenever a field is left.
  if (app == Resonant) update_resonant_frequency(fields);
  check(accept_requirements(fields), names, 11);
}

}  // namespace

void add_application_option(CLI::App* command, std::uint8_t& application) {
  add_choice_option(command, "--app", application,
                    {{"dc-biased", DcBiased},
                     {"controlled-swing", ControlledSwing},
                     {"wide-swing", WideSwing},
                     {"pfc-boost", PfcBoost},
                     {"powerline", PowerlineFrequency},
                     {"resonant", Resonant}},
                    "Application type")
      ->required();
}

void add_winding_option(CLI::App* command, std::optional<std::uint8_t>& winding) {
  add_choice_option(command, "--winding", winding, {{"full", FullWindow}, {"single", SingleLayer}},
                    "Winding type: full (window) or single (layer); resonant defaults to single");
}

void add_units_options(CLI::App* command, DesignOptions& options) {
  add_choice_option(
      command, "--units", options.Units,
      {{"metric", MetricUnits}, {"english", EnglishUnits}, {"mixed", MixedEnglishUnits}},
      "Display units: metric, english or mixed (default english)");
  add_choice_option(command, "--gauge-standard", options.GaugeStandard,
                    {{"metric", MetricGauge}, {"awg", AwgGauge}, {"swg", SwgGauge}},
                    "Wire gauge standard: metric (mm), awg or swg (default awg)");
}

void add_design_options(CLI::App* command, DesignOptions& o) {
  add_application_option(command, o.Application);
  add_choice_option(command, "--shape", o.Shape,
                    {{"toroid", Toroid}, {"ecore", ECore}, {"composite", Composite}},
                    "Core shape: toroid, ecore or composite; wide swing defaults to composite");
  add_winding_option(command, o.Winding);
  command->add_option("--stack", o.Stack, "Number of identical cores stacked (default 1)");
  command->add_option("--strands", o.Strands,
                      "Minimum number of parallel wire strands (default 1)");
  command->add_option("--materials", o.Materials,
                      "Comma-separated materials the run may use, e.g. -31,-57 (default: every "
                      "selectable material; not for composite cores)");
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

void apply_design_options(const DesignOptions& o) {
  DesignStateRecord& s = DesignState;
  s.ApplicationType = o.Application;
  const std::uint8_t default_shape = o.Application == WideSwing ? Composite : Toroid;
  const std::uint8_t default_winding = o.Application == Resonant ? SingleLayer : FullWindow;
  s.CoreShape = o.Shape.value_or(default_shape);
  s.WindingType = o.Winding.value_or(default_winding);
  // Options the run would ignore are refused, so that none seems to take effect.
  if (o.Frequency && o.Application == Resonant)
    throw UsageError(
        "--frequency: a resonant inductor runs where its reactance matches V/I; the frequency "
        "follows from --inductance, --current and --peak-voltage");
  if (o.Materials && s.CoreShape == Composite)
    throw UsageError(
        "--materials: composite cores are made of their own materials (-181, -187), which the "
        "material selection does not hold");
  if (o.Materials) select_materials(*o.Materials);
  apply_parameters(o);
  apply_requirements(o);
}

}  // namespace kestrova::cli
