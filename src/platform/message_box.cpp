// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/message_box.h"

#include <QApplication>
#include <QMessageBox>

#include "state/messages.h"

namespace kestrova::platform {

// Shows modal boxes over the active window and reduces Qt's answers to the program's own types.
// Engine messages arrive through the sink set by route_messages_to_message_box, pass through
// message_box, and have their text put together here from text and title. The two questions go to
// Qt directly, with their text unchanged.
std::string message_box_text(const std::string& text, const std::string& title) {
  const std::size_t first = title.find_first_not_of(' ');
  if (first == std::string::npos) return text;
  // For " AB " the first and last non-blank positions are 1 and 2, so the length is 2 - 1 + 1 = 2.
  std::string trimmed = title.substr(first, title.find_last_not_of(' ') - first + 1);
  if (text.find_first_not_of(' ') == std::string::npos) return trimmed;
  // A window manager cuts a title longer than the small box is wide, so a long
  // one heads the text as well.
  if (trimmed.size() > LongestUncutTitle && text.find(trimmed) == std::string::npos)
    return trimmed + "\n\n" + text;
  // Reached by a short title, and by a long one the text already contains, which would otherwise
  // appear twice.
  return text;
}

MessageAnswer message_box(const std::string& text, const std::string& title) {
  // Texts are UTF-8: a refused entry is quoted as it was typed or pasted.
  QMessageBox box(QMessageBox::NoIcon, QString::fromStdString(title),
                  QString::fromStdString(message_box_text(text, title)),
                  QMessageBox::Ok | QMessageBox::Cancel, QApplication::activeWindow());
  box.setDefaultButton(QMessageBox::Ok);
  return box.exec() == QMessageBox::Ok ? MessageAnswer::Ok : MessageAnswer::Cancel;
}

bool ask_yes_no(const std::string& text, const std::string& title) {
  // Anything but an explicit Yes counts as false, and No as the default keeps a stray Enter from
  // confirming.
  return QMessageBox::question(QApplication::activeWindow(), QString::fromUtf8(title.c_str()),
                               QString::fromUtf8(text.c_str()), QMessageBox::Yes | QMessageBox::No,
                               QMessageBox::No) == QMessageBox::Yes;
}

SaveAnswer ask_save_discard_cancel(const std::string& text, const std::string& title) {
  const auto answer = QMessageBox::question(
      QApplication::activeWindow(), QString::fromUtf8(title.c_str()),
      QString::fromUtf8(text.c_str()),
      QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Save);
  if (answer == QMessageBox::Save) return SaveAnswer::Save;
  if (answer == QMessageBox::Discard) return SaveAnswer::Discard;
  // Closing the box without choosing also ends here, so nothing is saved or discarded by accident.
  return SaveAnswer::Cancel;
}

void route_messages_to_message_box() {
  // The sink returns nothing, so the answer of the box is dropped here.
  set_message_sink(
      [](const std::string& text, const std::string& title) { message_box(text, title); });
}

}  // namespace kestrova::platform
