// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/results_list.h"
#include "pages/material_style.h"
#include "plot/canvas.h"
#include "plot/plot_frame.h"

namespace kestrova {

// What the design-space scatter sets against the total loss.
enum class SpaceMeasure : std::uint8_t { CoreVolume, Price };

// What a design-space page shows, taken from the run before drawing.
struct SpaceView {
  SpaceMeasure Measure = SpaceMeasure::CoreVolume;
  std::vector<DesignResult> Designs;  // the run's, at most ResultsListSize
  int Selected = -1;                  // the design marked, or -1
  std::string Heading;                // application / core shape and time
};

// The view of the run in the results list (DesignCount designs) and its
// application and core shape, at the local time.
SpaceView design_space_view(SpaceMeasure measure, int selected);

// Where the designs of a view stand on a design-space page of a given size.
struct SpaceLayout {
  PlotFrame Frame;
  int Count = 0;  // designs of the run
  bool Shown[ResultsListSize] = {};
  Point Pixel[ResultsListSize] = {};
};

// Lays out the view's designs: total loss (W) across, core volume (cm3) or
// price (US$) up, both logarithmic. A design without the measure (an unpriced
// material) or without loss is left out.
SpaceLayout design_space_layout(int width, int height, const SpaceView& view);

// The design-space page: one point per design, labelled with its part number
// and coloured by material, the selected design marked, a material legend.
void draw_design_space_page(Canvas& canvas, const SpaceView& view);

// The design whose point is nearest to pixel (x, y) within a few pixels, or -1.
int design_space_hit(int width, int height, const SpaceView& view, int x, int y);

}  // namespace kestrova
