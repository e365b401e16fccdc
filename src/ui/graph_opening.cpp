// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/graph_opening.h"

#include <QWidget>

#include "state/messages.h"
#include "ui/forms.h"

namespace kestrova::ui {

// Reports and opens in that order: the message depends only on the title, so a command that opens
// nothing can still explain itself.
void open_graph_window(const GraphOpening& opening) {
  if (!opening.Title.empty()) show_message(opening.Message, opening.Title);
  if (!opening.Open) return;
  if (Form* graphs = forms().GraphicsForm.form()) {
    graphs->window().close();
    graphs->show_form();
  }
}

}  // namespace kestrova::ui
