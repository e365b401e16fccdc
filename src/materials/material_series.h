// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "plot/plot_point.h"

namespace kestrova {

// Points of the material-property graphs. Each routine fills its own buffer,
// which the next call overwrites; null when the material has no such series.
constexpr int MaterialSeriesPoints = 60;

const PlotPoint* pct_perm_dc_series(const char* material, int count);
const PlotPoint* pct_perm_ac_series(const char* material, bool use_solved_model, int count);
const PlotPoint* perm_vs_freq_series(const char* material, int count);
const PlotPoint* core_loss_series(const char* material, float frequency_hz, int count);

}  // namespace kestrova
