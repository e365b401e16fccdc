// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/form.h"

namespace kestrova::ui {

class TMainForm;
class TMaterialSelector;
class TReqtForm1;
class TDataForm1;
class TParamsForm;
class TGraphicsForm;
class TAnalysis;
class THelp;
class TCoverForm;

// A typed pointer to one of the program's windows that also keeps the window's
// common side (ui/form.h). Commands of other windows that only show, close or
// repaint a window go through form(), which needs no more than the forward
// declaration above; code that includes the window's header uses it as a plain
// pointer. A window with a maker is made when it is first asked for, so the
// program starts without building windows the user may never open; existing()
// answers without making it, for commands that only hide or close windows.
template <class Window>
class FormPointer {
 public:
  using Maker = void (*)(FormPointer& pointer);

  FormPointer& operator=(Window* window) {
    window_ = window;
    form_ = window;  // needs the complete class: assigned where the window is created
    return *this;
  }
  void set_maker(Maker maker) { maker_ = maker; }
  operator Window*() { return made(); }
  Window* operator->() { return made(); }
  Form* form() {
    made();
    return form_;
  }
  Form* existing() const { return form_; }

 private:
  Window* made() {
    if (!window_ && maker_) maker_(*this);
    return window_;
  }

  Window* window_ = nullptr;
  Form* form_ = nullptr;
  Maker maker_ = nullptr;
};

// The program's nine windows. The cover is created at start-up, the main
// window once the cover has painted (or when first asked for), the others when
// first opened; each then lives until exit, and
// other windows only show, hide, enable and disable it.
// docs/windows.md maps every window of the program to its file, class, title
// and tests. Commands reach a window through FormPointer::form(), which checks
// it for null.
struct Forms {
  FormPointer<TMainForm> MainForm;
  FormPointer<TMaterialSelector> MaterialSelector;
  FormPointer<TReqtForm1> ReqtForm1;
  FormPointer<TDataForm1> DataForm1;
  FormPointer<TParamsForm> ParamsForm;
  FormPointer<TGraphicsForm> GraphicsForm;
  FormPointer<TAnalysis> Analysis;
  FormPointer<THelp> Help;
  FormPointer<TCoverForm> CoverForm;
};

Forms& forms();

// Creates the cover, which shows itself, and gives every other window its
// maker; the main window is made and shown behind the cover once it has painted.
void create_forms();

// Deletes every window (the cover, and the main window, which owns the others)
// and clears the pointers.
void destroy_forms();

}  // namespace kestrova::ui
