// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

class QTableWidget;
class QWidget;

namespace kestrova::ui {

// A cell of a reference table: its text, and for numbers the value it sorts by.
struct ReferenceCell {
  std::string Text;
  bool Numeric = false;
  double Value = 0;
};

// A number shown with a printf format that sorts by its value.
ReferenceCell numeric_cell(const char* format, double value);

struct ReferenceTable {
  std::vector<std::string> Headers;
  std::vector<std::vector<ReferenceCell>> Rows;
};

// Fills a read-only table; clicking a heading sorts by that column, numbers by
// value and texts alphabetically.
void fill_reference_table(QTableWidget& widget, const ReferenceTable& table);

// A table widget set up for reference tables: whole rows selected, no editing.
QTableWidget* make_reference_table_widget();

// The look the reference windows share: name, caption, silver, bold Arial
// captions over a plain Arial table.
void style_reference_window(QWidget& window, QTableWidget& table, const char* name,
                            const char* caption);

// Makes `window` as wide as the table's columns need, within the screen.
void fit_window_to_table(QWidget& window, QTableWidget& table);

}  // namespace kestrova::ui
