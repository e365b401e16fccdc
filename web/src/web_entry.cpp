// SPDX-License-Identifier: GPL-3.0-or-later
// The input windows of the page: requirements, design parameters and
// materials, through the same entry code as the desktop's windows.
#include "web_entry.h"

#include <cstdio>
#include <cstring>

#include "engine/application_choices.h"
#include "engine/design_driver.h"
#include "engine/parameter_captions.h"
#include "engine/requirement_entry.h"
#include "state/design_state.h"
#include "state/messages.h"
#include "web_messages.h"

namespace kestrova::web {

namespace {

using nlohmann::json;

// The shape and winding the user chose, which the wide-swing (composite only)
// and resonant (single layer only) applications set aside while they are in force.
ApplicationChoices choices;

// Reads a JSON array into exactly Count cells. Missing entries stay empty and surplus ones are
// ignored: with Count 9 and a list of 7, the last two cells are empty. Only JSON strings are
// accepted, so the page must send numbers as text.
template <std::size_t Count>
std::array<std::string, Count> fields_of(const std::string& text) {
  std::array<std::string, Count> fields;
  const json list = json::parse(text);
  for (std::size_t k = 0; k < Count && k < list.size(); ++k) fields[k] = list[k].get<std::string>();
  return fields;
}

// The value comes from the shared state, not from the page's fields, which is why
// requirement_field_exit calls compute_ripple first. The number is padded to six characters, so
// 2.5 reads " 2.500".
std::string ripple_line() {
  return message_text("RIPPLE CURRENT:  %6.3f AMPERES  p-p", DesignState.RippleCurrent);
}

}  // namespace

std::string requirements_form() {
  // Comes before anything is read, because the shape and winding sent below are taken from the
  // state after the application's restrictions are in force. Asking for this form is therefore
  // more than a read.
  enter_application(choices);
  const DesignStateRecord& s = DesignState;
  const int app = s.ApplicationType;
  const RequirementFields fields = requirement_fields_from_state(app);
  json rows = json::array();
  // Hidden rows are sent too, marked by their visible flag, so a row's place in the list stays its
  // row number whatever the application.
  for (int row = 0; row < 9; ++row) {
    const RequirementRowCaption caption = requirement_row_caption(app, row);
    rows.push_back({{"caption", utf8(caption.Caption)},
                    {"unit", utf8(caption.Unit)},
                    {"visible", caption.Visible}});
  }
  // The names are sent in index order, since the page gets the current shape as a number into this
  // list and sends one back through set_shape. The windings work the same way.
  json shapes = json::array();
  for (const char* name : CoreShapeNames) shapes.push_back(name);
  json windings = json::array();
  for (const char* name : WindingTypeNames) windings.push_back(name);
  return json{{"application", app},
              {"caption", utf8(ApplicationCaptions[app])},
              {"rows", rows},
              {"fields", fields},
              {"ripple", ripple_line()},
              {"shape", s.CoreShape},
              {"winding", s.WindingType},
              {"shapes", shapes},
              {"windings", windings}}
      .dump();
}

void next_application_form() {
  DesignState.ApplicationType = next_application(DesignState.ApplicationType);
}

void set_application(int application) {
  // The remainder brings a number past the last application back into the range that indexes
  // ApplicationCaptions. Shape and winding are not adjusted here; that waits until
  // requirements_form calls enter_application.
  DesignState.ApplicationType = static_cast<std::uint8_t>(application % ApplicationCount);
}

// Goes through choose_shape, not straight into the state, so that the user's own choice in choices
// is kept in step. A shape of 4 wraps to 1.
void set_shape(int shape) { choose_shape(choices, static_cast<std::uint8_t>(shape % 3)); }

void set_winding(int winding) { choose_winding(choices, static_cast<std::uint8_t>(winding % 2)); }

std::string typed_field(const std::string& text, bool signed_field) {
  return typed_entry_text(text, signed_field);
}

// Works on a copy of the page's fields and returns all of them, so the page can show a resonant
// frequency that was updated. The ripple line is built after compute_ripple has run.
std::string requirement_field_exit(const std::string& fields_json) {
  RequirementFields fields = fields_of<RequirementCells>(fields_json);
  compute_ripple(fields);
  if (DesignState.ApplicationType == Resonant) update_resonant_frequency(fields);
  return json{{"ripple", ripple_line()}, {"fields", fields}}.dump();
}

std::string accept_requirements_and_run(const std::string& fields_json) {
  const EntryResult result = accept_requirements(fields_of<RequirementCells>(fields_json));
  // A refused entry returns before the design run, so the page gets the reason and no run is
  // started.
  if (!result.Accepted) return verdict(false, result.Message, result.Title);
  run_auto_design();
  const int count = DesignState.DesignCount;
  // A message is raised only when no core was found or the count reached DesignLimit. It lands in
  // the collected messages, and the verdict below picks it up, so it must be shown before that
  // call.
  if (count == 0 || count >= DesignLimit)
    show_message(message_text("%3d CORES MEETING REQUIREMENTS HAVE BEEN FOUND", count),
                 "DESIGN RUN");
  return verdict(true);
}

std::string parameters_form() {
  const DesignStateRecord& s = DesignState;
  json units = json::array();
  for (const char* name : MeasurementUnitNames) units.push_back(name);
  json gauges = json::array();
  for (const char* name : GaugeStandardNames) gauges.push_back(name);
  const auto captions = [](const ParameterCaption& row) {
    return json{{"caption", row.Caption}, {"unit", row.Unit}};
  };
  json rows = json::array();
  for (const ParameterCaption& row : DesignParameterCaptions) rows.push_back(captions(row));
  return json{{"caption", utf8(ApplicationCaptions[s.ApplicationType])},
              {"rows", rows},
              {"currentDensity", captions(CurrentDensityCaption)},
              {"fields", parameter_fields_from_state(s.ApplicationType)},
              {"units", s.MeasurementUnits},
              {"gauge", s.WireGaugeStandard},
              {"unitNames", units},
              {"gaugeNames", gauges}}
      .dump();
}

std::string accept_parameters(const std::string& fields_json, int units, int gauge) {
  // The page must send the nine parameter texts in the order of the rows from parameters_form; the
  // units and gauge are indexes into the name lists sent with them.
  const EntryResult result =
      accept_design_parameters(fields_of<9>(fields_json), static_cast<std::uint8_t>(units),
                               static_cast<std::uint8_t>(gauge));
  return verdict(result.Accepted, result.Message, result.Title);
}

std::string materials_form() {
  json slots = json::array();
  // A slot counts as selected when its stored text equals its own designation, so a slot cleared
  // by select_materials reads as not selected.
  for (int slot = 0; slot < SelectableMaterials; ++slot)
    slots.push_back({{"designation", MaterialSlotDesignations[slot]},
                     {"selected", std::strcmp(DesignState.SelectedMaterials[slot],
                                              MaterialSlotDesignations[slot]) == 0}});
  return slots.dump();
}

void select_materials(const std::string& selected_json) {
  const json selected = json::parse(selected_json);
  for (int slot = 0; slot < SelectableMaterials; ++slot) {
    // A list shorter than the slots is allowed: the slots past its end are switched off, so an
    // empty list clears the whole selection.
    const bool on = slot < static_cast<int>(selected.size()) && selected[slot].get<bool>();
    std::snprintf(DesignState.SelectedMaterials[slot], sizeof DesignState.SelectedMaterials[slot],
                  "%s", on ? MaterialSlotDesignations[slot] : "");
  }
}

}  // namespace kestrova::web
