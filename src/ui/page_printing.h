// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "plot/canvas.h"

class QAbstractButton;
class QWidget;

namespace kestrova::ui {

// Where a window's printout goes: a landscape page of the program's printer,
// chosen in the system print dialog (a printer, or a PDF file). Tests give a
// window a recording canvas instead.
class PrintTarget {
 public:
  virtual ~PrintTarget() = default;
  // The canvas of a new landscape page, or null when the user cancels or the
  // printer cannot start; nothing is printed then.
  virtual Canvas* begin_page(QWidget* parent) = 0;
  virtual void end_page() = 0;
};

PrintTarget& landscape_printer();

// Ctrl+P anywhere in the button's window presses it while it is shown and enabled.
void print_on_ctrl_p(QAbstractButton& print);

// A window font on paper of 100 logical pixels an inch: the same point size.
Font paper_font(Font window_font);

}  // namespace kestrova::ui
