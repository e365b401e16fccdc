// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <functional>
#include <map>
#include <string>
#include <vector>

class QAbstractButton;
class QKeyEvent;
class QLineEdit;
class QString;

namespace kestrova::ui {

// A key that counts as typing a character: its virtual-key code, read as a
// character code, is a letter or a digit. That takes in the digit and letter
// keys and, by their codes, the keypad's 1 to 9 and operator keys and F1 to
// F11, and leaves out keypad 0, the point and minus keys and the editing keys.
bool is_character_key(int virtual_key);

// The virtual-key code of a key as typing sees it: a chord with Ctrl, Alt or
// Meta (Ctrl+A, Alt+N) is a command, not a typed character, and gives vk::None.
int typed_key(const QKeyEvent& event);

// The first `characters` characters of a field's text as UTF-8. Counting
// characters, not bytes, keeps a pasted multibyte character whole.
std::string leading_characters(const QString& text, std::size_t characters);

// The typing behaviour shared by the numeric entry fields of a window. The
// window's key-down, key-up and exit handlers are these:
// - key-down: Enter moves to the next visible field and counts; a second Enter
//   in a row clicks the window's OK button. A character key ends the Enter run;
//   in a field just entered it first empties the field (typing replaces the
//   value); otherwise it trims a forbidden character typed before it. The
//   typed character always goes to the end of the text.
// - key-up: Up and Down move to the previous and next visible field.
// - exit: the field was left, so the next field starts fresh.
// A key's release counts only when its press reached the same field: the
// Return that closes a message box is pressed in the box and released in the
// field behind it, and must not act there again.
// The fields keep their own editing (Backspace, Delete, the point and minus,
// Ctrl+A and the clipboard chords); an Alt or Meta chord types nothing.
class EntryFields : public QObject {
 public:
  // `fresh` is the window's fresh flag (shared by the requirements and
  // design-parameters windows); `ok` the button a double Enter presses.
  EntryFields(bool& fresh, QAbstractButton& ok);

  // How much of the shared behaviour a field takes; every field added is a
  // stop of the navigation, whatever it takes.
  enum class Keys {
    All,         // key-down, key-up and exit
    ArrowsOnly,  // key-up (arrow navigation) and exit: a field that types freely
    ExitOnly,    // exit only: a field with key rules of its own (a part number)
  };

  // Adds a field in the window's component order. The signed field accepts a
  // minus sign while typing; `on_exit` runs after the fresh flag is set when
  // the field loses the focus.
  void add(QLineEdit& field, bool signed_field = false, std::function<void()> on_exit = {},
           Keys keys = Keys::All);

  // The shared handlers; the event filter calls them, and a window with a
  // field of its own rules may call them too. Key-down returns true when it
  // consumed the key (Enter).
  bool key_down(QLineEdit& field, int virtual_key);
  void key_up(QLineEdit& field, int virtual_key);
  void exit(QLineEdit& field);

  // A field's own rule on key release (virtual-key code), in place of the
  // arrow navigation; it hears only keys pressed in the field.
  void set_key_up(QLineEdit& field, std::function<void(int)> key_up);

  // Puts the focus in the first visible field, as every activation of the
  // window does, so typing never goes to a button or nowhere.
  void focus_first();

  int enter_count() const { return enter_count_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Entry {
    QLineEdit* field;
    bool signed_field;
    std::function<void()> on_exit;
    Keys keys;
    std::function<void(int)> own_key_up;
    // Keys pressed in the field and not yet released: Qt key (with the keypad
    // bit) to the virtual-key code the press was read as.
    std::map<int, int> pressed;
  };
  const Entry* entry_of(const QObject* field) const;
  Entry* entry_of(const QObject* field);
  bool key_release(Entry& entry, const QKeyEvent& key);
  std::vector<QLineEdit*> visible_fields() const;
  void move_focus(QLineEdit& from, int step);

  bool& fresh_;
  QAbstractButton& ok_;
  std::vector<Entry> entries_;
  int enter_count_ = 0;
};

}  // namespace kestrova::ui
