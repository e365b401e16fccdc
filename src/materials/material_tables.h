// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

// Material model data: DC-bias, AC-flux and frequency curves, core-loss and aging
// coefficients. The rows are product data; their derivation is written down in
// docs/material-data.md.

namespace kestrova {

constexpr int DcBiasCurveCount = 18;
constexpr int MppDcBiasCount = 11;
constexpr int HifDcBiasCount = 5;
constexpr int AcFluxCurveCount = 16;
constexpr int AcFluxLimitCount = 16;
constexpr int FrequencyCurveCount = 14;
constexpr int CoreLossCount = 16;
constexpr int AgingCount = 16;

// DC-bias fit: percent = (N/D)^e, N and D polynomials in H (oersted) with the
// interleaved coefficients c0 (N), c1 (D), c2 (N), c3 (D), ...
struct DcBiasCurve {
  char Designation[8];
  std::int32_t FitForm;
  float Coefficients[11];
};

// DC-bias curves of the families keyed by initial permeability (MPP, HIF).
struct KeyedDcBiasCurve {
  std::int32_t InitialPerm;
  std::int32_t FitForm;
  float Coefficients[5];
};

struct AcFluxCurve {
  char Designation[8];
  std::int32_t FitForm;  // 7021 or 7051
  float Coefficients[5];
};

struct AcFluxLimit {
  char Designation[12];
  float InitialPerm;
  float TopFlux;      // gauss: highest flux the fitted AC curve covers
  float TopFraction;  // permeability at TopFlux as a fraction of the initial one
};

// Effective permeability: 1 / (Offset + Scale * f^Exponent) + Floor, f in Hz.
struct FrequencyCurve {
  char Designation[8];
  float Offset, Scale, Exponent, Floor;
};

// Loss density: f / (A/B^3 + B/B^2.3 + C/B^1.65) + D (f B)^2, mW/cm3.
struct CoreLossCoeffs {
  char Designation[8];
  float A, B, C, D;
  float FluxExponent;  // approximate exponent of loss against flux
};

// Aging rate grows as e^A e^(T (B + C T)) with the core temperature T in deg C.
struct AgingCoeffs {
  char Designation[8];
  float A, B, C;
};

struct DensityRecord {
  char Designation[8];
  float Density;  // g/cm3
};

constexpr int DensityCount = 14;

extern const DcBiasCurve DcBiasCurveTable[DcBiasCurveCount];
extern const KeyedDcBiasCurve MppDcBiasTable[MppDcBiasCount];
extern const KeyedDcBiasCurve HifDcBiasTable[HifDcBiasCount];
extern const AcFluxCurve AcFluxCurveTable[AcFluxCurveCount];
extern const AcFluxLimit AcFluxLimitTable[AcFluxLimitCount];
extern const FrequencyCurve FrequencyCurveTable[FrequencyCurveCount];
extern const CoreLossCoeffs CoreLossTable[CoreLossCount];
extern const AgingCoeffs AgingTable[AgingCount];
extern const DensityRecord DensityTable[DensityCount];

}  // namespace kestrova
