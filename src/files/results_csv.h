// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

namespace kestrova {

// The rows of the last run (its designs and the end row) as CSV with a header
// row: every field of the results row, its wire and its core dimensions, each
// heading naming its unit ("CoreLoss (W)", "WoundOD (in)"). Numbers are the
// shortest decimals that read back to the stored floats. Lengths, resistance
// and weight per length are in the user's display units: inches, ohms and
// pounds per foot for English and mixed English units; millimetres, ohms and
// grams per metre for metric units.
std::string results_csv_text();

// The same table before it is written: the header row, then one row of cells
// per row of the run (the end row last), each cell as results_csv_text writes
// it before quoting. Tables of the results in other forms are built from it, so
// they carry the CSV file's headers and numbers.
struct ResultsTable {
  std::vector<std::string> Headers;
  std::vector<std::vector<std::string>> Rows;
};
ResultsTable results_csv_table();

// The shortest decimal text that reads back to `value` ("0.002", not
// "0.0019999999", for the float nearest 0.002).
std::string float_text(float value);

// Appends the cells to `out` as one CSV line and its line break. Each field
// has the blanks at either end dropped, and is quoted when it holds a comma, a
// quote or a line break.
void append_csv_line(std::string& out, const std::vector<std::string>& cells);

}  // namespace kestrova
