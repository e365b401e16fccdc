// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace kestrova {

// Percent of initial permeability and its slope per unit of the independent
// variable (per oersted or per gauss). Each routine returns a pointer to a static
// result of its own that stays valid until its next call.
struct PermResult {
  float Percent;
  float Slope;
};

// DC-bias curve at H oersted. Upper-cases `material` in place. Null for a
// negative H, an unknown material or family, PFE, or an unknown fit form.
PermResult* calc_pct_perm_dc(char* material, std::int32_t initial_perm, float H);

// Percent of initial permeability at a peak AC flux density B (gauss).
PermResult* calc_pct_perm_bac(const char* material, float B);

// Percent reached by a winding that would produce B0 gauss at initial
// permeability (solves B = B0 p(B) / 100). Reports an unknown material.
PermResult* calc_pct_perm_ac(float B0, const char* material);

// Effective permeability at f hertz; 0 for a material without a curve.
float calc_perm_vs_freq(const char* material, float f);

// DC-bias operating point of a winding of inductance L (mH) at current I (A) on a
// core of index AL and path Lm (cm). On success writes PercentPerm and returns 1.
int solve_dc_bias_perm(const char* material, std::int32_t initial_perm, float L, float I, float AL,
                       float Lm, float min_percent, float ripple_adder, float flux_turns);

// Turns of a powerline inductor meeting L1 at I1 and L2 at I2 (mH, A rms). On a
// non-zero result writes Turns and returns the fraction of initial permeability
// at the first operating point.
float solve_line_inductor_turns(const char* material, float L1, float I1, float L2, float I2,
                                float Ac, float AL);

}  // namespace kestrova
