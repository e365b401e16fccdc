// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

class QWidget;

namespace kestrova::ui {

// Runs `action` when the widget (a label, a picture) is clicked with the left
// button, or, when it takes the focus, on Space or Enter, so that the command
// is also reachable from the keyboard.
void on_label_click(QWidget& widget, std::function<void()> action);

}  // namespace kestrova::ui
