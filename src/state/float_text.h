// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace kestrova {

// A float as the shortest decimal that reads back to exactly that float, in the
// shorter of the fixed and scientific forms (fixed on a tie): "0.1", "1e+20",
// "-inf": the text std::to_chars(float) gives.
std::string shortest_float_text(float value);

// The same text found without floating-point to_chars, which the browser
// build's C++ library lacks; there shortest_float_text is this one.
std::string portable_shortest_float_text(float value);

}  // namespace kestrova
