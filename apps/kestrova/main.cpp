// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop program: creates the windows and runs the message loop.
#include <QApplication>
#include <QLocale>
#include <QMessageBox>
#include <clocale>
#include <exception>

#include "platform/first_paint.h"
#include "platform/message_box.h"
#include "ui/forms.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  // Qt takes the locale from the environment; numbers follow the C conventions.
  std::setlocale(LC_ALL, "C");
  QLocale::setDefault(QLocale::c());
  QApplication::setApplicationName("INDUCTOR DESIGN FOR POWER FILTERS");
  QApplication::setDesktopFileName("kestrova");
  kestrova::platform::route_messages_to_message_box();
  try {
    kestrova::ui::create_forms();
    if (kestrova::ui::Form* cover = kestrova::ui::forms().CoverForm.form())
      kestrova::platform::report_first_paint(&cover->window());
    const int status = QApplication::exec();
    kestrova::ui::destroy_forms();
    return status;
  } catch (const std::exception& error) {
    QMessageBox::critical(nullptr, QApplication::applicationName(), error.what());
    return 1;
  }
}
