// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <string>

namespace kestrova {

// The requirement values an analysis overwrites, kept as texts when the
// analysis window loads a design and read back when it closes, so the
// requirements are as they were: MaxCurrent, LineCurrent, PeakCurrent,
// PeakInductorVoltage, DcOutputVoltage, PfcPeakInputVoltage, PfcOutputVoltage,
// ResonantPeakVoltage, Frequency, LineFrequency.
struct SavedRequirementText {
  std::array<std::string, 10> Texts;
  bool Saved = false;
};

SavedRequirementText save_requirement_text();

// Reads the saved values back into the design state and forgets them; nothing
// happens when nothing was saved.
void restore_requirement_text(SavedRequirementText& saved);

// The part-number field checks its text as it is typed: upper case, at most 13
// characters, and only the characters of catalog part numbers.
constexpr const char* PartNumberCharacters = "ABCDEGTS0123456789-/";
constexpr const char* PartNumberErrorTitle = "ERROR";

struct TypedPartNumber {
  std::string Text;  // what the field shows now
  bool Valid = true;
  std::string Message;  // "INVALID CHARACTER ..." with the text from the first bad one
};

TypedPartNumber typed_part_number(const std::string& text);

// The design graphs of the analysed design need its material: the designation
// scanned from the part number ("-" and digits from its first "-") goes to
// GraphMaterial. False when the part number has no "-" followed by one.
bool take_graph_material_from_part_number();

// What the T RISE button may do for the analysed design: draw the aging graph,
// say that the material hardly ages, or nothing (no core loss, no designation).
enum class AgingGraphChoice { Show, NegligibleAging, Nothing };
constexpr const char* NegligibleAgingTitle = " -63 and -71 MATERIALS EXHIBIT NEGLIGABLE AGING";

// Takes the designation into GraphMaterial as the button does, then decides.
AgingGraphChoice aging_graph_choice();

}  // namespace kestrova
