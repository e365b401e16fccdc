// SPDX-License-Identifier: GPL-3.0-or-later
// The smallest Qt Widgets program: one label in a window. Its launch to first
// paint is what the desktop program's launch to the cover is measured against
// (bench/paint_bench.sh).
#include <QApplication>
#include <QLabel>

#include "platform/first_paint.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QLabel label("hello");
  label.show();
  kestrova::platform::report_first_paint(&label);
  return QApplication::exec();
}
