// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QPushButton>

namespace kestrova::ui {

// One row of a window's table of buttons: the button's object name and the
// handler its click calls.
template <typename Window>
struct ButtonBinding {
  const char* name;
  void (Window::*handler)();
};

// Connects every button of the table, found by name through `button` (the
// window's own checked lookup), to its handler on `window`.
template <typename Window, typename Lookup, std::size_t N>
void connect_button_table(Window& window, const ButtonBinding<Window> (&table)[N], Lookup button) {
  for (const ButtonBinding<Window>& binding : table)
    QObject::connect(button(binding.name), &QPushButton::clicked, &window, binding.handler);
}

}  // namespace kestrova::ui
