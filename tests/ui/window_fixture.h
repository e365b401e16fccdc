// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/message_box.h"
#include "platform/screen.h"
#include "state/messages.h"
#include "support/state_fixture.h"
#include "ui/form.h"

namespace kestrova::testing {

// A key as the user presses it: a Qt key and its modifiers (the keypad's keys
// carry Qt::KeypadModifier).
struct Key {
  int key;
  Qt::KeyboardModifiers modifiers = Qt::NoModifier;
};

// The program's own message boxes, as the user meets them: each opens modal
// and is closed by a Return pressed in it. Where the key is let go is up to the
// test (the release goes to whatever has the focus once the box is gone). The
// texts the boxes showed are kept.
class ReturnClosedMessageBoxes {
 public:
  ReturnClosedMessageBoxes()
      : previous_(set_message_sink(
            [this](const std::string& text, const std::string& title) { open(text, title); })) {}
  ~ReturnClosedMessageBoxes() { set_message_sink(previous_); }
  ReturnClosedMessageBoxes(const ReturnClosedMessageBoxes&) = delete;
  ReturnClosedMessageBoxes& operator=(const ReturnClosedMessageBoxes&) = delete;

  int count() const { return static_cast<int>(shown.size()); }
  std::vector<QString> shown;

 private:
  void open(const std::string& text, const std::string& title) {
    QTimer::singleShot(0, [this] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      ASSERT_NE(box, nullptr);
      shown.push_back(box->text());
      QTest::keyPress(box, Qt::Key_Return);
    });
    platform::message_box(text, title);
  }
  MessageSink previous_;
};

// Windows laid out for a 1280 x 1024 screen, on fresh shared state.
class WindowTest : public StateTest {
 protected:
  void SetUp() override {
    StateTest::SetUp();
    platform::set_screen_size_for_layout(platform::ScreenSize{1280, 1024});
  }
  void TearDown() override { platform::set_screen_size_for_layout(std::nullopt); }

  // Another window of the program, which the user was in before.
  QWidget elsewhere_window;
  ui::Form elsewhere{elsewhere_window};

  // Shows the window as the other windows' commands do, coming from another
  // window of the program, and makes it the active window, so that focus moves
  // between its fields.
  void show_active(ui::Form& form) {
    elsewhere.note_activated();
    form.show_form();
    QApplication::setActiveWindow(&form.window());
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form.window()));
  }

  // Enters a field the way the user does (the previous field is left, so the
  // field starts fresh) and types the keys.
  static void type_into(QLineEdit& field, std::initializer_list<Key> keys) {
    field.setFocus(Qt::MouseFocusReason);
    for (const Key& key : keys)
      QTest::keyClick(&field, static_cast<Qt::Key>(key.key), key.modifiers);
  }
  static void type_into(QLineEdit& field, const char* text) {
    field.setFocus(Qt::MouseFocusReason);
    QTest::keyClicks(&field, text);
  }
  static void press(QWidget& widget, Qt::Key key) { QTest::keyClick(&widget, key); }
};

}  // namespace kestrova::testing
