// SPDX-License-Identifier: GPL-3.0-or-later
#include "analysis/report_values.h"

#include <cstdio>
#include <cstring>

#include "state/design_state.h"

namespace kestrova {

namespace {

// Replaces `unit` and everything after it by `label`; true when `unit` was there.
bool replace_tail(std::string& text, const char* unit, const char* label) {
  const std::size_t at = text.find(unit);
  if (at == std::string::npos) return false;
  text.replace(at, std::string::npos, label);
  return true;
}

// True for a format with exactly one conversion, and that one for a floating
// value: flags, width, precision, then one of f F e E g G a A.
bool single_float_conversion(const char* format) {
  const char* percent = std::strchr(format, '%');
  if (!percent || std::strchr(percent + 1, '%')) return false;
  const char* p = percent + 1;
  p += std::strspn(p, "-+ #0");
  p += std::strspn(p, "0123456789");
  if (*p == '.') {
    ++p;
    p += std::strspn(p, "0123456789");
  }
  return *p != '\0' && std::strchr("fFeEgGaA", *p) != nullptr;
}

}  // namespace

ReportText report_row_text(const ReportRow& row) {
  const DesignStateRecord& s = DesignState;
  const char* unit = row.Unit;
  float value = row.Value;
  if (std::strstr(unit, "INCH"))
    value *= s.LengthFactor;
  else if (std::strstr(unit, "Ft"))
    value *= s.LongLengthFactor;
  else if (std::strstr(unit, "Lbs"))
    value *= s.WeightFactor;

  ReportText text;
  text.UnitText.assign(unit, strnlen(unit, sizeof row.Unit));
  replace_tail(text.UnitText, "INCH", s.LengthUnitLabel);
  replace_tail(text.UnitText, "Ft", s.LongLengthUnitLabel);
  replace_tail(text.UnitText, "Lbs", s.WeightUnitLabel);

  // The formats are compiled in; one that is not a single float conversion
  // would read an argument that is not there, so it falls back to "%g".
  char format[sizeof row.Format + 1];
  std::snprintf(format, sizeof format, "%.*s", static_cast<int>(sizeof row.Format), row.Format);
  const char* used = single_float_conversion(format) ? format : "%g";
  char buffer[64];
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
  std::snprintf(buffer, sizeof buffer, used, static_cast<double>(value));
#pragma GCC diagnostic pop
  text.ValueText = buffer;
  // The rises are the only rows in degrees; the ambient is an input, not a row.
  if (std::strncmp(unit, "DEG", 3) == 0 && value > s.MaxTemperatureRise) {
    text.OverLimit = true;
    std::snprintf(buffer, sizeof buffer, " > %g LIMIT", static_cast<double>(s.MaxTemperatureRise));
    text.UnitText += buffer;
  }
  return text;
}

}  // namespace kestrova
