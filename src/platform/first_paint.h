// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWidget;

namespace kestrova::platform {

// For the start-up benchmark (bench/paint_bench.sh): with KESTROVA_FIRST_PAINT
// set in the environment, prints "first paint <ns>" on CLOCK_MONOTONIC to
// stderr once `widget` has painted for the first time, and quits the program.
// Without it, does nothing.
void report_first_paint(QWidget* widget);

}  // namespace kestrova::platform
