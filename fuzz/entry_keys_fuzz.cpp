// SPDX-License-Identifier: GPL-3.0-or-later
// The shared entry-field typing driven by key presses: any sequence of keys
// (digits, letters, the keypad, point, minus, editing and arrow keys, Enter),
// mouse clicks into fields, pasted texts and fields that hide and show, over
// five fields (one signed, at most 12 characters each) and an OK button.
//
// Input: one byte per action (see act()); a paste takes the bytes that follow
// up to a line break.

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <array>
#include <memory>

#include "fuzz_support.h"
#include "ui/entry_fields.h"

namespace kestrova {
namespace {

struct KeyPress {
  Qt::Key key;
  Qt::KeyboardModifiers modifiers;
};

// clang-format off
const KeyPress Keys[] = {
    {Qt::Key_0, {}}, {Qt::Key_1, {}}, {Qt::Key_2, {}}, {Qt::Key_5, {}}, {Qt::Key_9, {}},
    {Qt::Key_A, {}}, {Qt::Key_E, {}}, {Qt::Key_Z, {}}, {Qt::Key_A, Qt::ShiftModifier},
    {Qt::Key_0, Qt::KeypadModifier}, {Qt::Key_1, Qt::KeypadModifier},
    {Qt::Key_7, Qt::KeypadModifier}, {Qt::Key_Period, Qt::KeypadModifier},
    {Qt::Key_Minus, Qt::KeypadModifier}, {Qt::Key_Plus, Qt::KeypadModifier},
    {Qt::Key_Asterisk, Qt::KeypadModifier}, {Qt::Key_Slash, Qt::KeypadModifier},
    {Qt::Key_Enter, Qt::KeypadModifier}, {Qt::Key_Period, {}}, {Qt::Key_Comma, {}},
    {Qt::Key_Minus, {}}, {Qt::Key_Space, {}}, {Qt::Key_Backspace, {}}, {Qt::Key_Delete, {}},
    {Qt::Key_Return, {}}, {Qt::Key_Up, {}}, {Qt::Key_Down, {}}, {Qt::Key_Left, {}},
    {Qt::Key_Right, {}}, {Qt::Key_Home, {}}, {Qt::Key_End, {}}, {Qt::Key_Tab, {}},
    {Qt::Key_Backtab, Qt::ShiftModifier}, {Qt::Key_F1, {}}, {Qt::Key_F11, {}},
    {Qt::Key_F12, {}}, {Qt::Key_Escape, {}}, {Qt::Key_Insert, {}},
    {Qt::Key_V, Qt::ControlModifier}, {Qt::Key_Z, Qt::ControlModifier},
};
// clang-format on
constexpr int KeyCount = static_cast<int>(std::size(Keys));
constexpr int FieldCount = 5;
constexpr int SignedField = 3;
constexpr int FieldCapacity = 12;

// The window is made once; every input starts from the same texts, focus and
// counters with a fresh set of handlers.
struct Window {
  QWidget window;
  QPushButton* ok;
  std::array<QLineEdit*, FieldCount> fields;
  int ok_clicks = 0;

  Window() {
    ok = new QPushButton("OK", &window);
    QObject::connect(ok, &QPushButton::clicked, [this] { ++ok_clicks; });
    for (int k = 0; k < FieldCount; ++k) {
      fields[k] = new QLineEdit(&window);
      fields[k]->setMaxLength(FieldCapacity);
      fields[k]->setGeometry(10, 10 + 30 * k, 90, 20);
    }
    window.show();
    QApplication::setActiveWindow(&window);
    if (!QTest::qWaitForWindowActive(&window)) fuzz::fail("the window never became active");
  }
};

Window& window() {
  static int argc = 1;
  static char name[] = "entry_keys_fuzz";
  static char* argv[] = {name, nullptr};
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // Both live until the process ends: Qt's own clean-up at exit is no part of
  // what is fuzzed here.
  static QApplication* application = new QApplication(argc, argv);
  static Window* made = new Window;
  (void)application;
  return *made;
}

QLineEdit* focused_field(Window& w) {
  for (QLineEdit* field : w.fields)
    if (field->hasFocus()) return field;
  return nullptr;
}

bool is_enter(const KeyPress& press) {
  return press.key == Qt::Key_Return || press.key == Qt::Key_Enter;
}

}  // namespace
}  // namespace kestrova

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kestrova;
  Window& w = window();
  bool fresh = true;
  ui::EntryFields entry(fresh, *w.ok);
  for (int k = 0; k < FieldCount; ++k) {
    w.fields[k]->setVisible(true);
    w.fields[k]->setText("  1.50");
    entry.add(*w.fields[k], k == SignedField);
  }
  w.fields[0]->setFocus(Qt::OtherFocusReason);
  fresh = true;
  w.ok_clicks = 0;

  fuzz::InputReader input(data, size);
  int enters_since_click = 2;
  while (!input.done()) {
    const std::uint8_t action = input.byte();
    const int clicks_before = w.ok_clicks;
    if (action < 2 * KeyCount) {
      const KeyPress& press = Keys[action % KeyCount];
      QLineEdit* target = focused_field(w);
      if (!target) continue;
      QTest::keyClick(target, press.key, press.modifiers);
      if (is_enter(press)) ++enters_since_click;
      const bool resets = press.key == Qt::Key_Up || press.key == Qt::Key_Down ||
                          ui::is_character_key(static_cast<int>(press.key)) ||
                          (press.key >= Qt::Key_0 && press.key <= Qt::Key_9);
      if (resets && !(press.modifiers & Qt::KeypadModifier))
        FUZZ_CHECK(entry.enter_count() == 0, std::to_string(press.key));
    } else if (action < 2 * KeyCount + FieldCount) {
      // A click into a field.
      w.fields[action - 2 * KeyCount]->setFocus(Qt::MouseFocusReason);
    } else if (action < 2 * KeyCount + 2 * FieldCount) {
      // A field the application shows or hides; one stays visible.
      QLineEdit* field = w.fields[action - 2 * KeyCount - FieldCount];
      int visible = 0;
      for (QLineEdit* f : w.fields) visible += f->isVisible();
      if (field->isVisible() && visible > 1)
        field->hide();
      else
        field->show();
    } else if (QLineEdit* target = focused_field(w)) {
      // A paste of any text at the caret.
      target->insert(QString::fromUtf8(input.text(32).c_str()));
    }

    FUZZ_CHECK(entry.enter_count() >= 0 && entry.enter_count() <= 1,
               std::to_string(entry.enter_count()));
    FUZZ_CHECK(w.ok_clicks - clicks_before <= 1, "OK clicked twice by one action");
    if (w.ok_clicks > clicks_before) {
      // Only a second Enter in a row presses OK.
      FUZZ_CHECK(enters_since_click >= 2, std::to_string(enters_since_click));
      enters_since_click = 0;
    }
    for (QLineEdit* field : w.fields)
      FUZZ_CHECK(field->text().size() <= FieldCapacity, field->text().toStdString());
    if (QLineEdit* target = focused_field(w)) FUZZ_CHECK(target->isVisible(), "hidden focus");
  }
  return 0;
}
