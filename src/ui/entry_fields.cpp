// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/entry_fields.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QLineEdit>
#include <algorithm>
#include <cctype>
#include <string>

#include "engine/requirement_entry.h"
#include "platform/key_codes.h"
#include "state/utf8_text.h"

namespace kestrova::ui {

namespace {

constexpr Qt::KeyboardModifiers ChordModifiers =
    Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;

// A physical key: Qt's key with the keypad bit, so keypad 5 and 5 differ.
int physical_key(const QKeyEvent& event) {
  return event.key() ^ static_cast<int>(event.modifiers() & Qt::KeypadModifier);
}

}  // namespace

bool is_character_key(int virtual_key) {
  return virtual_key > 0 && virtual_key < 0x80 &&
         std::isalnum(static_cast<unsigned char>(virtual_key));
}

int typed_key(const QKeyEvent& event) {
  if (event.modifiers() & ChordModifiers) return platform::vk::None;
  return platform::virtual_key(event);
}

std::string leading_characters(const QString& text, std::size_t characters) {
  return utf8_prefix(text.toStdString(), characters);
}

EntryFields::EntryFields(bool& fresh, QAbstractButton& ok) : fresh_(fresh), ok_(ok) {}

void EntryFields::add(QLineEdit& field, bool signed_field, std::function<void()> on_exit,
                      Keys keys) {
  entries_.push_back({&field, signed_field, std::move(on_exit), keys, {}, {}});
  field.installEventFilter(this);
}

const EntryFields::Entry* EntryFields::entry_of(const QObject* field) const {
  for (const Entry& entry : entries_)
    if (entry.field == field) return &entry;
  return nullptr;
}

EntryFields::Entry* EntryFields::entry_of(const QObject* field) {
  return const_cast<Entry*>(static_cast<const EntryFields*>(this)->entry_of(field));
}

void EntryFields::set_key_up(QLineEdit& field, std::function<void(int)> key_up) {
  if (Entry* entry = entry_of(&field)) entry->own_key_up = std::move(key_up);
}

void EntryFields::focus_first() {
  const std::vector<QLineEdit*> fields = visible_fields();
  if (!fields.empty()) fields.front()->setFocus(Qt::OtherFocusReason);
}

std::vector<QLineEdit*> EntryFields::visible_fields() const {
  std::vector<QLineEdit*> fields;
  for (const Entry& entry : entries_)
    if (entry.field->isVisibleTo(entry.field->window())) fields.push_back(entry.field);
  return fields;
}

void EntryFields::move_focus(QLineEdit& from, int step) {
  const std::vector<QLineEdit*> fields = visible_fields();
  const auto at = std::find(fields.begin(), fields.end(), &from);
  if (at == fields.end()) return;
  const int n = static_cast<int>(fields.size());
  const int p = static_cast<int>(at - fields.begin());
  fields[(p + n + step) % n]->setFocus(Qt::OtherFocusReason);
}

bool EntryFields::key_down(QLineEdit& field, int virtual_key) {
  namespace vk = platform::vk;
  bool consumed = false;
  if (virtual_key == vk::Up || virtual_key == vk::Down) enter_count_ = 0;
  if (virtual_key == vk::Return) {
    ++enter_count_;
    move_focus(field, +1);
    consumed = true;
  } else if (is_character_key(virtual_key)) {
    enter_count_ = 0;
    if (fresh_) {
      field.clear();
      fresh_ = false;
    }
    const Entry* entry = entry_of(&field);
    const QString text = QString::fromStdString(
        typed_entry_text(field.text().toStdString(), entry && entry->signed_field));
    field.setText(text);
    field.setCursorPosition(static_cast<int>(text.size()));
  } else if (fresh_ && (virtual_key == vk::OemPeriod || virtual_key == vk::OemMinus)) {
    // A value may begin with its point or sign: it replaces the old value as a
    // digit would, instead of being appended to it and then wiped by the digit.
    field.clear();
    fresh_ = false;
  }
  if (enter_count_ > 1) {
    enter_count_ = 0;
    ok_.click();
  }
  return consumed;
}

void EntryFields::key_up(QLineEdit& field, int virtual_key) {
  if (virtual_key == platform::vk::Up) move_focus(field, -1);
  if (virtual_key == platform::vk::Down) move_focus(field, +1);
}

void EntryFields::exit(QLineEdit& field) {
  fresh_ = true;
  const Entry* entry = entry_of(&field);
  if (entry && entry->on_exit) entry->on_exit();
}

bool EntryFields::key_release(Entry& entry, const QKeyEvent& key) {
  if (key.isAutoRepeat()) return false;
  // A release whose press went elsewhere (a message box closed by it, the
  // field before, which Enter left) is not a key typed here.
  const auto press = entry.pressed.find(physical_key(key));
  if (press == entry.pressed.end()) return false;
  const int virtual_key = press->second;
  entry.pressed.erase(press);
  if (entry.own_key_up)
    entry.own_key_up(virtual_key);
  else if (entry.keys != Keys::ExitOnly)
    key_up(*entry.field, virtual_key);
  return false;
}

bool EntryFields::eventFilter(QObject* watched, QEvent* event) {
  Entry* entry = entry_of(watched);
  if (!entry) return false;
  QLineEdit& field = *entry->field;
  switch (event->type()) {
    case QEvent::KeyPress: {
      const auto& key = *static_cast<QKeyEvent*>(event);
      // Read as it is pressed: Ctrl may be let go before the letter.
      entry->pressed[physical_key(key)] = typed_key(key);
      // A chord types no character, but it stands between two Enters all the
      // same: Enter, a paste, Enter moves on twice and does not press OK.
      if (key.modifiers() & ChordModifiers) enter_count_ = 0;
      // The field types only the numbers, part numbers and wire names; an Alt
      // chord that no control of the window answers must not type its letter.
      if ((key.modifiers() & (Qt::AltModifier | Qt::MetaModifier)) && !key.text().isEmpty())
        return true;
      if (entry->keys != Keys::All) return false;
      return key_down(field, typed_key(key));
    }
    case QEvent::KeyRelease:
      return key_release(*entry, *static_cast<QKeyEvent*>(event));
    case QEvent::FocusIn:
      entry->pressed.clear();
      return false;
    case QEvent::FocusOut: {
      entry->pressed.clear();
      // Only a move to another control leaves the field; a message box, a menu
      // or another window taking the focus does not.
      const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
      if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) exit(field);
      return false;
    }
    default:
      return false;
  }
}

}  // namespace kestrova::ui
