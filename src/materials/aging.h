// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "plot/plot_point.h"

namespace kestrova {

struct AgingState {
  float Hours;
  float LossIncrease;     // mW
  float CoreTemperature;  // deg C
  float RunawayIndex;     // loop gain of the loss-temperature feedback
};

constexpr int AgingCurvePoints = 32;

// State of the aging model at age t hours (or earlier, when the core runs away or
// reaches 250 deg C first). Composite materials age as -57 with a reduced volume;
// their text is overwritten with "-57".
AgingState* calc_aging_state(char* material, float t, float Bac, float f, float Ac, float Tamb,
                             float P, float S, float V, float x);

// Mode 1: hours to 115 % loss; mode 2: life limit in hours; modes 10 and 11 fill
// `points` (32 entries) with loss increase or core temperature against age and
// return 31.
float calc_aging_curve(int mode, PlotPoint* points, char* material, float Bac, float f, float Ac,
                       float Tamb, float P, float S, float V, float x);

}  // namespace kestrova
