// SPDX-License-Identifier: GPL-3.0-or-later
#include "decimal_range.h"

#include <algorithm>
#include <cctype>
#include <cstdint>

#include "frontend/cli_text.h"

namespace kestrova::cli {

namespace {

using Wide = __int128;

// Mantissas stay below this, so that aligning, stepping and comparing never overflow.
constexpr Wide MantissaLimit = static_cast<Wide>(1000000000000000000LL) * 1000000000000000000LL;

// Mantissa * 10^Exponent.
struct Decimal {
  Wide Mantissa = 0;
  int Exponent = 0;
};

// Thrown by read_decimal and scaled, and caught in decimal_range, which alone knows the option and
// the full text to name in the message.
struct TooManyDigits {};

// Collects the digits as one integer and counts the places after the point: "-0.25" becomes -25
// with exponent -2, and "1.5e3" becomes 15 with exponent 2. Reading stops silently at the first
// character that does not fit, so the text must have been checked before; a blank text gives zero.
Decimal read_decimal(const std::string& text) {
  Decimal value;
  std::size_t at = text.find_first_not_of(' ');
  bool negative = false;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
  bool point = false;
  for (; at < text.size(); ++at) {
    const char ch = text[at];
    if (ch == '.') {
      point = true;
      continue;
    }
    if (!std::isdigit(static_cast<unsigned char>(ch))) break;
    // Zeros after the point must still lower the exponent: in "0.05" the first is skipped, the
    // second makes it -1 and the 5 makes it -2.
    if (ch == '0' && !point && value.Mantissa == 0) continue;  // a leading zero
    // Tested before multiplying, so the mantissa stays below MantissaLimit.
    if (value.Mantissa >= MantissaLimit / 10) throw TooManyDigits{};
    value.Mantissa = value.Mantissa * 10 + (ch - '0');
    if (point) --value.Exponent;
  }
  if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
    ++at;
    bool negative_exponent = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-'))
      negative_exponent = text[at++] == '-';
    int exponent = 0;
    // The cap keeps a long exponent from overflowing int.
    for (; at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])); ++at)
      exponent = std::min(exponent * 10 + (text[at] - '0'), 100000);
    value.Exponent += negative_exponent ? -exponent : exponent;
  }
  if (negative) value.Mantissa = -value.Mantissa;
  // Without this, a start of "0.000" would pull the common exponent down and make the other
  // numbers scale up for nothing.
  if (value.Mantissa == 0) value.Exponent = 0;
  return value;
}

// The mantissa of `value` at the smaller exponent `exponent`.
Wide scaled(const Decimal& value, int exponent) {
  Wide mantissa = value.Mantissa;
  if (mantissa == 0) return 0;
  for (int e = value.Exponent; e > exponent; --e) {
    if (mantissa > MantissaLimit / 10 || mantissa < -MantissaLimit / 10) throw TooManyDigits{};
    mantissa *= 10;
  }
  return mantissa;
}

// Mantissa 5 with exponent -5 is padded to "000005" and gets its point after the first digit:
// "0.00005".
std::string plain_text(Wide mantissa, int exponent) {
  if (mantissa == 0) return "0";
  const bool negative = mantissa < 0;
  if (negative) mantissa = -mantissa;
  std::string digits;
  for (; mantissa > 0; mantissa /= 10) digits.insert(digits.begin(), char('0' + mantissa % 10));
  for (; exponent > 0; --exponent) digits += '0';
  if (exponent < 0) {
    const std::size_t fraction = static_cast<std::size_t>(-exponent);
    if (digits.size() <= fraction) digits.insert(0, fraction - digits.size() + 1, '0');
    digits.insert(digits.size() - fraction, 1, '.');
    // Runs only once the point is in, so the zeros of a whole number survive: "10.00" shrinks to
    // "10." and then to "10".
    digits.erase(digits.find_last_not_of('0') + 1);
    if (digits.back() == '.') digits.pop_back();
  }
  return negative ? "-" + digits : digits;
}

}  // namespace

std::vector<std::string> decimal_range(const std::string& option, const std::string& text,
                                       const std::string& start_text, const std::string& stop_text,
                                       const std::string& step_text, std::size_t limit) {
  try {
    const Decimal start = read_decimal(start_text), stop = read_decimal(stop_text),
                  step = read_decimal(step_text);
    if (step.Mantissa <= 0)
      throw UsageError(option + ": the step of '" + text + "' must be positive");
    // At the smallest exponent all three numbers are whole: 0:1:0.25 becomes 0, 100 and 25 at
    // exponent -2.
    const int exponent = std::min({start.Exponent, stop.Exponent, step.Exponent});
    const Wide first = scaled(start, exponent), last = scaled(stop, exponent),
               stride = scaled(step, exponent);
    if (last < first) throw UsageError(option + ": the stop of '" + text + "' is below its start");
    // Division rounds down, so a stop between steps is left out: 1:2:0.3 gives 10 / 3 = 3 steps
    // and ends on 1.9.
    const Wide steps = (last - first) / stride;
    // There is one more value than steps, so steps equal to limit is already too many.
    if (steps >= static_cast<Wide>(limit))
      throw UsageError(option + ": '" + text + "' has more than " + std::to_string(limit) +
                       " values");
    std::vector<std::string> texts;
    for (Wide k = 0; k <= steps; ++k) texts.push_back(plain_text(first + k * stride, exponent));
    return texts;
  } catch (const TooManyDigits&) {
    throw UsageError(option + ": '" + text + "' has more digits than a range can step through");
  }
}

}  // namespace kestrova::cli
