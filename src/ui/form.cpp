// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/form.h"

#include <QEvent>
#include <QObject>
#include <QWidget>

namespace kestrova::ui {

namespace {

Form*& active() {
  static Form* form = nullptr;
  return form;
}

// Hears the window system's activation of a window.
class ActivationWatcher : public QObject {
 public:
  explicit ActivationWatcher(Form& form) : form_(form) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::WindowActivate) form_.note_activated();
    return QObject::eventFilter(watched, event);
  }

 private:
  Form& form_;
};

// A window owned by the main window is marked as its transient, so a window
// manager keeps it in front of the main window as the frame of a
// multiple-document program keeps its children: clicking the main window's
// menu or buttons no longer buries the data table or the graph behind it.
// X11 marks only dialog-type windows transient; the hints give such a window
// back the title, minimise, maximise and close buttons of an ordinary one.
void keep_above_owner(QWidget& window) {
  if (!window.parentWidget() || window.windowType() != Qt::Window) return;
  const Qt::WindowFlags kept = window.windowFlags() & Qt::FramelessWindowHint;
  window.setWindowFlags(Qt::Dialog | kept | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                        Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
}

}  // namespace

Form::Form(QWidget& window) : window_(window), activation_watcher_(new ActivationWatcher(*this)) {
  window_.installEventFilter(activation_watcher_);
  keep_above_owner(window_);
}

Form::~Form() {
  if (active() == this) active() = nullptr;
  delete activation_watcher_;
}

void Form::show_form() {
  window_.setEnabled(true);
  window_.show();
  window_.raise();
  window_.activateWindow();
  note_activated();
}

void Form::note_activated() {
  Form* previous = active();
  if (previous == this) return;
  active() = this;
  if (previous) previous->FormDeactivate();
  FormActivate();
}

Form* Form::active_form() { return active(); }

}  // namespace kestrova::ui
