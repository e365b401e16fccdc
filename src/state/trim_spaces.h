// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace kestrova {

// The text without the blanks before and after it. The engine's fixed-width
// texts (wire names, labels, units) pad with blanks that a list or a file
// should not carry.
inline std::string trim_spaces(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

}  // namespace kestrova
