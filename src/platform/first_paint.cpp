// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/first_paint.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMetaObject>
#include <QObject>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <utility>

namespace kestrova::platform {

namespace {

class FirstPaint : public QObject {
 public:
  FirstPaint(QWidget& widget, std::function<void()> then)
      : QObject(&widget), then_(std::move(then)) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && !seen_) {
      seen_ = true;
      // Queued, so that it runs once the paint this event starts has been
      // flushed to the window; the watcher goes with the widget, and a call
      // still queued then goes with it.
      QMetaObject::invokeMethod(
          this,
          [this] {
            const std::function<void()> then = std::move(then_);
            deleteLater();
            then();
          },
          Qt::QueuedConnection);
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  std::function<void()> then_;
  bool seen_ = false;
};

}  // namespace

void after_first_paint(QWidget& widget, std::function<void()> then) {
  widget.installEventFilter(new FirstPaint(widget, std::move(then)));
}

void report_first_paint(QWidget* widget) {
  if (!widget || !std::getenv("KESTROVA_FIRST_PAINT")) return;
  after_first_paint(*widget, [] {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    std::fprintf(stderr, "first paint %lld\n",
                 static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
    std::fflush(stderr);
    QCoreApplication::exit(0);
  });
}

}  // namespace kestrova::platform
