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

// A material's curves found once by its name, for the solvers that evaluate them
// thousands of times in a design run. The solvers above look their curves up by
// name on every evaluation; given the same name they compute the same bits.
struct DcBiasFit {
  const float* Coefficients = nullptr;  // null: the material has no DC-bias curve
  int NumeratorTerms = 0;
  int DenominatorTerms = 0;
  float Exponent = 1.0f;
};

struct MaterialCurves {
  DcBiasFit Dc;
  int AcCurve = -1;  // row of the AC-flux curve table, -1 without one
  int AcLimit = -1;  // row of the AC-flux limit table, -1 without one
  // Search range of the DC-bias solve, oersted, and whether it can run at all (a
  // keyed family needs an initial permeability).
  float DcForceLimit = 0.0f;
  bool DcSolvable = true;
  // The material keeps its initial permeability at line-frequency flux.
  bool FlatAtLineFlux = false;
};

// Resolves the curves of `material` as the solvers name it (the DC-bias ones
// take an upper-cased name) at a core's initial permeability.
MaterialCurves resolve_material_curves(const char* material, std::int32_t initial_perm);

// The DC-bias curve at H oersted; false for a negative H or without a curve.
bool dc_bias_at(const DcBiasFit& fit, float H, PermResult& result);

// solve_dc_bias_perm on resolved curves.
int solve_dc_bias_perm(const MaterialCurves& curves, float L, float I, float AL, float Lm,
                       float min_percent, float ripple_adder, float flux_turns);

// solve_line_inductor_turns on resolved curves; `material` only names the
// material in the report of a missing AC-flux limit.
float solve_line_inductor_turns(const MaterialCurves& curves, const char* material, float L1,
                                float I1, float L2, float I2, float Ac, float AL);

}  // namespace kestrova
