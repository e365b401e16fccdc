// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

namespace kestrova {

// Where the inductance requirement of a MAS document comes from.
enum class MasRequirement : std::uint8_t {
  DesignRun,          // the requirements the design run was given
  AnalysedInductance  // none was given: the analysed inductance stands for it
};

// The program and version that MAS documents name as their author.
extern const char* const MasProgramName;

// The design the last successful analyze_design left in CurrentDesign and
// DesignState as one MAS document (conformance class A, single-winding
// inductor), every quantity in SI units: the inductance requirement and the
// operating point of the application (the winding's current and voltage as
// waveforms and processed values), the catalog core with its material,
// shape and stack, the winding and its round wire, and the analysed
// inductance, losses and temperature. Pretty-printed JSON, ending in a newline.
std::string mas_document_text(MasRequirement requirement);

// The document of design row `row` of the last run, analysed as the analysis
// window loads a selected design, with the run's requirements. The design
// state, the working design and the analysis report are left as they were.
// Empty, with `failure` saying why, when the row cannot be analysed.
std::string mas_document_of_row(int row, std::string& failure);

}  // namespace kestrova
