// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/design_results.h"

#include <QWidget>

#include "engine/design_driver.h"
#include "state/design_state.h"
#include "state/messages.h"
#include "ui/forms.h"

namespace kestrova::ui {

void run_design_and_show_results() {
  // A new run's table starts at its top: the selection a previous run left
  // could point past the new designs, onto an empty row.
  DesignState.SelectedDesign = 0;
  HeldMessages held;
  run_auto_design();
  held.release();
  if (Form* table = forms().DataForm1.form()) {
    table->window().close();
    table->window().update();
    table->show_form();
    return;
  }
  // The run reports its count itself when it ends at the end of the table with
  // designs found; a run that found none or stopped at the limit says nothing.
  const int count = DesignState.DesignCount;
  if (count == 0 || count >= DesignLimit)
    show_message(message_text("%3d CORES MEETING REQUIREMENTS HAVE BEEN FOUND", count),
                 "DESIGN RUN");
}

}  // namespace kestrova::ui
