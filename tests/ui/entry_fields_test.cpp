// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/entry_fields.h"

#include <QPushButton>
#include <QWidget>
#include <array>

#include "platform/key_codes.h"
#include "state/design_state.h"
#include "window_fixture.h"

namespace kestrova::ui {
namespace {

using testing::Key;

// Four fields in component order, the third hidden, the last one signed, and
// an OK button that counts its clicks.
class EntryFieldsTest : public testing::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    window.setWindowFlag(Qt::Window);
    ok = new QPushButton("OK", &window);
    QObject::connect(ok, &QPushButton::clicked, [this] { ++ok_clicks; });
    entry = std::make_unique<EntryFields>(fresh, *ok);
    for (int k = 0; k < 4; ++k) {
      fields[k] = new QLineEdit(&window);
      fields[k]->setGeometry(10, 10 + 30 * k, 90, 20);
      entry->add(*fields[k], k == 3);
    }
    fields[2]->hide();
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  }
  QLineEdit* focused() const { return qobject_cast<QLineEdit*>(QApplication::focusWidget()); }

  QWidget window;
  QPushButton* ok = nullptr;
  std::array<QLineEdit*, 4> fields{};
  std::unique_ptr<EntryFields> entry;
  bool fresh = true;
  int ok_clicks = 0;
};

TEST_F(EntryFieldsTest, TypingShapesTheText) {
  const Key keypad0{Qt::Key_0, Qt::KeypadModifier};
  // clang-format off
  struct Case { int field; const char* shown; std::vector<Key> keys; const char* result; };
  const Case cases[] = {
      {0, "  1.50", {{Qt::Key_2}, {Qt::Key_5}},               "25"},    // fresh field replaced
      {0, "  1.50", {{Qt::Key_1}, {Qt::Key_A}, {Qt::Key_2}},  "12"},    // letter trimmed by the next key
      {0, "  1.50", {{Qt::Key_1}, {Qt::Key_A}},               "1a"},    // a letter typed last stays
      {0, "  1.50", {{Qt::Key_1}, {Qt::Key_Minus}, {Qt::Key_2}}, "12"}, // minus trimmed in a plain field
      {3, "  55.0", {{Qt::Key_Minus}, {Qt::Key_2}, {Qt::Key_5}}, "-25"}, // kept in the signed field
      {0, "  1.50", {keypad0},                                "  1.500"}, // keypad 0 is no character key
      {0, "  1.50", {{Qt::Key_Period}, {Qt::Key_5}},          ".5"},    // a leading point starts the value
      {0, "  1.50", {{Qt::Key_4, Qt::KeypadModifier}, {Qt::Key_Period, Qt::KeypadModifier},
                     {Qt::Key_5, Qt::KeypadModifier}},        "4.5"},   // keypad digits and point
      {0, "  1.50", {{Qt::Key_C, Qt::ControlModifier}},      "  1.50"}, // a copy chord is no typing
      {0, "  1.50", {{Qt::Key_N, Qt::AltModifier}, {Qt::Key_7}}, "7"},  // nor is an Alt chord
  };
  // clang-format on
  for (const Case& c : cases) {
    QLineEdit& field = *fields[c.field];
    field.setText(c.shown);
    fields[c.field == 0 ? 1 : 0]->setFocus();
    field.setFocus(Qt::MouseFocusReason);  // leaving the other field makes this one fresh
    for (const Key& key : c.keys)
      QTest::keyClick(&field, static_cast<Qt::Key>(key.key), key.modifiers);
    EXPECT_EQ(field.text().toStdString(), c.result) << "shown " << c.shown;
  }
}

TEST_F(EntryFieldsTest, ADigitAfterTheFirstGoesToTheEndWhereverTheCaretIs) {
  fields[1]->setFocus();
  fields[0]->setText("");
  fields[0]->setFocus();
  QTest::keyClicks(fields[0], "12");
  fields[0]->setCursorPosition(0);  // a click into the text
  QTest::keyClick(fields[0], Qt::Key_3);
  EXPECT_EQ(fields[0]->text(), "123");
}

TEST_F(EntryFieldsTest, EnterAndArrowsMoveOverVisibleFieldsOnly) {
  fields[0]->setFocus();
  QTest::keyClick(fields[0], Qt::Key_Down);
  EXPECT_EQ(focused(), fields[1]);
  QTest::keyClick(fields[1], Qt::Key_Return);
  EXPECT_EQ(focused(), fields[3]) << "the hidden field is skipped";
  QTest::keyClick(fields[3], Qt::Key_Down);
  EXPECT_EQ(focused(), fields[0]) << "past the last field comes the first";
  QTest::keyClick(fields[0], Qt::Key_Up);
  EXPECT_EQ(focused(), fields[3]) << "before the first field comes the last";
  EXPECT_EQ(ok_clicks, 0);
}

