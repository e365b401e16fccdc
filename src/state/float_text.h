// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace kestrova {

// A float as the shortest decimal that reads back to exactly that float, in the
// shorter of the fixed and scientific forms (fixed on a tie): "0.1", "1e+20",
// "-inf". It is the text std::to_chars(float) gives; the browser build's C++
// library has no floating-point to_chars, so both builds use this one.
std::string shortest_float_text(float value);

}  // namespace kestrova
