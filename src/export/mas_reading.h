// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

#include "analysis/analysis_input.h"

namespace kestrova {

// The largest MAS document read: a single-winding design takes a few kilobytes.
constexpr std::size_t MasDocumentMaxBytes = std::size_t{16} << 20;

// The design a MAS document describes, in the terms of the analysis window:
// a catalog part, the stack, the wire by its gauge and the operating
// conditions in the window's units (A, V, kHz; Hz for the powerline
// application; deg C).
struct MasDesign {
  std::string Refusal;  // why the document cannot be analysed; empty when read
  std::string PartNumber;
  long long Stack = 1;
  std::uint8_t GaugeStandard = 0;  // MetricGauge, AwgGauge or SwgGauge
  float Gauge = 0;                 // as the wire lookup takes it
  long long Strands = 1;
  long long Turns = 0;
  // The analysis window's fields 4 to 7 of the application: the current and
  // the two voltages it reads, and the frequency.
  double Current = 0, Voltage = 0, SecondVoltage = 0, Frequency = 0;
  double Ambient = 25;
  double MaxTemperatureRise = -1;  // deg C; -1 when the requirements give no hottest temperature
  double LeadLength = -1;          // inches, each lead; -1 when the winding's connections give none
};

// Reads a single-winding MAS document whose core is a catalog part (named by
// its part number, or else found by its grade and shape dimensions) for the
// analysis of `application`. A document the analysis cannot take (not JSON,
// another maker's material, a multi-winding magnetic, an unknown shape, a
// gapped core, a wire other than round, a missing operating point) comes back
// with Refusal naming what is missing or foreign.
MasDesign read_mas_design(const std::string& text, std::uint8_t application);

// The analysis window's fields of a design read from a MAS document: every
// number as the float the analysis reads, in its shortest decimal form and
// never with an exponent. The gauge field reads in the design's GaugeStandard.
AnalysisFields mas_analysis_fields(const MasDesign& design);

}  // namespace kestrova
