// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

#include "ui/form.h"
#include "ui/reference_table.h"

class QLabel;
class QTableWidget;

namespace kestrova::ui {

// The wire table of the current gauge standard in the chosen units, one row
// per wire as wire_lookup selects it by gauge: gauge, bare, insulated and
// maximum insulated diameter, copper area, resistance and weight per length.
ReferenceTable wire_table_text();

// The WIRE TABLES window: the table above, refreshed whenever the window comes
// to the front, so a changed gauge standard or unit system shows at once.
class TWireTables : public QWidget, public Form {
 public:
  explicit TWireTables(QWidget* parent = nullptr);

  void FormActivate() override;

  QTableWidget* table() const { return table_; }
  QLabel* heading() const { return heading_; }

 private:
  QLabel* heading_;
  QTableWidget* table_;
  int shown_ = -1;  // gauge standard and units of the rows shown
};

}  // namespace kestrova::ui
