// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/forms.h"

#include "ui/Kestro0.h"

namespace kestrova::ui {

Forms& forms() {
  static Forms registry;
  return registry;
}

void create_forms() {
  Forms& f = forms();
  f.MainForm = new TMainForm;
  f.MainForm->show();
  f.MainForm->note_activated();
  // The other windows are top-level windows owned by the main window, so they
  // stay in front of it and go with it at exit. Windows not yet in the program
  // stay null at their place in this order.
  // MaterialSelector
  // ReqtForm1
  // DataForm1 (data table)
  // ParamsForm
  // GraphicsForm (graphs)
  // Analysis (analysis window)
  // Help
  // CoverForm
}

void destroy_forms() {
  delete static_cast<TMainForm*>(forms().MainForm);
  forms() = Forms{};
}

}  // namespace kestrova::ui
