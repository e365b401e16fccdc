// SPDX-License-Identifier: GPL-3.0-or-later
// The boxes the desktop asks with, answered with Return as a hurried user
// would: each must then give its safe default.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QKeyEvent>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <string>

#include "platform/file_dialog.h"
#include "platform/message_box.h"

namespace kestrova::platform {
namespace {

// Runs `act` on the modal dialog that `ask` opens, once it is up; the title it
// showed is kept.
std::string with_open_dialog(const std::function<void()>& ask,
                             const std::function<void(QWidget&)>& act) {
  std::string title;
  // Reschedules itself every 5 ms until a modal widget is active. It captures itself and the
  // locals by reference, which works while ask() keeps this frame alive.
  const std::function<void()> poll = [&] {
    QWidget* dialog = QApplication::activeModalWidget();
    if (!dialog) {
      QTimer::singleShot(5, poll);
      return;
    }
    // Read before act runs, because act may close the dialog.
    title = dialog->windowTitle().toStdString();
    act(*dialog);
  };
  // Must be queued before ask(), which blocks in the dialog's own event loop; the poll runs from
  // inside that loop.
  QTimer::singleShot(0, poll);
  ask();
  return title;
}

void press_return(QWidget& box) {
  // Sent straight to the box, so the keyboard focus plays no part. A QDialog answers Return by
  // clicking its default button.
  QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QApplication::sendEvent(&box, &press);
}

TEST(QuestionDefaults, ReturnGivesEachQuestionsSafeAnswer) {
  // Each answer starts at a value other than the expected one, so a question that never sets it
  // fails the test.
  SaveAnswer unsaved = SaveAnswer::Cancel;
  EXPECT_EQ(
      with_open_dialog([&] { unsaved = ask_save_discard_cancel("Save it first?", "UNSAVED"); },
                       press_return),
      "UNSAVED");
  EXPECT_EQ(unsaved, SaveAnswer::Save) << "nothing is lost by Return";

  bool yes = true;
  with_open_dialog([&] { yes = ask_yes_no("Start a new design?", "NEW DESIGN"); }, press_return);
  EXPECT_FALSE(yes) << "Return does not clear the design";

  MessageAnswer told = MessageAnswer::Cancel;
  with_open_dialog([&] { told = message_box("text", "TITLE"); }, press_return);
  EXPECT_EQ(told, MessageAnswer::Ok);
}

TEST(QuestionDefaults, FileDialogGivesTheChosenPathOrNothing) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  // No such file exists in the fresh folder; Save mode must accept a name that is still to be
  // created.
  const std::string wanted = QDir(folder.path()).filePath("design.kid").toStdString();
  std::string chosen = "unset";
  const std::string title = with_open_dialog(
      [&] {
        chosen = choose_file(FileDialogMode::Save, "SAVE DESIGN AS", folder.path().toStdString(),
                             "Designs (*.kid);;All files (*)");
      },
      [&](QWidget& dialog) {
        auto* files = qobject_cast<QFileDialog*>(&dialog);
        ASSERT_NE(files, nullptr);
        files->selectFile(QString::fromStdString(wanted));
        // accept() is a protected slot of QFileDialog, so it is called by name through the
        // meta-object.
        QMetaObject::invokeMethod(files, "accept");
      });
  EXPECT_EQ(title, "SAVE DESIGN AS");
  EXPECT_EQ(chosen, wanted);

  with_open_dialog(
      [&] {
        chosen = choose_file(FileDialogMode::Open, "OPEN DESIGN", folder.path().toStdString(),
                             "Designs (*.kid)");
      },
      [](QWidget& dialog) { qobject_cast<QDialog*>(&dialog)->reject(); });
  // A rejected dialog gives an empty string, which here replaces the path kept from the Save half.
  EXPECT_EQ(chosen, "");
}

}  // namespace
}  // namespace kestrova::platform
