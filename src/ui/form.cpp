// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/form.h"

#include <QEvent>
#include <QObject>
#include <QStyle>
#include <QWidget>
#include <algorithm>

#include "platform/screen.h"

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

// The tool bar of the program's main window, which every other window keeps
// clear of: it carries the commands that bring each window back. The windows
// stay ordinary top-level windows, not transients of the main window, so a
// click on the main window brings it to the front as in any other program.
// A window opened from another window (DESIGN SPACE from the data table) keeps
// clear of the same tool bar, so the owner is the first one up the chain that
// has it.
const QWidget* tool_bar_of_owner(const QWidget& window) {
  if (window.windowFlags().testFlag(Qt::FramelessWindowHint)) return nullptr;
  for (const QWidget* owner = window.parentWidget(); owner; owner = owner->parentWidget())
    if (const QWidget* tool_bar = owner->findChild<QWidget*>("ToolBar1"))
      return owner->isVisible() ? tool_bar : nullptr;
  return nullptr;
}

// The height of a window manager's title bar: the main window's own once it is
// framed, else the style's figure (a window not yet shown has no frame).
int title_bar_height(const QWidget& owner) {
  const int framed = owner.geometry().top() - owner.frameGeometry().top();
  return std::max(framed, owner.style()->pixelMetric(QStyle::PM_TitleBarHeight));
}

// Moves a window down until its title bar starts below the main window's tool
// bar, shortening it as far as the screen's bottom requires.
void keep_clear_of_tool_bar(QWidget& window) {
  const QWidget* tool_bar = tool_bar_of_owner(window);
  if (!tool_bar) return;
  const QWidget& owner = *tool_bar->window();
  const int bar_bottom = tool_bar->mapToGlobal(QPoint(0, tool_bar->height())).y();
  const int top = bar_bottom + title_bar_height(owner);
  QRect place = window.geometry();
  if (place.top() >= top) return;
  place.moveTop(top);
  const int bottom = platform::screen_size().height - 1;
  if (place.bottom() > bottom)
    place.setBottom(std::max(bottom, top + window.minimumSizeHint().height()));
  window.setGeometry(place);
}

}  // namespace

Form::Form(QWidget& window) : window_(window), activation_watcher_(new ActivationWatcher(*this)) {
  window_.installEventFilter(activation_watcher_);
}

Form::~Form() {
  if (active() == this) active() = nullptr;
  delete activation_watcher_;
}

void Form::show_form() {
  keep_clear_of_tool_bar(window_);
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
