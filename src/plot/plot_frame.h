// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace kestrova {

// The plot area and its scales, shared by the axes, the curves and the labels so
// that they line up. Pixels are device pixels of the canvas drawn on, y growing
// downwards: the bottom edge is Base - Top, the top edge Base - Top + Height =
// Top (Height is negative).
struct PlotFrame {
  float Left;     // x of the left edge, the axis origin
  int Right;      // x of the right edge, end of the horizontal grid lines
  int Base;       // bottom edge + Top; the x tick labels stand at 0.92 Base
  int LabelLeft;  // leftmost x of a y tick label
  int Top;        // y of the top edge
  float Width;    // Right - Left
  float Height;   // 2 Top - Base, negative
  float XUnit;    // log x: value at the left edge; linear x: value per Width
  float YUnit;    // log y: value at the bottom edge; linear y: factor on the data
  float YMin;     // linear y: value at the bottom edge
  float YMax;     // linear y: value at the top edge
  int XDecades;   // 0: linear x (curves and labels only)
  int YDecades;   // 0: linear y
};

}  // namespace kestrova
