// SPDX-License-Identifier: GPL-3.0-or-later
#include "analysis/analysis_window_rules.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#include "analysis/analysis_input.h"
#include "catalog/catalog_lookup.h"
#include "engine/requirement_entry.h"
#include "state/current_design.h"
#include "state/design_state.h"
#include "state/messages.h"

namespace kestrova {

namespace {

std::array<float*, 10> saved_values() {
  DesignStateRecord& s = DesignState;
  return {&s.MaxCurrent,      &s.LineCurrent,         &s.PeakCurrent,      &s.PeakInductorVoltage,
          &s.DcOutputVoltage, &s.PfcPeakInputVoltage, &s.PfcOutputVoltage, &s.ResonantPeakVoltage,
          &s.Frequency,       &s.LineFrequency};
}

}  // namespace

SavedRequirementText save_requirement_text() {
  SavedRequirementText saved;
  const std::array<float*, 10> values = saved_values();
  // Nine significant digits read back to the same float: closing the window
  // gives the requirements back exactly, not rounded to the shown decimals.
  for (std::size_t k = 0; k < values.size(); ++k)
    saved.Texts[k] = message_text("%.9g", static_cast<double>(*values[k]));
  saved.Saved = true;
  return saved;
}

void restore_requirement_text(SavedRequirementText& saved) {
  if (!saved.Saved) return;
  const std::array<float*, 10> values = saved_values();
  for (std::size_t k = 0; k < values.size(); ++k) *values[k] = entry_number(saved.Texts[k]);
  saved.Saved = false;
}

TypedPartNumber typed_part_number(const std::string& text) {
  TypedPartNumber typed;
  typed.Text = text.substr(0, AnalysisFieldReadLength);
  for (char& c : typed.Text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  const std::size_t valid = std::strspn(typed.Text.c_str(), PartNumberCharacters);
  if (valid < typed.Text.size()) {
    typed.Valid = false;
    typed.Message = message_text("INVALID CHARACTER %1s", typed.Text.c_str() + valid);
  }
  return typed;
}

bool take_graph_material_from_part_number() {
  part_material(CurrentDesign.PartNumber, DesignState.GraphMaterial,
                sizeof DesignState.GraphMaterial);
  return DesignState.GraphMaterial[0] != '\0';
}

AgingGraphChoice aging_graph_choice() {
  // Without a designation there is no material to age (the OK before has
  // already said what is wrong with the part number).
  if (!take_graph_material_from_part_number() || !(CurrentDesign.CoreLoss > 0))
    return AgingGraphChoice::Nothing;
  const char* graph_material = DesignState.GraphMaterial;
  if (!std::strstr(graph_material, "-63") && !std::strstr(graph_material, "-71"))
    return AgingGraphChoice::Show;
  return AgingGraphChoice::NegligibleAging;
}

}  // namespace kestrova
