// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "analysis/analysis_engine.h"

namespace kestrova {

// A report row as the user reads it: the value formatted by the row and the unit.
struct ReportText {
  std::string ValueText;
  std::string UnitText;
  // A temperature rise above the working limit; the unit text then says so.
  bool OverLimit = false;
};

// Converts inches, feet and pounds to the display units of the design state
// (LengthFactor, LongLengthFactor, WeightFactor and their labels) and formats the
// value with the row's format. Other units are shown as they are. A temperature
// rise (a row in degrees) above MaxTemperatureRise is marked "> limit LIMIT".
ReportText report_row_text(const ReportRow& row);

}  // namespace kestrova
