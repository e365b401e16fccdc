// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace kestrova {

// A float as the shortest decimal that reads back to exactly that float, in the
// shorter of the fixed and scientific forms (fixed on a tie): "0.1", "1e+20",
// "-inf": the text std::to_chars(float) gives.
std::string shortest_float_text(float value);

// The double nearest that shortest decimal: what a reader of the text gets
// (0.1f gives 0.1, not 0.100000001490116). JSON documents carry it, and unit
// conversions start from it so that 0.002 in becomes 0.0508 mm.
double shortest_decimal(float value);

// The same text found without floating-point to_chars, which the browser
// build's C++ library lacks; there shortest_float_text is this one.
std::string portable_shortest_float_text(float value);

}  // namespace kestrova
