// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/forms.h"

#include "ui/AnalysisForm.h"
#include "ui/Cover.h"
#include "ui/DESIGN_PARAMS.h"
#include "ui/HelpForm.h"
#include "ui/Kestro0.h"
#include "ui/Materials.h"
#include "ui/REQMNTS1.h"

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
  TMainForm* main = f.MainForm;
  f.MaterialSelector = new TMaterialSelector(main);
  f.ReqtForm1 = new TReqtForm1(main);
  // DataForm1 (data table)
  f.ParamsForm = new TParamsForm(main);
  // GraphicsForm (graphs)
  f.Analysis = new TAnalysis(main);
  f.Help = new THelp(main);
  f.CoverForm = new TCoverForm(main);
}

void destroy_forms() {
  delete static_cast<TMainForm*>(forms().MainForm);
  forms() = Forms{};
}

}  // namespace kestrova::ui
