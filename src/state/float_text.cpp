// SPDX-License-Identifier: GPL-3.0-or-later
#include "state/float_text.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace kestrova {

std::string shortest_float_text(float value) {
  if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
  if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
  if (value == 0) return std::signbit(value) ? "-0" : "0";

  // The fewest significant digits that read back to the same float; nine
  // always do. to_chars with a precision writes what printf's "%.*e" writes,
  // and from_chars reads as strtof does, both without the locale and the
  // stream machinery a command's output would otherwise spend its time in.
  char scientific[32];
  int digits = 1;
  for (;; ++digits) {
    const auto written =
        std::to_chars(scientific, scientific + sizeof scientific - 1, static_cast<double>(value),
                      std::chars_format::scientific, digits - 1);
    *written.ptr = '\0';
    if (digits == 9) break;
    float back = 0;
    // Out of range (an overflow, or an underflow it will not round): strtof says.
    if (std::from_chars(scientific, written.ptr, back).ec != std::errc{})
      back = std::strtof(scientific, nullptr);
    if (back == value) break;
  }

  // The same digits in fixed form.
  const std::string text = scientific;
  const bool negative = text[0] == '-';
  const std::size_t e = text.find('e');
  std::string mantissa;
  for (std::size_t i = negative ? 1 : 0; i < e; ++i)
    if (text[i] != '.') mantissa += text[i];
  const int exponent = std::atoi(text.c_str() + e + 1);
  std::string fixed = negative ? "-" : "";
  if (exponent < 0) {
    fixed += "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + mantissa;
  } else {
    const auto integer_digits = static_cast<std::size_t>(exponent) + 1;
    if (mantissa.size() <= integer_digits) {
      // A whole number: of the texts of that length, its exact digits are
      // the nearest to it.
      char whole[64];
      std::snprintf(whole, sizeof whole, "%.0f", static_cast<double>(value));
      fixed = whole;
    } else {
      fixed += mantissa.substr(0, integer_digits) + "." + mantissa.substr(integer_digits);
    }
  }
  return text.size() < fixed.size() ? text : fixed;
}

}  // namespace kestrova
