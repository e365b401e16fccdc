// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/ac_resistance.h"

#include <cmath>
#include <initializer_list>

#include "catalog/wire_lookup.h"
#include "state/current_design.h"
#include "state/design_state.h"
#include "state/engine_pi.h"

namespace kestrova {

namespace {

// Skin depth of copper in inches is 2.79528 / sqrt(f in Hz): 71 mm / sqrt(f), the value
// for copper warmed to about 60 deg C by its own loss (66 mm at 20 deg C).
constexpr float SkinDepthConstant = 2.79528f;
// Scales d/delta to the argument of the isolated-wire solution; the 0.0001 inch added to
// delta keeps the argument finite for a vanishing skin depth.
constexpr float WireArgumentFactor = 1.768f;
constexpr float SmallestSkinArgument = 1e-8f;
// Below this argument the closed form cancels badly; its series x^4/180 is exact there.
constexpr double SkinSeriesLimit = 0.01;

// Clearance between neighbouring turns added to the enamel: wider on the larger cores,
// whose windings are laid less tightly.
constexpr float LargeCoreDiameter = 0.259f;
constexpr float SpacingLargeCore = 0.003f;
constexpr float SpacingSmallCore = 0.001f;

constexpr float LargestPitchRatio = 5.0f;
constexpr float K1ColumnStep = 0.25f;
constexpr float K2PermeabilitySplit = 20.0f;
constexpr float K2ClosePitch = 1.22f;
constexpr float K2WidePitch = 1.6f;

const K2TableData& k2_table(float pitch_ratio, float initial_perm) {
  const int group = initial_perm > K2PermeabilitySplit ? 0 : 3;
  int pitch_class = 2;
  if (pitch_ratio < K2ClosePitch) {
    pitch_class = 0;
  } else if (pitch_ratio < K2WidePitch) {
    pitch_class = 1;
  }
  return K2Tables[group + pitch_class];
}

std::int32_t k1_column(float pitch_ratio) {
  if (!(pitch_ratio >= 1.0f)) return 0;  // more conductors than fit side by side
  const auto column = static_cast<std::int32_t>((pitch_ratio - 1.0f) / K1ColumnStep);
  return column < K1ColumnCount ? column : K1ColumnCount - 1;
}

}  // namespace

float skin_excess(float x) {
  if (!(x > SmallestSkinArgument)) return 0.0f;
  const double arg = x;
  if (arg < SkinSeriesLimit) return static_cast<float>(arg * arg * arg * arg / 180.0);
  // (sinh x + sin x) / (cosh x - cos x) with numerator and denominator divided by e^x/2,
  // which stays finite for thick wires at high frequency.
  const double decay = std::exp(-arg);
  const double numerator = 1.0 - decay * decay + 2.0 * std::sin(arg) * decay;
  const double denominator = 1.0 + decay * decay - 2.0 * std::cos(arg) * decay;
  return static_cast<float>(arg / 2.0 * numerator / denominator - 1.0);
}

std::int32_t nearest_index_upper(const float* axis, std::int32_t count, float value) {
  std::int32_t index = 0;
  while (index + 1 < count && (axis[index] + axis[index + 1]) * 0.5f <= value) ++index;
  return index;
}

std::int32_t nearest_index_lower(const float* axis, std::int32_t count, float value) {
  std::int32_t index = 0;
  while (index + 1 < count && (axis[index] + axis[index + 1]) * 0.5f < value) ++index;
  return index;
}

float calc_ac_res_Fr(float gauge, float frequency_khz) {
  // AWG 0 to 0000 carry gauge numbers 0 to -3: only the frequency says whether the
  // winding sees any skin or proximity effect.
  if (!(frequency_khz > 0.0f) || !std::isfinite(gauge)) return 1.0f;
  if (wire_lookup(DesignState.WireGaugeStandard, WireByGauge, gauge) == 0) return 1.0f;

  const WireData& wire = CurrentDesign.Wire;
  const float d = wire.BareDiameter;
  const float skin_depth = SkinDepthConstant / std::sqrt(1000.0f * frequency_khz);
  const float relative_diameter = d / skin_depth;
  const float excess = skin_excess(WireArgumentFactor * d / (skin_depth + 0.0001f));

  const float spacing =
      CurrentDesign.CoreDim2 > LargeCoreDiameter ? SpacingLargeCore : SpacingSmallCore;
  const float gap = ((wire.InsulatedDiameter - d) * 0.5f + spacing) / d;
  const float conductors = CurrentDesign.Turns * static_cast<float>(DesignState.WireStrands);

  // Proximity raises the loss most at the inside diameter, where the turns crowd, and
  // least at the outside; the two ends of the winding are averaged.
  float fr = 1.0f;
  for (const float diameter : {CurrentDesign.CoreDim1, CurrentDesign.CoreDim2}) {
    // Circumference available per conductor, in wire diameters.
    float pitch_ratio = EnginePi * diameter / (d * conductors);
    if (pitch_ratio > LargestPitchRatio) pitch_ratio = LargestPitchRatio;

    const float k1 = K1Table[nearest_index_upper(K1RowAxis, K1RowCount, relative_diameter)]
                            [k1_column(pitch_ratio)];
    const K2TableData& table = k2_table(pitch_ratio, CurrentDesign.InitialPerm);
    const float k2 =
        table.Values[nearest_index_lower(K2RowAxis, table.RowCount, gap)]
                    [nearest_index_lower(K2ColumnAxis, K2ColumnCount, relative_diameter)];
    fr = fr + excess / pitch_ratio * k1 * k2 * 0.5f;
  }
  return fr;
}

}  // namespace kestrova
