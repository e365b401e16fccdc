// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <functional>
#include <vector>

class QAbstractButton;
class QLineEdit;

namespace kestrova::ui {

// A key that counts as typing a character: its virtual-key code, read as a
// character code, is a letter or a digit. That takes in the digit and letter
// keys and, by their codes, the keypad's 1 to 9 and operator keys and F1 to
// F11, and leaves out keypad 0, the point and minus keys and the editing keys.
bool is_character_key(int virtual_key);

// The typing behaviour shared by the numeric entry fields of a window. The
// window's key-down, key-up and exit handlers are these:
// - key-down: Enter moves to the next visible field and counts; a second Enter
//   in a row clicks the window's OK button. A character key ends the Enter run;
//   in a field just entered it first empties the field (typing replaces the
//   value); otherwise it trims a forbidden character typed before it. The
//   typed character always goes to the end of the text.
// - key-up: Up and Down move to the previous and next visible field.
// - exit: the field was left, so the next field starts fresh.
// The fields keep their own editing (Backspace, Delete, the point and minus).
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

  int enter_count() const { return enter_count_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Entry {
    QLineEdit* field;
    bool signed_field;
    std::function<void()> on_exit;
    Keys keys;
  };
  const Entry* entry_of(const QObject* field) const;
  std::vector<QLineEdit*> visible_fields() const;
  void move_focus(QLineEdit& from, int step);

  bool& fresh_;
  QAbstractButton& ok_;
  std::vector<Entry> entries_;
  int enter_count_ = 0;
};

}  // namespace kestrova::ui
