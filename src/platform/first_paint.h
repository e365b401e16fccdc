// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

class QWidget;

namespace kestrova::platform {

// Runs `then` from the message loop once `widget` has painted for the first
// time and its picture has gone to the window system: work that can wait for
// the window to be on screen. Nothing runs if the widget goes first.
void after_first_paint(QWidget& widget, std::function<void()> then);

// For the start-up benchmark (bench/paint_bench.sh): with KESTROVA_FIRST_PAINT
// set in the environment, prints "first paint <ns>" on CLOCK_MONOTONIC to
// stderr once `widget` has painted for the first time, and quits the program.
// Without it, does nothing.
void report_first_paint(QWidget* widget);

}  // namespace kestrova::platform
