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

}  // namespace kestrova
