// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace kestrova {

// One point of a plotted series, in the units of the graph's axes.
struct PlotPoint {
  float x;
  float y;
};

}  // namespace kestrova
