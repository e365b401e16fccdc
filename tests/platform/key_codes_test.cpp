// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/key_codes.h"

#include <gtest/gtest.h>

namespace kestrova::platform {
namespace {

// Runs virtual_key over a table of Qt keys and modifiers and compares each result with the
// expected code. Qt reports the character typed, so the modifiers decide which physical key is
// meant. Key_0 gives Digit0 alone but Numpad0 with KeypadModifier.
TEST(KeyCodes, QtKeysMapToTheKeyNotTheCharacter) {
  // clang-format off
  struct Row { int qt_key; Qt::KeyboardModifiers modifiers; int code; };
  // Period and Minus appear twice, with and without KeypadModifier, and must give different codes,
  // while Enter on the keypad and the main Return share vk::Return. An arrow with KeypadModifier
  // stays an arrow, and an unknown key gives vk::None.
  const Row rows[] = {
      {Qt::Key_A,        Qt::NoModifier,     0x41},
      {Qt::Key_Z,        Qt::ShiftModifier,  0x5A},
      {Qt::Key_0,        Qt::NoModifier,     vk::Digit0},
      {Qt::Key_7,        Qt::NoModifier,     0x37},
      {Qt::Key_Exclam,   Qt::ShiftModifier,  0x31},  // shift+1 is still the 1 key
      {Qt::Key_0,        Qt::KeypadModifier, vk::Numpad0},
      {Qt::Key_9,        Qt::KeypadModifier, 0x69},
      {Qt::Key_Period,   Qt::KeypadModifier, vk::Decimal},
      {Qt::Key_Minus,    Qt::KeypadModifier, vk::Subtract},
      {Qt::Key_Asterisk, Qt::KeypadModifier, vk::Multiply},
      {Qt::Key_Enter,    Qt::KeypadModifier, vk::Return},
      {Qt::Key_Period,   Qt::NoModifier,     vk::OemPeriod},
      {Qt::Key_Minus,    Qt::NoModifier,     vk::OemMinus},
      {Qt::Key_Return,   Qt::NoModifier,     vk::Return},
      {Qt::Key_F1,       Qt::NoModifier,     vk::F1},
      {Qt::Key_F11,      Qt::NoModifier,     0x7A},
      {Qt::Key_F12,      Qt::NoModifier,     0x7B},
      {Qt::Key_Up,       Qt::NoModifier,     vk::Up},
      {Qt::Key_Down,     Qt::KeypadModifier, vk::Down},  // keypad with Num Lock off
      {Qt::Key_Shift,    Qt::ShiftModifier,  vk::Shift},
      {Qt::Key_unknown,  Qt::NoModifier,     vk::None},
  };
  // clang-format on
  for (const Row& row : rows)
    EXPECT_EQ(virtual_key(row.qt_key, row.modifiers), row.code) << std::hex << row.qt_key;
}

}  // namespace
}  // namespace kestrova::platform
