// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace kestrova {

// Nominal diameters of the metric wires offered, mm, largest first.
constexpr int MetricDiameterCount = 40;
extern const float MetricDiameterList[MetricDiameterCount];

// Enamel of metric magnet wire of one nominal size, all in mm.
struct MetricEnamelRow {
  float Nominal;     // bare copper diameter
  float Increase;    // minimum radial increase of the enamel coat
  float MaxOverall;  // largest allowed diameter over the enamel
};
constexpr int MetricEnamelCount = 42;
extern const MetricEnamelRow MetricEnamelTable[MetricEnamelCount];

// Bare diameters of the Imperial Standard Wire Gauge, inches, SWG 1 at index 0.
constexpr int SwgGaugeCount = 50;
extern const float SwgDiameterTable[SwgGaugeCount];

// Largest diameter over the enamel of AWG magnet wire, inches, AWG 4 at index 0.
constexpr int AwgFirstTabulatedGauge = 4;
constexpr int AwgLastTabulatedGauge = 50;
constexpr int AwgMaxInsulatedCount = AwgLastTabulatedGauge - AwgFirstTabulatedGauge + 1;
extern const float AwgMaxInsulatedTable[AwgMaxInsulatedCount];

}  // namespace kestrova
