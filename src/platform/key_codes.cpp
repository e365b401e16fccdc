// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/key_codes.h"

#include <QKeyEvent>
#include <array>

namespace kestrova::platform {

namespace {

// Translates Qt keys, which name the symbol typed, into codes that name the key pressed. Digits,
// letters and function keys are computed from their offset in a consecutive range; the rest are
// looked up in two tables of these rows. The keypad table is searched first for keypad keys and
// the general table serves as the fallback, so a key needs a keypad row only where its code
// differs. A key found nowhere yields vk::None.
struct KeyRow {
  int qt_key;
  int code;
};

// Keys of the numeric keypad that differ from their main-keyboard twins. With
// Num Lock off the keypad sends the cursor keys, which keep the cursor codes.
constexpr std::array<KeyRow, 8> KeypadKeys{{
    {Qt::Key_Asterisk, vk::Multiply},
    {Qt::Key_Plus, vk::Add},
    {Qt::Key_Minus, vk::Subtract},
    {Qt::Key_Period, vk::Decimal},
    {Qt::Key_Comma, vk::Decimal},  // the decimal key of layouts with a decimal comma
    {Qt::Key_Slash, vk::Divide},
    {Qt::Key_Enter, vk::Return},
    {Qt::Key_Equal, vk::OemPlus},
}};

// Several Qt keys may share a code, but a Qt key should stand here once, as the search stops at
// the first match. The array size has to follow the number of rows: too small does not compile,
// and too large adds rows of zeros.
constexpr std::array<KeyRow, 55> KeyTable{{
    {Qt::Key_Backspace, vk::Back},
    {Qt::Key_Tab, vk::Tab},
    {Qt::Key_Backtab, vk::Tab},
    {Qt::Key_Return, vk::Return},
    {Qt::Key_Enter, vk::Return},
    {Qt::Key_Shift, vk::Shift},
    {Qt::Key_Control, vk::Control},
    {Qt::Key_Alt, vk::Menu},
    {Qt::Key_AltGr, vk::Menu},
    {Qt::Key_Pause, vk::Pause},
    {Qt::Key_CapsLock, vk::Capital},
    {Qt::Key_Escape, vk::Escape},
    {Qt::Key_Space, vk::Space},
    {Qt::Key_PageUp, vk::Prior},
    {Qt::Key_PageDown, vk::Next},
    {Qt::Key_End, vk::End},
    {Qt::Key_Home, vk::Home},
    {Qt::Key_Left, vk::Left},
    {Qt::Key_Up, vk::Up},
    {Qt::Key_Right, vk::Right},
    {Qt::Key_Down, vk::Down},
    {Qt::Key_Insert, vk::Insert},
    {Qt::Key_Delete, vk::Delete},
    {Qt::Key_NumLock, vk::NumLock},
    {Qt::Key_ScrollLock, vk::Scroll},
    // Shifted digits of a US keyboard type on the digit keys.
    {Qt::Key_ParenRight, vk::Digit0},
    {Qt::Key_Exclam, vk::Digit0 + 1},
    {Qt::Key_At, vk::Digit0 + 2},
    {Qt::Key_NumberSign, vk::Digit0 + 3},
    {Qt::Key_Dollar, vk::Digit0 + 4},
    {Qt::Key_Percent, vk::Digit0 + 5},
    {Qt::Key_AsciiCircum, vk::Digit0 + 6},
    {Qt::Key_Ampersand, vk::Digit0 + 7},
    {Qt::Key_Asterisk, vk::Digit0 + 8},
    {Qt::Key_ParenLeft, vk::Digit0 + 9},
    // Punctuation keys, unshifted and shifted.
    {Qt::Key_Semicolon, vk::OemSemicolon},
    {Qt::Key_Colon, vk::OemSemicolon},
    {Qt::Key_Equal, vk::OemPlus},
    {Qt::Key_Plus, vk::OemPlus},
    {Qt::Key_Comma, vk::OemComma},
    {Qt::Key_Less, vk::OemComma},
    {Qt::Key_Minus, vk::OemMinus},
    {Qt::Key_Underscore, vk::OemMinus},
    {Qt::Key_Period, vk::OemPeriod},
    {Qt::Key_Greater, vk::OemPeriod},
    {Qt::Key_Slash, vk::OemSlash},
    {Qt::Key_Question, vk::OemSlash},
    {Qt::Key_QuoteLeft, vk::OemTilde},
    {Qt::Key_AsciiTilde, vk::OemTilde},
    {Qt::Key_BracketLeft, vk::OemOpenBracket},
    {Qt::Key_BraceLeft, vk::OemOpenBracket},
    {Qt::Key_Backslash, vk::OemBackslash},
    {Qt::Key_Bar, vk::OemBackslash},
    {Qt::Key_BracketRight, vk::OemCloseBracket},
    {Qt::Key_BraceRight, vk::OemCloseBracket},
}};

}  // namespace

int virtual_key(int qt_key, Qt::KeyboardModifiers modifiers) {
  const bool keypad = modifiers.testFlag(Qt::KeypadModifier);
  // The 7 key gives 0x37 on the main keyboard and 0x67 on the keypad.
  if (qt_key >= Qt::Key_0 && qt_key <= Qt::Key_9)
    return (keypad ? vk::Numpad0 : vk::Digit0) + (qt_key - Qt::Key_0);
  // Qt reports the same key value for a letter with or without Shift, so Q gives 0x41 + 16 = 0x51
  // either way.
  if (qt_key >= Qt::Key_A && qt_key <= Qt::Key_Z) return vk::LetterA + (qt_key - Qt::Key_A);
  if (qt_key >= Qt::Key_F1 && qt_key <= Qt::Key_F24) return vk::F1 + (qt_key - Qt::Key_F1);
  // This has to come before the general table, which also lists some of these symbols: an asterisk
  // from the keypad is Multiply, while one from the main keyboard is Shift+8 and gives 0x38.
  // Keypad cursor keys have no row here and fall through to the general table.
  if (keypad)
    for (const KeyRow& row : KeypadKeys)
      if (row.qt_key == qt_key) return row.code;
  for (const KeyRow& row : KeyTable)
    if (row.qt_key == qt_key) return row.code;
  return vk::None;
}

int virtual_key(const QKeyEvent& event) { return virtual_key(event.key(), event.modifiers()); }

}  // namespace kestrova::platform
