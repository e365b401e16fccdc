// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace kestrova {

// Axes of the proximity-effect correction tables.
constexpr int K1RowCount = 13;     // by d/delta
constexpr int K1ColumnCount = 17;  // by pitch ratio, 1.00 to 5.00 in steps of 0.25
constexpr int K2MaxRows = 5;       // by relative gap
constexpr int K2ColumnCount = 15;  // by d/delta
constexpr int K2TableCount = 6;

extern const float K1RowAxis[K1RowCount];
extern const float K1Table[K1RowCount][K1ColumnCount];

struct K2TableData {
  std::int32_t RowCount;  // 4 for the closest pitch class, 5 otherwise
  float Values[K2MaxRows][K2ColumnCount];
};
extern const float K2RowAxis[K2MaxRows];
extern const float K2ColumnAxis[K2ColumnCount];
// A, B, C: initial permeability above 20; D, E, F: 20 or less. Within each group the
// pitch classes P < 1.22, 1.22 <= P < 1.6, P >= 1.6.
extern const K2TableData K2Tables[K2TableCount];

// Fractional resistance increase of an isolated round wire from skin effect,
// x = 1.768 d / delta: (x/2)(sinh x + sin x)/(cosh x - cos x) - 1, 0 for x <= 1e-8.
float skin_excess(float x);

// Index into an ascending axis of the value nearest to `value`. At an exact midpoint
// the upper one takes the upper value, the lower one the lower value.
std::int32_t nearest_index_upper(const float* axis, std::int32_t count, float value);
std::int32_t nearest_index_lower(const float* axis, std::int32_t count, float value);

// Rac/Rdc of the winding described by CurrentDesign (Turns, CoreDim1 and CoreDim2 as the
// inside and outside diameters, InitialPerm) with DesignState.WireStrands strands of the
// wire `gauge` in DesignState.WireGaugeStandard, at `frequency_khz`. Reloads the wire into
// CurrentDesign.Wire. Returns 1 without frequency or without such a wire.
float calc_ac_res_Fr(float gauge, float frequency_khz);

}  // namespace kestrova
