// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "frontend/cli_text.h"

namespace kestrova::cli {

// Options that mirror the requirements and design-parameters windows. Values are
// kept as typed, so that they pass through the same entry checks as the
// windows' fields.
struct DesignOptions {
  std::uint8_t Application = 0;
  std::optional<std::uint8_t> Shape;
  std::optional<std::uint8_t> Winding;
  std::optional<std::string> Stack, Strands, Materials;
  // Requirement cells, in the requirements window's units.
  std::optional<std::string> Inductance, MaxResistance, Current, InductanceMin, CurrentMin,
      PeakVoltage, OutputVoltage, Frequency, Ambient;
  // Design parameters.
  std::optional<std::string> MaxRise, CopperArea, MaxFill, MinPerm, ResistivityFactor, RiseFactor,
      RiseExponent, LeadLength;
  std::uint8_t Units = 1;
  std::uint8_t GaugeStandard = 1;
};

// The design options a sweep may step through, in the order of the design
// command's help: the operating point and the limits an engineer trades.
struct SweepableOption {
  const char* Name;
  std::optional<std::string> DesignOptions::*Field;
  const char* Unit;  // as the option's help gives it
};
constexpr SweepableOption SweepableOptions[] = {
    {"--frequency", &DesignOptions::Frequency, "kHz"},
    {"--inductance", &DesignOptions::Inductance, "uH"},
    {"--peak-voltage", &DesignOptions::PeakVoltage, "V"},
    {"--output-voltage", &DesignOptions::OutputVoltage, "V"},
    {"--current", &DesignOptions::Current, "A"},
    {"--max-rise", &DesignOptions::MaxRise, "deg C"},
    {"--ambient", &DesignOptions::Ambient, "deg C"},
    {"--stack", &DesignOptions::Stack, ""},
    {"--strands", &DesignOptions::Strands, ""},
};

// Selects the application, shape, winding and materials, then applies the design
// parameters and the requirements through the windows' entry checks, leaving the
// design state ready for a design run. A rejected entry throws UsageError with
// the message title and text.
void apply_design_options(const DesignOptions& options);

// The core shape a run of these options walks: --shape, or the application's
// own (composite cores for the wide swing, toroids otherwise).
std::uint8_t design_shape(const DesignOptions& options);

}  // namespace kestrova::cli
