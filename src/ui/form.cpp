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

}  // namespace

Form::Form(QWidget& window) : window_(window), activation_watcher_(new ActivationWatcher(*this)) {
  window_.installEventFilter(activation_watcher_);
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
