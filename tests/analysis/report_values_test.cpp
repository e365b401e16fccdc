// SPDX-License-Identifier: GPL-3.0-or-later
#include "analysis/report_values.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "state/design_state.h"
#include "support/state_fixture.h"

namespace kestrova {
namespace {

// Checks how a report row becomes the two texts that are shown, its value and its unit. The helper
// builds a row from a printf format, a number and a unit name, and report_row_text converts and
// prints it. The units in force are shared state set by apply_unit_labels, so the conversion test
// sets them before each row.
ReportRow row_of(const char* format, float value, const char* unit) {
  ReportRow row{};
  std::snprintf(row.Label, sizeof row.Label, "ROW");
  std::snprintf(row.Format, sizeof row.Format, "%s", format);
  row.Value = value;
  std::snprintf(row.Unit, sizeof row.Unit, "%s", unit);
  return row;
}

class ReportValuesTest : public testing::StateTest {};

TEST_F(ReportValuesTest, UnitConversionByDisplayUnits) {
  struct Case {
    std::uint8_t units;
    const char* format;
    float value;
    const char* unit;
    // The number is converted before it is printed: 1.06 inch times 25.4 gives 26.924 mm, and 10
    // ft gives 3.048 m, printed as 3.0. The 45.360 for 0.1 lb implies a factor of 453.6, as
    // 453.592 would print 45.359.
    const char* value_text;
    const char* unit_text;
  };
  // clang-format off
  const Case cases[] = {
      // CORE OD, WIRE LENGTH, CORE WEIGHT, CORE VOLUME, MAGNETIC Lm, INDUCTANCE
      {MetricUnits,       "%6.3f", 1.06f,  "INCH",     "26.924", "mm "},
      {MetricUnits,       "%6.1f", 10.0f,  "Ft",       "   3.0", "m "},
      {MetricUnits,       "%6.3f", 0.1f,   "Lbs",      "45.360", "gm"},
      {MetricUnits,       "%6.3f", 3.082f, "Cubic cm", " 3.082", "Cubic cm"},
      {MetricUnits,       "%6.3f", 6.38f,  "cm",       " 6.380", "cm"},
      {MetricUnits,       "%6.2f", 51.6f,  "U_H",      " 51.60", "U_H"},
      {EnglishUnits,      "%6.3f", 1.06f,  "INCH",     " 1.060", "in."},
      {MixedEnglishUnits, "%6.3f", 1.06f,  "INCH",     " 1.060", "in"},
      {EnglishUnits,      "%6.1f", 10.0f,  "Ft",       "  10.0", "ft"},
      {EnglishUnits,      "%6.3f", 0.1f,   "Lbs",      " 0.100", "Lbs"},
      // Everything from the unit on is replaced; the first unit found converts.
      {MetricUnits,       "%6.3f", 1.0f,   "SQ INCHES", "25.400", "SQ mm "},
      {MetricUnits,       "%6.3f", 1.0f,   "Ft-Lbs",   " 0.305", "m "},
  };
  // clang-format on
  for (const Case& c : cases) {
    apply_unit_labels(c.units, AwgGauge);
    const ReportText text = report_row_text(row_of(c.format, c.value, c.unit));
    EXPECT_EQ(text.ValueText, c.value_text) << c.unit << " " << int(c.units);
    EXPECT_EQ(text.UnitText, c.unit_text) << c.unit << " " << int(c.units);
  }
}

TEST_F(ReportValuesTest, FormatsOtherThanOneFloatConversionPrintWithG) {
  struct Case {
    // A row's format is used only if it holds exactly one floating-point conversion; text around
    // it, as in "%5.2fm", is kept. With "%d", "%s", two conversions or none, printf would not
    // match the single value passed, so the whole format is dropped for %g.
    const char* format;
    float value;
    const char* value_text;
  };
  // clang-format off
  const Case cases[] = {
      {"%5.2fm",   28.66f,   "28.66m"},
      {"%9.3g",    287000,   " 2.87e+05"},
      {"%d",       28.66f,   "28.66"},
      {"%s",       28.66f,   "28.66"},
      {"%6.2f%f",  28.66f,   "28.66"},
      {"%%",       28.66f,   "28.66"},
      {"no value", 28.66f,   "28.66"},
  };
  // clang-format on
  for (const Case& c : cases)
    EXPECT_EQ(report_row_text(row_of(c.format, c.value, "OHMS")).ValueText, c.value_text)
        << c.format;
}

}  // namespace
}  // namespace kestrova
