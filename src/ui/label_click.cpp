// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/label_click.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QObject>
#include <QWidget>

namespace kestrova::ui {

namespace {

// Turns left-button releases and key presses on one widget into calls of a stored action. The
// filter is a child of the widget it watches, so Qt deletes the two together and nobody else has
// to keep it.
class ClickFilter : public QObject {
 public:
  ClickFilter(QWidget& widget, std::function<void()> action)
      : QObject(&widget), action_(std::move(action)) {}

  // Returning true consumes the event, so the widget does not handle it as well; other events pass
  // through. Qt names the main Enter key Key_Return and the keypad's Key_Enter, hence both tests.
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
      action_();
      return true;
    }
    if (event->type() == QEvent::KeyPress) {
      const int key = static_cast<QKeyEvent*>(event)->key();
      if (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter) {
        action_();
        return true;
      }
    }
    return false;
  }

 private:
  std::function<void()> action_;
};

}  // namespace

void on_label_click(QWidget& widget, std::function<void()> action) {
  widget.installEventFilter(new ClickFilter(widget, std::move(action)));
  widget.setCursor(Qt::PointingHandCursor);
}

}  // namespace kestrova::ui
