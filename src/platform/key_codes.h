// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <Qt>

class QKeyEvent;

namespace kestrova::platform {

// Virtual-key codes: one number per physical key, whatever the shift state, as
// the entry fields classify keys. Letters and main-keyboard digits carry their
// upper-case character code; the numeric keypad and the function keys have
// codes of their own.
namespace vk {
inline constexpr int None = 0x00;
inline constexpr int Back = 0x08;
inline constexpr int Tab = 0x09;
inline constexpr int Return = 0x0D;
inline constexpr int Shift = 0x10;
inline constexpr int Control = 0x11;
inline constexpr int Menu = 0x12;  // Alt
inline constexpr int Pause = 0x13;
inline constexpr int Capital = 0x14;
inline constexpr int Escape = 0x1B;
inline constexpr int Space = 0x20;
inline constexpr int Prior = 0x21;  // Page Up
inline constexpr int Next = 0x22;   // Page Down
inline constexpr int End = 0x23;
inline constexpr int Home = 0x24;
inline constexpr int Left = 0x25;
inline constexpr int Up = 0x26;
inline constexpr int Right = 0x27;
inline constexpr int Down = 0x28;
inline constexpr int Insert = 0x2D;
inline constexpr int Delete = 0x2E;
inline constexpr int Digit0 = 0x30;   // to 0x39
inline constexpr int LetterA = 0x41;  // to 0x5A
inline constexpr int Numpad0 = 0x60;  // to 0x69
inline constexpr int Multiply = 0x6A;
inline constexpr int Add = 0x6B;
inline constexpr int Separator = 0x6C;
inline constexpr int Subtract = 0x6D;
inline constexpr int Decimal = 0x6E;
inline constexpr int Divide = 0x6F;
inline constexpr int F1 = 0x70;  // to F24 = 0x87
inline constexpr int NumLock = 0x90;
inline constexpr int Scroll = 0x91;
inline constexpr int OemSemicolon = 0xBA;
inline constexpr int OemPlus = 0xBB;
inline constexpr int OemComma = 0xBC;
inline constexpr int OemMinus = 0xBD;
inline constexpr int OemPeriod = 0xBE;
inline constexpr int OemSlash = 0xBF;
inline constexpr int OemTilde = 0xC0;
inline constexpr int OemOpenBracket = 0xDB;
inline constexpr int OemBackslash = 0xDC;
inline constexpr int OemCloseBracket = 0xDD;
inline constexpr int OemQuote = 0xDE;
}  // namespace vk

// The virtual-key code of a Qt key. Keys from the numeric keypad carry
// Qt::KeypadModifier; shifted symbols are taken back to the key of a US
// keyboard that types them. Keys without a code give vk::None.
int virtual_key(int qt_key, Qt::KeyboardModifiers modifiers);
int virtual_key(const QKeyEvent& event);

}  // namespace kestrova::platform
