// SPDX-License-Identifier: GPL-3.0-or-later
#include "state/fixed_text.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace kestrova {

namespace {

constexpr std::uint64_t Powers[] = {1, 10, 100, 1000, 10000};
constexpr int FastPrecisions = 5;

// n = value * 10^precision rounded half to even, when it is below 2^53.
bool scaled_units(float value, int precision, std::uint64_t& whole) {
  // The browser build's library has no std::bit_cast.
  std::uint32_t bits = 0;
  static_assert(sizeof bits == sizeof value);
  std::memcpy(&bits, &value, sizeof bits);
  const auto biased = static_cast<int>((bits >> 23) & 0xffu);
  const std::uint64_t mantissa = (bits & 0x7fffffu) | (biased == 0 ? 0u : 0x800000u);
  const int exponent = biased == 0 ? -149 : biased - 150;
  const std::uint64_t product = mantissa * Powers[precision];
  if (exponent >= 0) {
    if (exponent > 15) return false;
    whole = product << exponent;
    return true;
  }
  whole = 0;
  if (exponent <= -40) return true;  // far below one half
  const int shift = -exponent;
  const std::uint64_t half = std::uint64_t{1} << (shift - 1);
  const std::uint64_t remainder = product & ((half << 1) - 1);
  whole = product >> shift;
  if (remainder > half || (remainder == half && (whole & 1) != 0)) ++whole;
  return true;
}

// The digits 00 to 99 in pairs: one table read writes two of them.
constexpr char DigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// Writes `value`'s `count` decimal digits, leading zeros included, ending at
// `end`.
template <typename Unsigned>
void write_digits(char* end, Unsigned value, int count) {
  for (; count >= 2; count -= 2, value /= 100) {
    end -= 2;
    std::memcpy(end, DigitPairs + 2 * (value % 100), 2);
  }
  if (count > 0) end[-1] = static_cast<char>('0' + value % 10);
}

int digit_count(std::uint64_t value) {
  int count = 1;
  for (std::uint64_t bound = 10; value >= bound && count < 20; bound *= 10) ++count;
  return count;
}

// What the fast form does not cover goes through printf and strtof: kept out
// of line, so that the common call does not set up its buffer.
[[gnu::noinline]] FixedDigits write_fixed_printf(char* first, char* last, float value,
                                                 int precision, int width) {
  // At most 39 integer digits, a point and the decimals asked for, after the
  // padding.
  char text[512];
  const int length =
      std::snprintf(text, sizeof text, "%*.*f", width, precision, static_cast<double>(value));
  if (length < 0 || static_cast<std::size_t>(length) >= sizeof text || last - first < length)
    return {};
  std::memcpy(first, text, static_cast<std::size_t>(length));
  return {first + length, std::strtof(text, nullptr), true};
}

}  // namespace

// A float is m * 2^e with m below 2^24, so m * 10^precision (at most 10^4) is
// an exact integer below 2^38, and shifting it by e with the remainder rounded
// half to even is exactly printf's rounding (in the default rounding mode,
// which the program never leaves). Below 2^53 the result n and 10^precision
// are exact doubles whose quotient is rounded once; it is at least a double's
// half-unit away from any midpoint of two floats unless it is that midpoint,
// so rounding it on to float gives the float nearest the decimal, as scanf
// does. Other numbers go through printf and strtof.
FixedDigits write_fixed(char* first, char* last, float value, int precision, int width) {
  std::uint64_t whole = 0;
  if (precision < 0 || precision >= FastPrecisions || !std::isfinite(value) ||
      !scaled_units(value, precision, whole))
    return write_fixed_printf(first, last, value, precision, width);
  // Written left to right: the sign, the integer digits (at least one), the
  // point and exactly `precision` decimals.
  const std::uint64_t power = Powers[precision];
  const std::uint64_t integer = whole / power;
  // Below 10^4: the narrower arithmetic is the quicker.
  const auto fraction = static_cast<std::uint32_t>(whole - integer * power);
  const int integer_digits = digit_count(integer);
  const bool negative = std::signbit(value);
  const int length = (negative ? 1 : 0) + integer_digits + (precision > 0 ? 1 + precision : 0);
  const int pad = width > length ? width - length : 0;
  if (last - first < pad + length) return {};
  char* out = first;
  // A few blanks at most: one eight-byte store where there is room for it,
  // the digits then written over its tail.
  if (pad <= 8 && last - first >= 8)
    std::memset(out, ' ', 8);
  else
    std::memset(out, ' ', static_cast<std::size_t>(pad));
  out += pad;
  if (negative) *out++ = '-';
  out += integer_digits;
  write_digits(out, integer, integer_digits);
  if (precision > 0) {
    *out++ = '.';
    out += precision;
    write_digits(out, fraction, precision);
  }
  const auto magnitude =
      static_cast<float>(static_cast<double>(whole) / static_cast<double>(Powers[precision]));
  return {out, negative ? -magnitude : magnitude, true};
}

std::string fixed_text(float value, int width, int precision) {
  char text[512];
  const FixedDigits written = write_fixed(text, text + sizeof text, value, precision, width);
  if (written.Fits) return std::string(text, written.End);
  // Only a width beyond the buffer comes here.
  const int length =
      std::snprintf(nullptr, 0, "%*.*f", width, precision, static_cast<double>(value));
  std::string wide(static_cast<std::size_t>(length > 0 ? length : 0), ' ');
  std::snprintf(wide.data(), wide.size() + 1, "%*.*f", width, precision,
                static_cast<double>(value));
  return wide;
}

std::string integer_text(int value, int width) {
  std::string digits = std::to_string(value);
  if (static_cast<std::size_t>(width) > digits.size())
    digits.insert(0, static_cast<std::size_t>(width) - digits.size(), ' ');
  return digits;
}

}  // namespace kestrova
