// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/file_dialog.h"

#include <QApplication>
#include <QFileDialog>

namespace kestrova::platform {

// Shows Qt's open or save dialog and waits for it to close. With no active window the parent is
// null and the dialog stands alone. Cancelling yields a null QString, which toStdString turns into
// the empty result callers test for.
std::string choose_file(FileDialogMode mode, const std::string& title, const std::string& start,
                        const std::string& filter) {
  QWidget* parent = QApplication::activeWindow();
  const QString caption = QString::fromUtf8(title.c_str());
  const QString from = QString::fromStdString(start);
  const QString files = QString::fromUtf8(filter.c_str());
  const QString path = mode == FileDialogMode::Open
                           ? QFileDialog::getOpenFileName(parent, caption, from, files)
                           : QFileDialog::getSaveFileName(parent, caption, from, files);
  return path.toStdString();
}

}  // namespace kestrova::platform
