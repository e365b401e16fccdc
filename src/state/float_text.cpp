// SPDX-License-Identifier: GPL-3.0-or-later
#include "state/float_text.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <version>

namespace kestrova {

namespace {

// `value` in printf's "%.*e" form with `precision` digits after the point, and
// whether it reads back as `target`. Where the C++ library has floating-point
// to_chars and from_chars (it says so by __cpp_lib_to_chars) they do it
// without the locale and the stream machinery of printf, which a command's
// output would otherwise spend its time in; the browser build's library has
// none, and printf and strtof give the same texts and floats there.
void write_scientific(char* out, std::size_t size, double value, int precision) {
#ifdef __cpp_lib_to_chars
  *std::to_chars(out, out + size - 1, value, std::chars_format::scientific, precision).ptr = '\0';
#else
  std::snprintf(out, size, "%.*e", precision, value);
#endif
}

bool reads_back_as(const char* text, float target) {
  float back = 0;
#ifdef __cpp_lib_to_chars
  // Out of range (an overflow, or an underflow it will not round): strtof says.
  if (std::from_chars(text, text + std::char_traits<char>::length(text), back).ec != std::errc{})
    back = std::strtof(text, nullptr);
#else
  back = std::strtof(text, nullptr);
#endif
  return back == target;
}

}  // namespace

std::string portable_shortest_float_text(float value) {
  if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
  if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
  if (value == 0) return std::signbit(value) ? "-0" : "0";

  // The fewest significant digits that read back to the same float; nine
  // always do.
  char scientific[32];
  for (int digits = 1;; ++digits) {
    write_scientific(scientific, sizeof scientific, static_cast<double>(value), digits - 1);
    if (digits == 9 || reads_back_as(scientific, value)) break;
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

std::string shortest_float_text(float value) {
#ifdef __cpp_lib_to_chars
  // The library's shortest form is this very text, some ten times faster than
  // the search above; a table of designs writes a few hundred of them.
  char text[32];
  return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
#else
  return portable_shortest_float_text(value);
#endif
}

double shortest_decimal(float value) {
#ifdef __cpp_lib_to_chars
  char text[32];
  const auto written = std::to_chars(text, text + sizeof text, value);
  double decimal = 0;
  // nan and inf are read by strtod alone.
  if (std::from_chars(text, written.ptr, decimal).ec == std::errc{}) return decimal;
  *written.ptr = '\0';
  return std::strtod(text, nullptr);
#else
  return std::strtod(portable_shortest_float_text(value).c_str(), nullptr);
#endif
}

}  // namespace kestrova
