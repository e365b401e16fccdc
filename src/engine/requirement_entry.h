// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace kestrova {

// The verdict on a window's entries: a rejection carries the message box text
// and title; nothing after the failing step has been stored.
struct EntryResult {
  bool Accepted = true;
  std::string Message;
  std::string Title;
};

constexpr const char* DataEntryErrorTitle = "DATA ENTRY ERROR";

// The requirements and design-parameters windows read at most this many
// characters of a field.
constexpr std::size_t EntryFieldLength = 11;

// The text (UTF-8) of an entry field once a character key has gone into it:
// cut to EntryFieldLength characters, and its last character taken out again
// when the text then holds one the field does not take (digits and the point; the
// signed field a minus sign too). Every front end's fields keep to this.
std::string typed_entry_text(const std::string& text, bool signed_field);

// A field's number as "%f" reads it; a text without a number reads as 0, so an
// empty optional field means none.
float entry_number(const std::string& text);

// A field's whole number as "%d" reads it, held to the 32-bit range (a long run
// of digits must not overflow); a text without a number reads as 0.
std::int32_t entry_count(const std::string& text);

// Caption and unit caption of a requirements row as shown for an application.
struct RequirementRowCaption {
  const char* Caption;
  const char* Unit;
  bool Visible;
};
RequirementRowCaption requirement_row_caption(int application, int row);

// The eleven requirement entry fields (rows 0 to 8, stacked cores, strands).
using RequirementFields = std::array<std::string, 11>;

// The fields as the requirements window loads them from the state.
RequirementFields requirement_fields_from_state(int application);

// Ripple current from the texts of the inductance (uH), current (A), peak and
// output voltage (V) and frequency (kHz) fields; also sets AcVoltage.
void compute_ripple(const RequirementFields& fields);

// Resonant inductors run where the reactance matches V/I: f = V / (2 pi L I) in kHz
// for L in uH. Rewrites the frequency field with it when L and I are positive.
void update_resonant_frequency(RequirementFields& fields);

// The rules the working requirements must meet before a design run (current,
// inductance, and for the swing applications both inductances and currents in
// order): the message of the last failing rule, or empty when all hold.
std::string requirement_rule_message();

// The requirements OK: character checks, storage of the cells and working
// values, the stack and strand rule and the validation rules (last failing rule
// wins), the requirement text, the working design parameters, and the reset of
// SelectedDesign and DesignCount. The caller then starts the design run.
EntryResult accept_requirements(const RequirementFields& fields);

// The nine design-parameter fields; field 1 is circular mils per ampere, or the
// current density in A/cm2 when the metric gauge standard is in force.
using ParameterFields = std::array<std::string, 9>;

// The fields as the design-parameters window loads them for an application.
ParameterFields parameter_fields_from_state(int application);

// The range check of design parameter `cell` (0 to 8) with the design-parameters
// window's message, e.g. for the ambient temperature that other windows share.
EntryResult check_parameter_range(int cell, float value);

// The design-parameters OK: character and range checks (each in-range value is
// written to the application's row at once), then the working parameters, the
// gauge standard, the measurement units and the unit labels. Field 1 is read as
// a current density when `gauge_standard` is metric.
EntryResult accept_design_parameters(const ParameterFields& fields, std::uint8_t units,
                                     std::uint8_t gauge_standard);

// Conversion between circular mils per ampere and amperes per square centimetre.
constexpr float CurrentDensityConstant = 197400;

// Field 1 of the design parameters when the gauge standard changes between
// circular mils per ampere (AWG, SWG) and amperes per square centimetre
// (metric): the two are each other's reciprocal through CurrentDensityConstant,
// so the one rule converts both ways ("%6.2f").
std::string converted_copper_area_text(const std::string& text);

}  // namespace kestrova
