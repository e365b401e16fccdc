// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "plot/plot_point.h"

namespace kestrova {

// Aging graph modes of calc_aging_curve.
constexpr int AgingLossMode = 10;         // loss increase, mW, against age
constexpr int AgingTemperatureMode = 11;  // core temperature, deg C, against age

// Decay loss or core temperature against operating time (hours) of one design:
// the selected design of the results list, or the design last analysed. Null,
// after a "Graph Data ERROR" message for a listed design whose operating data
// are missing, when there is no material designation, or when the wound surface
// is below 0.1 cm2. The 32 points are overwritten by the next call.
const PlotPoint* aging_series(int mode, bool from_analysis);

}  // namespace kestrova
