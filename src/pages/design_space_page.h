// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

#include "engine/results_list.h"
#include "pages/material_style.h"
#include "plot/canvas.h"
#include "plot/plot_frame.h"

namespace kestrova {

// What the design-space scatter sets against the total loss.
enum class SpaceMeasure : std::uint8_t { CoreVolume, Price };

// Where the designs of the run stand on a design-space page of a given size.
struct SpaceLayout {
  PlotFrame Frame;
  int Count = 0;  // designs of the run
  bool Shown[ResultsListSize] = {};
  Point Pixel[ResultsListSize] = {};
};

// Lays out the run's designs (the results list, DesignCount of them): total
// loss (W) across, core volume (cm3) or price (US$) up, both logarithmic. A
// design without the measure (an unpriced material) or without loss is left out.
SpaceLayout design_space_layout(int width, int height, SpaceMeasure measure);

// The design-space page: one point per design, labelled with its part number
// and coloured by material, the design `selected` marked, a material legend.
void draw_design_space_page(Canvas& canvas, SpaceMeasure measure, int selected);

// The design whose point is nearest to pixel (x, y) within a few pixels, or -1.
int design_space_hit(int width, int height, SpaceMeasure measure, int x, int y);

}  // namespace kestrova
