// SPDX-License-Identifier: GPL-3.0-or-later
#include "materials/material_series.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "materials/core_loss.h"
#include "materials/material_tables.h"
#include "materials/permeability.h"

namespace kestrova {

namespace {

// Matches the digits anywhere in the name, so a suffix or a missing dash still counts as
// composite.
bool is_composite(const char* material) {
  return std::strstr(material, "181") || std::strstr(material, "187");
}

// Caps at the buffer size only; zero and negative counts pass through, so each series tests for
// them. Callers get no length back and must not read more than 60 points.
int clamp_count(int count) { return count > MaterialSeriesPoints ? MaterialSeriesPoints : count; }

// Checked up front because calc_perm_vs_freq returns 0 for an unknown material, which would plot
// as a curve.
bool has_frequency_curve(const char* material) {
  for (const FrequencyCurve& curve : FrequencyCurveTable)
    if (std::strcmp(curve.Designation, material) == 0) return true;
  return false;
}

bool has_loss_record(const char* material) {
  for (const CoreLossCoeffs& record : CoreLossTable)
    if (std::strcmp(record.Designation, material) == 0) return true;
  return false;
}

}  // namespace

const PlotPoint* pct_perm_dc_series(const char* material, int count) {
  static PlotPoint points[MaterialSeriesPoints];
  count = clamp_count(count);
  if (count <= 0) return nullptr;
  const bool composite = is_composite(material);
  // The ratio's exponent divides by count - 1, so a single point would divide by zero.
  if (composite && count <= 2) return nullptr;

  // The model upper-cases its text in place; the caller's stays untouched.
  char name[32];
  std::snprintf(name, sizeof name, "%s", material);
  // Composite cores: 0.1 to 70 Oe in equal ratios. Powder cores: from 3 Oe up to
  // the 350 Oe search limit of the DC-bias solver, the later points repeating it.
  const float ratio = composite ? std::pow(700.0f, 1.0f / static_cast<float>(count - 1)) : 0.0f;
  for (int i = 0; i < count; ++i) {
    float H;
    if (composite) {
      H = 0.1f * std::pow(ratio, static_cast<float>(i));
    } else {
      // Rounded to whole oersteds: i = 0 and 1 both give 3, i = 2 gives 4, and the cap takes over
      // from i = 21.
      H = std::floor(2.5f * std::pow(1.27045f, static_cast<float>(i)) + 0.5f);
      if (H > 350.0f) H = 350.0f;
    }
    // The initial permeability of 0 matters only to MPP and HIF, whose curves are looked up by it.
    const PermResult* r = calc_pct_perm_dc(name, 0, H);
    if (!r) return nullptr;
    points[i] = {H, r->Percent};
  }
  return points;
}

const PlotPoint* pct_perm_ac_series(const char* material, bool use_solved_model, int count) {
  static PlotPoint points[MaterialSeriesPoints];
  count = clamp_count(count);
  if (count <= 0 || is_composite(material)) return nullptr;
  for (int i = 0; i < count; ++i) {
    float B = std::floor(10.0f * std::pow(1.12421f, static_cast<float>(i)) + 0.5f);
    if (B > 12000.0f) B = 12000.0f;
    // The solved model takes B as the drive at initial permeability and finds the flux actually
    // reached; the other reads the curve at B itself. Either way the point is plotted at B.
    const PermResult* r =
        use_solved_model ? calc_pct_perm_ac(B, material) : calc_pct_perm_bac(material, B);
    if (!r) return nullptr;
    points[i] = {B, r->Percent};
  }
  return points;
}

const PlotPoint* perm_vs_freq_series(const char* material, int count) {
  static PlotPoint points[MaterialSeriesPoints];
  count = clamp_count(count);
  if (count <= 0 || !has_frequency_curve(material)) return nullptr;
  for (int i = 0; i < count; ++i) {
    // Starts at 1 kHz; with 60 points the last lies near 100 MHz.
    const float f = 1000.0f * std::pow(1.2154f, static_cast<float>(i));
    points[i] = {f, calc_perm_vs_freq(material, f)};
  }
  return points;
}

const PlotPoint* core_loss_series(const char* material, float frequency_hz, int count) {
  static PlotPoint points[MaterialSeriesPoints];
  count = clamp_count(count);
  if (count <= 0 || !has_loss_record(material)) return nullptr;
  for (int i = 0; i < count; ++i) {
    // Rounded before scaling, so the low end repeats 10 and 20 gauss.
    const float B = 10.0f * std::floor(std::pow(1.12421f, static_cast<float>(i)) + 0.5f);
    // Takes hertz, unlike calc_core_loss, which takes kHz.
    points[i] = {B, core_loss_density(material, frequency_hz, B)};
  }
  return points;
}

}  // namespace kestrova
