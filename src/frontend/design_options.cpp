// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontend/design_options.h"

#include <cstdio>
#include <sstream>

#include "engine/requirement_entry.h"
#include "state/design_state.h"
#include "state/messages.h"

namespace kestrova::cli {

namespace {

// Loads typed design options into the global DesignState. apply_design_options sets application,
// shape and winding first, because later steps depend on them, then handles materials, design
// parameters and requirements. The last two work alike: they take the complete set of fields from
// the state, overlay the options given, and submit the whole set to the entry check, so an option
// left out leaves its field as loaded. A refusal throws at once, with the assignments made before
// it still in place.
void select_materials(const std::string& list) {
  DesignStateRecord& s = DesignState;
  for (auto& slot : s.SelectedMaterials) slot[0] = '\0';
  bool selected = false;
  std::stringstream stream(list);
  std::string item;
  while (std::getline(stream, item, ',')) {
    item.erase(0, item.find_first_not_of(' '));
    item.erase(item.find_last_not_of(' ') + 1);
    // Blank items, as in a,,b, are skipped; a list with nothing else ends in the error after the
    // loop.
    if (item.empty()) continue;
    int slot = -1;
    // The slot comes from the table, not from the order typed, so a repeated name only rewrites
    // its own slot.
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
  // The fields are loaded in the standard being applied: under the metric one the
  // copper-area field holds a current density, as the entry then reads it.
  s.WireGaugeStandard = o.GaugeStandard;
  ParameterFields fields = parameter_fields_from_state(s.ApplicationType);
  // Entry k of given, names and fields must describe the same field; the copper-area step below
  // relies on its being number 1.
  const std::optional<std::string>* given[9] = {
      &o.MaxRise,    &o.CopperArea,   &o.MaxFill,    &o.MinPerm, &o.ResistivityFactor,
      &o.RiseFactor, &o.RiseExponent, &o.LeadLength, &o.Ambient};
  const char* const names[9] = {"--max-rise",      "--copper-area",        "--max-fill",
                                "--min-perm",      "--resistivity-factor", "--rise-factor",
                                "--rise-exponent", "--lead-length",        "--ambient"};
  check_lengths(given, names, 9);
  for (int k = 0; k < 9; ++k)
    if (*given[k]) fields[k] = **given[k];
  // The option is typed in circular mils per ampere under every standard, but the metric field is
  // a current density, the inverse quantity: doubling the option halves the field. The result
  // replaces the raw text the loop copied, and the check for a positive value guards the division.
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
  // --ambient is field 8 in this list and in apply_parameters, so a single option reaches both
  // sets of fields.
  const std::optional<std::string>* given[11] = {&o.Inductance,    &o.MaxResistance, &o.Current,
                                                 &o.InductanceMin, &o.CurrentMin,    &o.PeakVoltage,
                                                 &o.OutputVoltage, &o.Frequency,     &o.Ambient,
                                                 &o.Stack,         &o.Strands};
  const char* const names[11] = {"--inductance",     "--max-resistance", "--current",
                                 "--inductance-min", "--current-min",    "--peak-voltage",
                                 "--output-voltage", "--frequency",      "--ambient",
                                 "--stack",          "--strands"};
  check_lengths(given, names, 11);
  // The overlay has to precede the resonant step, which works on these fields and must see the
  // typed values.
  for (int k = 0; k < 11; ++k)
    if (*given[k]) fields[k] = **given[k];
  // The requirements window recomputes the resonant frequency whenever a field is left.
  if (app == Resonant) update_resonant_frequency(fields);
  check(accept_requirements(fields), names, 11);
}

}  // namespace

// Reads the options alone, not DesignState, so it can be called before apply_design_options has
// run.
std::uint8_t design_shape(const DesignOptions& o) {
  return o.Shape.value_or(o.Application == WideSwing ? Composite : Toroid);
}

void apply_design_options(const DesignOptions& o) {
  DesignStateRecord& s = DesignState;
  s.ApplicationType = o.Application;
  const std::uint8_t default_winding = o.Application == Resonant ? SingleLayer : FullWindow;
  s.CoreShape = design_shape(o);
  s.WindingType = o.Winding.value_or(default_winding);
  // Options the run would ignore are refused, so that none seems to take effect.
  if (o.Frequency && o.Application == Resonant)
    throw UsageError(
        "--frequency: a resonant inductor runs where its reactance matches V/I; the frequency "
        "follows from --inductance, --current and --peak-voltage");
  // The shape tested is the resolved one, so a wide swing without --shape is refused as well, its
  // default being composite.
  if (o.Materials && s.CoreShape == Composite)
    throw UsageError(
        "--materials: composite cores are made of their own materials (-181, -187), which the "
        "material selection does not hold");
  // Without the option, the selection already in the state is kept.
  if (o.Materials) select_materials(*o.Materials);
  apply_parameters(o);
  apply_requirements(o);
}

}  // namespace kestrova::cli
