// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "plot/canvas.h"

namespace kestrova {

// How a material is told apart on every page that shows several: its colour on
// the screen and on paper, and its dash pattern, which still tells the
// materials apart on a black-and-white printout. Unknown designations get grey
// and a solid line.
Color material_colour(const char* designation);
DashPattern material_dashes(const char* designation);

}  // namespace kestrova
