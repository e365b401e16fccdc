// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace kestrova {

// A float's digits with `precision` decimals, right-aligned in `width`
// columns, as printf's "%*.*f" writes them, and the float scanf reads back
// from them. A table of designs writes hundreds of such numbers, where
// printf's format and locale machinery cost more than the rest of a one-shot
// command.
struct FixedDigits {
  // Past the last character; no terminating NUL is written, and the bytes
  // from End to `last` may have been used as scratch.
  char* End = nullptr;
  float ReadBack = 0;
  bool Fits = false;  // false when [first, last) was too short
};
FixedDigits write_fixed(char* first, char* last, float value, int precision, int width = 0);

// `value` as printf's "%W.Pf" writes it (W = `width`, P = `precision`).
std::string fixed_text(float value, int width, int precision);
// A double would be written as the float it rounds to, not as printf writes it.
std::string fixed_text(double value, int width, int precision) = delete;

// `value` as printf's "%Wd" writes it (W = `width`).
std::string integer_text(int value, int width);

}  // namespace kestrova
