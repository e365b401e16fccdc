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
// pointer. Null until the window is created.
template <class Window>
class FormPointer {
 public:
  FormPointer& operator=(Window* window) {
    window_ = window;
    form_ = window;  // needs the complete class: assigned where the window is created
    return *this;
  }
  operator Window*() const { return window_; }
  Window* operator->() const { return window_; }
  Form* form() const { return form_; }

 private:
  Window* window_ = nullptr;
  Form* form_ = nullptr;
};

// The program's nine windows, in the order they are created. They live from
// start-up to exit; other windows only show, hide, enable and disable them.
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

// Creates the windows in the order above; the cover shows itself last, on top.
void create_forms();

// Deletes every window (the main window owns the others) and clears the pointers.
void destroy_forms();

}  // namespace kestrova::ui
