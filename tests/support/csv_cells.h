// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace kestrova::testing {

// The cells of one CSV line; the program writes no quoted commas.
inline std::vector<std::string> csv_fields(const std::string& line) {
  std::vector<std::string> out(1);
  for (char ch : line) {
    if (ch == ',')
      out.emplace_back();
    else
      out.back().push_back(ch);
  }
  return out;
}

// The cell of data row `row` (0 is the first under the header) in the named column.
inline std::string csv_cell(const std::string& csv, int row, const std::string& column) {
  std::istringstream lines(csv);
  std::string header, line;
  std::getline(lines, header);
  for (int i = 0; i <= row; ++i) std::getline(lines, line);
  const auto names = csv_fields(header), values = csv_fields(line);
  for (std::size_t c = 0; c < names.size(); ++c)
    if (names[c] == column) return values.at(c);
  ADD_FAILURE() << "no column " << column << " in " << header;
  return "";
}

}  // namespace kestrova::testing
