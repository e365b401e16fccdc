// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/forms.h"

#include "ui/AnalysisForm.h"
#include "ui/Cover.h"
#include "ui/DESIGN_PARAMS.h"
#include "ui/Graphic2.h"
#include "ui/HelpForm.h"
#include "ui/Kestro0.h"
#include "ui/Materials.h"
#include "ui/REQMNTS1.h"
#include "ui/Tab_data.h"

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
  // stay in front of it and go with it at exit.
  TMainForm* main = f.MainForm;
  f.MaterialSelector = new TMaterialSelector(main);
  f.ReqtForm1 = new TReqtForm1(main);
  f.DataForm1 = new TDataForm1(main);
  f.ParamsForm = new TParamsForm(main);
  f.GraphicsForm = new TGraphicsForm(main);
  f.Analysis = new TAnalysis(main);
  f.Help = new THelp(main);
  f.CoverForm = new TCoverForm(main);
}

void destroy_forms() {
  delete static_cast<TMainForm*>(forms().MainForm);
  forms() = Forms{};
}

}  // namespace kestrova::ui
