// SPDX-License-Identifier: GPL-3.0-or-later
#include "analysis/analysis_window_rules.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#include "analysis/analysis_input.h"
#include "engine/requirement_entry.h"
#include "state/design_state.h"
#include "state/messages.h"
#include "state/utf8_text.h"

namespace kestrova {

namespace {

// Protects the requirement values around an analysis and normalises the part number as it is
// typed. Saving turns ten floats of the global DesignState into texts, and restoring parses them
// back through the same pointer array, so text k has to keep meaning value k in both directions.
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
  // Clearing the flag makes a second restore do nothing, so old texts cannot overwrite
  // requirements entered since.
  saved.Saved = false;
}

TypedPartNumber typed_part_number(const std::string& text) {
  TypedPartNumber typed;
  typed.Text = utf8_prefix(text, AnalysisFieldReadLength);
  for (char& c : typed.Text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  // The length of the valid start is also the index of the first bad character: "t50m-2" becomes
  // "T50M-2", three characters pass, and the message shows "M-2".
  const std::size_t valid = std::strspn(typed.Text.c_str(), PartNumberCharacters);
  if (valid < typed.Text.size()) {
    typed.Valid = false;
    typed.Message = message_text("INVALID CHARACTER %1s", typed.Text.c_str() + valid);
  }
  return typed;
}

}  // namespace kestrova
