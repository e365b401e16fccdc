// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/message_box.h"

#include <QApplication>
#include <QMessageBox>

#include "state/messages.h"

namespace kestrova::platform {

MessageAnswer message_box(const std::string& text, const std::string& title) {
  // Texts are the engine's C strings: Latin-1 (the degree sign, the micro sign).
  QMessageBox box(QMessageBox::NoIcon, QString::fromLatin1(title.c_str()),
                  QString::fromLatin1(text.c_str()), QMessageBox::Ok | QMessageBox::Cancel,
                  QApplication::activeWindow());
  box.setDefaultButton(QMessageBox::Ok);
  return box.exec() == QMessageBox::Ok ? MessageAnswer::Ok : MessageAnswer::Cancel;
}

void route_messages_to_message_box() {
  set_message_sink(
      [](const std::string& text, const std::string& title) { message_box(text, title); });
}

}  // namespace kestrova::platform