// A message box closed by Return, or Enter leaving the field before, hands
// the field a release whose press it never had.
TEST_F(EntryFieldsTest, AReleaseWithoutItsPressMovesNothing) {
  fields[0]->setFocus();
  QTest::keyRelease(fields[0], Qt::Key_Down);
  EXPECT_EQ(focused(), fields[0]);
  QTest::keyPress(fields[0], Qt::Key_Down);
  QTest::keyRelease(fields[0], Qt::Key_Down);
  EXPECT_EQ(focused(), fields[1]);
}

TEST_F(EntryFieldsTest, TwoEntersInARowPressOk) {
  fields[0]->setFocus();
  QTest::keyClick(fields[0], Qt::Key_Return);
  QTest::keyClick(fields[1], Qt::Key_7);
  QTest::keyClick(fields[1], Qt::Key_Return);
  EXPECT_EQ(ok_clicks, 0) << "a character key ends the run of Enters";
  QTest::keyClick(focused(), Qt::Key_Return);
  EXPECT_EQ(ok_clicks, 1);
  EXPECT_EQ(entry->enter_count(), 0);
  QTest::keyClick(focused(), Qt::Key_Return);
  QTest::keyClick(focused(), Qt::Key_Up);
  QTest::keyClick(focused(), Qt::Key_Return);
  EXPECT_EQ(ok_clicks, 1) << "an arrow ends the run of Enters";
  // A chord types nothing, yet it is a key between the two: a value pasted
  // after Enter moved on is followed by Enter to move on again, not to run.
  QTest::keyClick(focused(), Qt::Key_Down);
  QTest::keyClick(focused(), Qt::Key_Return);
  QTest::keyClick(focused(), Qt::Key_V, Qt::ControlModifier);
  QTest::keyClick(focused(), Qt::Key_Return);
  EXPECT_EQ(ok_clicks, 1) << "a paste ends the run of Enters";
}

TEST_F(EntryFieldsTest, FieldsWithRulesOfTheirOwnStayNavigationStops) {
  QWidget other(nullptr, Qt::Window);
  QPushButton other_ok(&other);
  std::array<QLineEdit*, 3> own{new QLineEdit(&other), new QLineEdit(&other),
                                new QLineEdit(&other)};
  EntryFields other_fields(fresh, other_ok);
  other_fields.add(*own[0], false, {}, EntryFields::Keys::ExitOnly);
  other_fields.add(*own[1], false, {}, EntryFields::Keys::ArrowsOnly);
  other_fields.add(*own[2]);
  other.show();
  QApplication::setActiveWindow(&other);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
  own[2]->setFocus();
  QTest::keyClick(own[2], Qt::Key_Return);
  EXPECT_EQ(focused(), own[0]);
  QTest::keyClick(own[0], Qt::Key_Down);
  EXPECT_EQ(focused(), own[0]) << "its own key-up rules decide";
  own[1]->setText("  1.50");
  own[0]->setFocus();
  own[1]->setFocus();
  QTest::keyClicks(own[1], "2a");
  EXPECT_EQ(own[1]->text(), "  1.502a") << "no shared typing";
  QTest::keyClick(own[1], Qt::Key_Down);
  EXPECT_EQ(focused(), own[2]);
}

TEST(CharacterKeys, AreTheKeysWhoseCodeIsALetterOrDigit) {
  namespace vk = platform::vk;
  for (int code : {vk::Digit0, vk::Digit0 + 9, vk::LetterA, vk::LetterA + 25, vk::Numpad0 + 1,
                   vk::Numpad0 + 9, vk::Multiply, vk::Decimal, vk::Divide, vk::F1, vk::F1 + 10})
    EXPECT_TRUE(is_character_key(code)) << std::hex << code;
  for (int code : {vk::Numpad0, vk::F1 + 11, vk::OemPeriod, vk::OemMinus, vk::Space, vk::Back,
                   vk::Delete, vk::Left, vk::Up, vk::Return, vk::Shift, vk::None})
    EXPECT_FALSE(is_character_key(code)) << std::hex << code;
}

}  // namespace
}  // namespace kestrova::ui
