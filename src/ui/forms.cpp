// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/forms.h"

#include <QApplication>
#include <QTimer>

#include "platform/first_paint.h"
#include "ui/AnalysisForm.h"
#include "ui/Cover.h"
#include "ui/DESIGN_PARAMS.h"
#include "ui/Graphic2.h"
#include "ui/HelpForm.h"
#include "ui/Kestro0.h"
#include "ui/Materials.h"
#include "ui/REQMNTS1.h"
#include "ui/Tab_data.h"
#include "ui/logo.h"

namespace kestrova::ui {

Forms& forms() {
  static Forms registry;
  return registry;
}

namespace {

// The other windows are top-level windows owned by the main window, so they
// go with it at exit.
template <class Window>
void make(FormPointer<Window>& pointer) {
  pointer = new Window(forms().MainForm);
}

// The main window is made and shown behind the cover, which stays the active
// window, once the cover is on screen or as soon as a command asks for it.
void make_main_window(FormPointer<TMainForm>& pointer) {
  auto* main_window = new TMainForm;
  pointer = main_window;
  if (!Form::active_form()) main_window->note_activated();
  // Mapped after the cover, the window would take the focus and the front from
  // it; shown without activation, the window manager stacks it behind.
  main_window->setAttribute(Qt::WA_ShowWithoutActivating);
  main_window->show();
  main_window->setAttribute(Qt::WA_ShowWithoutActivating, false);
  // The icon's pictures are drawn here, off the way to the cover's first paint.
  QApplication::setWindowIcon(program_icon());
}

}  // namespace

void create_forms() {
  Forms& f = forms();
  f.MainForm.set_maker(make_main_window);
  f.MaterialSelector.set_maker(make<TMaterialSelector>);
  f.ReqtForm1.set_maker(make<TReqtForm1>);
  f.DataForm1.set_maker(make<TDataForm1>);
  f.ParamsForm.set_maker(make<TParamsForm>);
  f.GraphicsForm.set_maker(make<TGraphicsForm>);
  f.Analysis.set_maker(make<TAnalysis>);
  f.Help.set_maker(make<THelp>);
  // The cover is made and shown first and the main window only once the cover
  // has painted: making the main window and laying it out takes longer than
  // the cover's whole way to the screen. Mapped first, the cover is the active
  // window and the window manager puts the main window behind it.
  auto* cover = new TCoverForm;
  f.CoverForm = cover;
  const auto show_main_window = [] { forms().MainForm.form(); };
  platform::after_first_paint(*cover, show_main_window);
  // A window system that never exposes the cover still gets the main window.
  QTimer::singleShot(500, cover, show_main_window);
}

void destroy_forms() {
  // The main window owns the windows made for it; the cover stands alone.
  delete forms().CoverForm.existing();
  delete forms().MainForm.existing();
  forms() = Forms{};
}

}  // namespace kestrova::ui
