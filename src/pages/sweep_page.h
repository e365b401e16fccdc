// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <string>
#include <vector>

#include "plot/canvas.h"

namespace kestrova {

// The three picks of every sweep point: the first design (smallest core), the
// one of lowest total loss and the one of lowest price.
constexpr int SweepPickCount = 3;
extern const char* const SweepPickNames[SweepPickCount];
extern const Color SweepPickColours[SweepPickCount];

// What a sweep picture shows: for each swept value, each pick's total loss (W)
// and core volume (cm3); 0 where a point has no such pick.
struct SweepPlot {
  std::string Title;     // application and shape
  std::string XCaption;  // the swept option
  std::vector<float> X;
  std::array<std::vector<float>, SweepPickCount> TotalLoss, CoreVolume;
};

// Two panels side by side, total loss and core volume against the swept value,
// with one curve per pick; all axes logarithmic. A point without a pick leaves a
// gap in that pick's curve.
void draw_sweep_page(Canvas& canvas, const SweepPlot& plot);

}  // namespace kestrova
