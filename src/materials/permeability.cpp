// SPDX-License-Identifier: GPL-3.0-or-later
#include "materials/permeability.h"

#include <array>
#include <cctype>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstring>

#include "materials/material_tables.h"
#include "state/current_design.h"
#include "state/engine_pi.h"
#include "state/messages.h"

namespace kestrova {

namespace {

// Shape of a rational DC-bias fit: n numerator and m denominator terms, and the
// exponent applied to their ratio.
struct FitShape {
  int n;
  int m;
  float e;
};

bool fit_shape(std::int32_t form, FitShape& shape) {
  switch (form) {
    case 7143:
      shape = {3, 3, 0.5f};
      return true;
    case 145:
      shape = {6, 6, 1.0f};
      return true;
    case 7113:
      shape = {3, 3, 2.0f};
      return true;
    case 7111:
      shape = {2, 2, 2.0f};
      return true;
    case 7003:
      shape = {3, 3, 1.0f};
      return true;
    case 7112:
      shape = {2, 3, 2.0f};
      return true;
    default:
      return false;
  }
}

// (N/D)^e and its derivative in x, N and D polynomials in x with interleaved
// coefficients c0 (N), c1 (D), c2 (N), ...
PermResult evaluate_rational_fit(const float* c, const FitShape& shape, float x) {
  // Powers of x by running products: the screening evaluates these curves a few
  // hundred thousand times per design run.
  float N = c[0];
  float dN = 0.0f;
  float power = 1.0f;  // x^(i-1)
  for (std::ptrdiff_t i = 1; i < shape.n; ++i) {
    dN += static_cast<float>(i) * c[2 * i] * power;
    power *= x;
    N += c[2 * i] * power;
  }
  float D = 1.0f;
  float dD = 0.0f;
  power = 1.0f;
  for (int i = 1; i < shape.m; ++i) {
    dD += static_cast<float>(i) * c[2 * i - 1] * power;
    power *= x;
    D += c[2 * i - 1] * power;
  }
  const float ratio = N / D;
  const float ratio_slope = (dN - N * dD / D) / D;
  PermResult result;
  if (shape.e == 1.0f) {
    result.Percent = ratio;
    result.Slope = ratio_slope;
  } else if (shape.e == 0.5f) {
    result.Percent = std::sqrt(ratio);
    result.Slope = 0.5f * ratio_slope / result.Percent;
  } else if (shape.e == 2.0f) {
    result.Percent = ratio * ratio;
    result.Slope = 2.0f * ratio * ratio_slope;
  } else {
    result.Percent = std::pow(ratio, shape.e);
    result.Slope = std::pow(ratio, shape.e - 1.0f) * shape.e * ratio_slope;
  }
  return result;
}

enum class Family { IronPowder, Pfe, Mpp, Hif, Unknown };

int find_ac_curve(const char* material) {
  for (int i = 0; i < AcFluxCurveCount; ++i)
    if (std::strcmp(AcFluxCurveTable[i].Designation, material) == 0) return i;
  return -1;
}

int find_ac_limit(const char* material) {
  for (int i = 0; i < AcFluxLimitCount; ++i)
    if (std::strcmp(AcFluxLimitTable[i].Designation, material) == 0) return i;
  return -1;
}

// Between 7000 gauss and TopFlux the fitted curves of -11 and -21 are unreliable
// (their numerator can turn negative). A power law p7 (B/7000)^k joins the fit at
// 7000 gauss and the high-flux law at TopFlux, where the material has fallen to
// 100 TopFraction percent, so the curve stays continuous and positive.
float high_flux_bridge(const AcFluxCurve& curve, const AcFluxLimit& limit, float Bc) {
  constexpr float JoinFlux = 7000.0f;
  const float top_percent = 100.0f * limit.TopFraction;
  const float* c = curve.Coefficients;
  const float p7 = std::sqrt((c[0] + c[2] * JoinFlux + c[4] * JoinFlux * JoinFlux) /
                             (1.0f + c[1] * JoinFlux + c[3] * JoinFlux * JoinFlux));
  if (!(p7 > 0.0f) || !std::isfinite(p7) || limit.TopFlux <= JoinFlux || !(top_percent > 0.0f))
    return top_percent;
  const float k = std::log(top_percent / p7) / std::log(limit.TopFlux / JoinFlux);
  return p7 * std::pow(Bc / JoinFlux, k);
}

}  // namespace

namespace {

// The DC-bias curve of an upper-cased material name at an initial permeability.
DcBiasFit find_dc_bias_fit(const char* material, std::int32_t initial_perm) {
  Family family = Family::Unknown;
  if (const char* place = std::strstr("PFE,MPP,HIF", material)) {
    const long offset = place - "PFE,MPP,HIF";
    family = offset < 4 ? Family::Pfe : offset < 8 ? Family::Mpp : Family::Hif;
  }
  // A leading run of '-' and digits names an iron-powder material ("-17/55" is -17).
  char designation[32] = "";
  if (std::sscanf(material, "%31[-0-9]", designation) == 1) family = Family::IronPowder;

  const float* coefficients = nullptr;
  std::int32_t form = 0;
  switch (family) {
    case Family::IronPowder:
      for (const DcBiasCurve& curve : DcBiasCurveTable)
        if (std::strcmp(curve.Designation, designation) == 0) {
          coefficients = curve.Coefficients;
          form = curve.FitForm;
          break;
        }
      break;
    case Family::Mpp:
    case Family::Hif: {
      const KeyedDcBiasCurve* table = family == Family::Mpp ? MppDcBiasTable : HifDcBiasTable;
      const int count = family == Family::Mpp ? MppDcBiasCount : HifDcBiasCount;
      for (int i = 0; i < count; ++i)
        if (table[i].InitialPerm == initial_perm) {
          coefficients = table[i].Coefficients;
          form = table[i].FitForm;
          break;
        }
      break;
    }
    case Family::Pfe:
    case Family::Unknown:
      return {};
  }
  FitShape shape;
  if (!coefficients || !fit_shape(form, shape)) return {};
  // Keyed curves carry five coefficients: they fit only the short forms.
  if (family != Family::IronPowder && (2 * shape.n - 2 > 4 || 2 * shape.m - 3 > 4)) return {};
  return {coefficients, shape.n, shape.m, shape.e};
}

}  // namespace

bool dc_bias_at(const DcBiasFit& fit, float H, PermResult& result) {
  if (H < 0.0f || !fit.Coefficients) return false;
  result = evaluate_rational_fit(fit.Coefficients,
                                 {fit.NumeratorTerms, fit.DenominatorTerms, fit.Exponent},
                                 H < 0.1f ? 0.1f : H);
  // A DC bias never raises the permeability above its initial value; the slope is
  // still that of the fitted curve so that the solvers see a smooth derivative.
  if (result.Percent >= 100.0f) result.Percent = 100.0f;
  return true;
}

PermResult* calc_pct_perm_dc(char* material, std::int32_t initial_perm, float H) {
  static PermResult result;
  if (H < 0.0f) return nullptr;
  for (char* p = material; *p; ++p)
    *p = static_cast<char>(std::toupper(static_cast<unsigned char>(*p)));
  return dc_bias_at(find_dc_bias_fit(material, initial_perm), H, result) ? &result : nullptr;
}

namespace {

bool bridged_curve(int index) {
  static const auto bridged = [] {
    std::array<bool, AcFluxCurveCount> rows{};
    for (int i = 0; i < AcFluxCurveCount; ++i) {
      const char* name = AcFluxCurveTable[i].Designation;
      rows[i] = std::strcmp(name, "-11") == 0 || std::strcmp(name, "-21") == 0;
    }
    return rows;
  }();
  return bridged[index];
}

// The AC-flux curve of table row `index` at B gauss; false for an unknown form.
bool ac_curve_at(int index, float B, PermResult& result) {
  const AcFluxCurve& curve = AcFluxCurveTable[index];
  const AcFluxLimit& limit = AcFluxLimitTable[index];
  const float* c = curve.Coefficients;

  const float Bp = B < 0.1f ? 0.1f : B;
  const float Bc = Bp < limit.TopFlux ? Bp : limit.TopFlux;
  if (curve.FitForm == 7021) {
    result = evaluate_rational_fit(c, {3, 3, 0.5f}, Bc);
    // The fit dips slightly below 100 % at low flux; the material does not.
    if (Bc < 2000.0f && result.Percent < 100.0f) result.Percent = 100.0f;
    if (bridged_curve(index) && Bc > 7000.0f) result.Percent = high_flux_bridge(curve, limit, Bc);
  } else if (curve.FitForm == 7051) {
    const float root = std::sqrt(Bc);
    result.Percent = c[0] + c[1] * Bc + c[2] * root + c[3] * Bc * Bc;
    result.Slope = c[1] + 2.0f * c[3] * Bc + 0.5f * c[2] / root;
  } else {
    return false;
  }

  // Above TopFlux the powder is saturated and adds a constant magnetization: the
  // permeability falls from TopFraction of the initial value towards that of air.
  if (Bp > limit.TopFlux) {
    const float mu = limit.InitialPerm;
    const float T = limit.TopFlux;
    const float F = limit.TopFraction;
    result.Percent = (100.0f / mu) / (1.0f + (T / Bp) * (1.0f / (F * mu) - 1.0f));
    result.Slope = result.Percent * (1.0f - 0.01f * result.Percent * mu) / Bp;
  }
  return true;
}

}  // namespace

PermResult* calc_pct_perm_bac(const char* material, float B) {
  static PermResult result;
  if (B < 0.0f) return nullptr;
  const int index = find_ac_curve(material);
  if (index < 0 || !ac_curve_at(index, B, result)) return nullptr;
  return &result;
}

namespace {

// The flux a winding of B0 gauss at initial permeability reaches on the curve of
// AC-flux limit row `limit` and curve row `curve` (solves B = B0 p(B) / 100).
bool ac_operating_point(int limit_index, int curve, float B0, PermResult& result) {
  const AcFluxLimit& limit = AcFluxLimitTable[limit_index];
  const float mu = limit.InitialPerm;
  const float T = limit.TopFlux;
  const float F = limit.TopFraction;

  // A drive that would reach T/F at initial permeability ends above TopFlux, where
  // B = B0 p(B) / 100 with the high-flux law is linear in B.
  if (B0 >= T / F) {
    const float B = B0 / mu + T * (1.0f - 1.0f / (F * mu));
    result.Percent = 100.0f * B / B0;
    result.Slope = 100.0f * (1.0f - mu * B / B0) / B0;
    return true;
  }

  // Damped Newton on g(B) = B0 p(B) / 100 - B, capped at TopFlux. Where the
  // permeability rises so steeply that B0 p'(B) / 100 >= 1, the Newton step would
  // run downhill, away from the flux the winding builds up to, and below zero;
  // there the plain substitution step B0 p(B) / 100 - B is taken instead. A peak
  // flux density is never negative.
  float B = B0;
  float error = 200.0f;
  PermResult last{};
  for (int pass = 0; error > 100.0f && pass < 500; ++pass) {
    if (curve < 0 || B < 0.0f || !ac_curve_at(curve, B, last)) return false;
    const float f = 0.01f * last.Percent;
    const float df = 0.01f * last.Slope;
    error = std::fabs(B - B0 * f);
    const float newton_denominator = 1.0f - B0 * df;
    const float step = (B0 * f - B) / (newton_denominator > 0.0f ? newton_denominator : 1.0f);
    B += 0.5f * step;
    if (B > T) B = T;
    if (B < 0.0f) B = 0.0f;
  }
  result = last;
  return true;
}

bool ac_operating_point(const MaterialCurves& curves, const char* material, float B0,
                        PermResult& result) {
  if (curves.AcLimit < 0) {
    char text[96];
    std::snprintf(text, sizeof text, "Error in calc_pct_perm_ac. unrecognized material %s",
                  material);
    show_message(text, "ERROR ");
    return false;
  }
  return ac_operating_point(curves.AcLimit, curves.AcCurve, B0, result);
}

}  // namespace

PermResult* calc_pct_perm_ac(float B0, const char* material) {
  static PermResult result;
  MaterialCurves curves;
  curves.AcLimit = find_ac_limit(material);
  if (curves.AcLimit >= 0) curves.AcCurve = find_ac_curve(material);
  return ac_operating_point(curves, material, B0, result) ? &result : nullptr;
}

float calc_perm_vs_freq(const char* material, float f) {
  for (const FrequencyCurve& curve : FrequencyCurveTable)
    if (std::strcmp(curve.Designation, material) == 0)
      return 1.0f / (curve.Offset + curve.Scale * std::pow(f, curve.Exponent)) + curve.Floor;
  return 0.0f;
}

MaterialCurves resolve_material_curves(const char* material, std::int32_t initial_perm) {
  MaterialCurves curves;
  curves.Dc = find_dc_bias_fit(material, initial_perm);
  curves.AcCurve = find_ac_curve(material);
  curves.AcLimit = find_ac_limit(material);
  // Search range in oersted: the keyed families saturate in proportion to 1/mu.
  curves.DcForceLimit = 350.0f;
  if (std::strcmp(material, "MPP") == 0) {
    // Whole oersteds: the search bound of the keyed family truncates.
    const std::int32_t whole_oersteds = initial_perm > 0 ? 14000 / initial_perm : 0;
    curves.DcForceLimit = static_cast<float>(whole_oersteds);
    curves.DcSolvable = initial_perm > 0;
  } else if (std::strcmp(material, "HIF") == 0) {
    const std::int32_t limit = initial_perm > 0 ? 40000 / initial_perm : 0;
    curves.DcForceLimit = static_cast<float>(limit < 1000 ? limit : 1000);
    curves.DcSolvable = initial_perm > 0;
  }
  curves.FlatAtLineFlux = std::strstr("-11 -17 -21 -71", material) != nullptr;
  return curves;
}

int solve_dc_bias_perm(const char* material, std::int32_t initial_perm, float L, float I, float AL,
                       float Lm, float min_percent, float ripple_adder, float flux_turns) {
  // The DC-bias curves are named in upper case; the caller's text stays as it is.
  char name[32];
  std::snprintf(name, sizeof name, "%s", material);
  for (char* p = name; *p; ++p)
    *p = static_cast<char>(std::toupper(static_cast<unsigned char>(*p)));
  return solve_dc_bias_perm(resolve_material_curves(name, initial_perm), L, I, AL, Lm, min_percent,
                            ripple_adder, flux_turns);
}

int solve_dc_bias_perm(const MaterialCurves& curves, float L, float I, float AL, float Lm,
                       float min_percent, float ripple_adder, float flux_turns) {
  if (!curves.DcSolvable) return 0;
  const float Ipk = I + ripple_adder;
  // H0: peak force of the winding that gives L at initial permeability.
  const float H0_factor = 1.256636f * Ipk / Lm;
  const float H0_squared = H0_factor * H0_factor * L * 1.0e6f / AL;
  const float Hmax = curves.DcForceLimit;

  // The damping schedule alone need not end a wandering iteration.
  constexpr int MaxPasses = 2000;
  float H = Hmax / 3.0f;
  float dH = 10.0f;
  float damping = 1.0f;
  float Bac = 0.0f;
  float percent = 0.0f;
  int passes = 0;
  while (100.0f * std::fabs(dH) > H) {
    if (passes >= MaxPasses) return 0;
    PermResult dc{100.0f, 0.0f};
    if (H > 1.0f && !dc_bias_at(curves.Dc, H, dc)) return 0;
    PermResult ac{100.0f, 0.0f};
    if (Bac > 10.0f && Bac < 5000.0f &&
        (curves.AcCurve < 0 || !ac_curve_at(curves.AcCurve, Bac, ac)))
      return 0;
    percent = dc.Percent < 100.0f ? 0.01f * dc.Percent * ac.Percent : ac.Percent;
    const float slope = 0.01f * (dc.Slope * ac.Percent - dc.Percent * ac.Slope * Bac / (H * H));
    // Newton step on H0^2 / H - H p / 100 = 0.
    dH = (H0_squared / H - 0.01f * H * percent) / (0.01f * H * slope + 0.02f * percent);
    // The damping halves once per hundred passes: a step function on purpose.
    const int hundreds = passes / 100;
    if (passes > 100) damping = std::exp2(-static_cast<float>(hundreds));
    H += damping * dH;
    if (!std::isfinite(H) || H < 0.0f || H > Hmax) return 0;
    Bac = 0.4f * EnginePi * flux_turns * Ipk / (H * Lm);
    if (Bac > 7500.0f) return 0;
    ++passes;
  }
  if (percent < min_percent) return 0;
  CurrentDesign.PercentPerm = percent;
  return 1;
}

float solve_line_inductor_turns(const char* material, float L1, float I1, float L2, float I2,
                                float Ac, float AL) {
  return solve_line_inductor_turns(resolve_material_curves(material, 0), material, L1, I1, L2, I2,
                                   Ac, AL);
}

float solve_line_inductor_turns(const MaterialCurves& curves, const char* material, float L1,
                                float I1, float L2, float I2, float Ac, float AL) {
  if (L1 * L2 == 0.0f) {
    const float L = L1 > 0.0f ? L1 : L2;
    L1 = L;
    L2 = L;
  }
  // Peak flux at initial permeability of the more demanding point.
  const bool first_larger = std::sqrt(L1) * I1 >= std::sqrt(L2) * I2;
  const float L_est = first_larger ? L1 : L2;
  const float I_est = first_larger ? I1 : I2;
  const float B_estimate = 100.0f * std::sqrt(AL * L_est) * I_est / Ac;
  if (B_estimate > 10000.0f) return 0.0f;

  // These materials keep their initial permeability at line-frequency flux levels.
  if (curves.FlatAtLineFlux) {
    CurrentDesign.Turns = std::floor(1000.0f * std::sqrt(L1 / AL) + 0.5f);
    return 1.0f;
  }

  float N = 1000.0f * std::sqrt(L1 / AL) + 0.5f;
  if (L1 * I1 * 1.0e5f / (N * Ac) > 10000.0f) N = L1 * I1 * 1.0e5f / (10000.0f * Ac);
  const float Ipk1 = std::sqrt(2.0f) * I1;
  const float Ipk2 = std::sqrt(2.0f) * I2;
  float q = 0.0f;
  int passes = 0;
  float B1 = B_estimate;
  float f1 = 0.0f, df1 = 0.0f, f2 = 0.0f, df2 = 0.0f;
  while (B1 < 20000.0f) {
    PermResult r1, r2;
    if (!ac_operating_point(curves, material, 0.1f * N * Ipk1 * AL / Ac, r1)) return 0.0f;
    f1 = 0.01f * r1.Percent;
    df1 = 0.01f * r1.Slope;
    if (!ac_operating_point(curves, material, 0.1f * N * Ipk2 * AL / Ac, r2)) return 0.0f;
    f2 = 0.01f * r2.Percent;
    df2 = 0.01f * r2.Slope;

    if (std::fabs((1.0f - q) * N) < 0.5f) break;
    if (passes > 20) break;
    ++passes;

    const float S = I1 * I1 * f1 * df1 + I2 * I2 * f2 * df2;
    B1 = 0.1f * N * Ipk1 * f1 * AL / Ac;
    q = 0.9f;
    if (S < 0.0f && B1 < 12000.0f) {
      const float N_star = -40.0f * Ac / (AL * (I1 * df1 + I2 * df2));
      if (2.0f * N < N_star)
        q = 1.1f;
      else if (N_star > 0.0f && B1 < 10000.0f)
        q = std::sqrt(N_star / N);
    }
    const float trial = q * N;
    const float L1_trial = trial * trial * AL * f1 * 1.0e-6f;
    const float L2_trial = trial * trial * AL * f2 * 1.0e-6f;
    if (L1_trial < L1 || L2_trial < L2) break;
    N = trial;
    B1 = 0.1f * N * Ipk1 * f1 * AL / Ac;
  }

  if (N * N * AL * f1 * 1.0e-6f < L1 || N * N * AL * f2 * 1.0e-6f < L2 || B1 > 12500.0f)
    return 0.0f;
  CurrentDesign.Turns = std::floor(N + 0.5f);
  return f1;
}

}  // namespace kestrova
