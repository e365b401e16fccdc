// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>

namespace kestrova {

// The first `characters` characters of a UTF-8 text. The entry fields keep a
// number of characters, not of bytes: cutting at a byte count splits a
// multibyte character and leaves a broken one at the end.
std::string utf8_prefix(const std::string& text, std::size_t characters);

}  // namespace kestrova
