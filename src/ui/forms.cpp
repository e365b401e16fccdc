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

namespace {

// The other windows are top-level windows owned by the main window, so they
// stay in front of it and go with it at exit.
template <class Window>
void make(FormPointer<Window>& pointer) {
  pointer = new Window(forms().MainForm);
}

}  // namespace

void create_forms() {
  Forms& f = forms();
  f.MainForm = new TMainForm;
  f.MainForm->note_activated();
  f.MaterialSelector.set_maker(make<TMaterialSelector>);
  f.ReqtForm1.set_maker(make<TReqtForm1>);
  f.DataForm1.set_maker(make<TDataForm1>);
  f.ParamsForm.set_maker(make<TParamsForm>);
  f.GraphicsForm.set_maker(make<TGraphicsForm>);
  f.Analysis.set_maker(make<TAnalysis>);
  f.Help.set_maker(make<THelp>);
  // The cover is mapped first, so it paints before the main window has been
  // mapped and laid out behind it (some 40 ms at start-up); as a window owned
  // by the main window it stays in front of it.
  f.CoverForm = new TCoverForm(f.MainForm);
  f.MainForm->show();
}

void destroy_forms() {
  delete static_cast<TMainForm*>(forms().MainForm);
  forms() = Forms{};
}

}  // namespace kestrova::ui
