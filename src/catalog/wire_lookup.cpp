// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalog/wire_lookup.h"

#include <cmath>
#include <cstring>

#include "catalog/wire_tables.h"
#include "state/current_design.h"
#include "state/design_state.h"

namespace kestrova {

namespace {

constexpr float InchesPerMm = 0.03937008f;
// Smallest requests that any table can answer: below them no wire is looked for.
constexpr float SmallestArea = 0.61f;
constexpr float SmallestDiameter = 0.0011f;
// AWG 0000, gauge number -3, is the heaviest AWG wire.
constexpr float LargestAwgGauge = -3.0f;
// Annealed copper at 20 deg C: ohm-cmil per foot, and pounds per foot per cmil.
constexpr float CopperOhmCmilPerFoot = 10.371f;
constexpr float CopperPoundsPerFootCmil = 3.044e-6f;
constexpr int MaxDiameterPasses = 16;

void set_tag(WireData& wire, const char* tag) {
  std::memset(wire.StandardTag, 0, sizeof wire.StandardTag);
  std::strncpy(wire.StandardTag, tag, sizeof wire.StandardTag - 1);
}

// The diameter a wire may have over its enamel: 1 % clearance, the build of the wire
// found by the previous pass, and a tenth of a mil of tolerance.
float diameter_allowance(float value, float build) { return 0.99f * value - build - 0.0001f; }

bool select_metric(WireData& wire, std::int32_t mode, float value, float build) {
  set_tag(wire, "mm G");
  const float* found = nullptr;
  for (const float& d : MetricDiameterList) {
    bool fits = false;
    if (mode == WireByGauge) {
      fits = d <= value;
    } else if (mode == WireByArea) {
      const float inches = d / 25.4f;
      fits = inches * inches <= value * 0.000001f;
    } else {
      fits = d * InchesPerMm <= diameter_allowance(value, build);
    }
    if (fits) {
      found = &d;
      break;
    }
  }
  if (found == nullptr) return false;
  const float d = *found;
  wire.Gauge = d;
  wire.BareDiameter = d * InchesPerMm;
  for (const MetricEnamelRow& row : MetricEnamelTable) {
    if (row.Nominal == d) {
      wire.InsulationBuild = 2.0f * row.Increase * InchesPerMm;
      wire.MaxInsulatedDiameter = row.MaxOverall * InchesPerMm;
      return true;
    }
  }
  // Sizes without an enamel row: a typical single-build coat for their diameter.
  wire.InsulationBuild = 0.0373333f * wire.BareDiameter;
  wire.MaxInsulatedDiameter = 1.0746667f * wire.BareDiameter;
  return true;
}

bool select_awg(WireData& wire, std::int32_t mode, float value, float build) {
  set_tag(wire, " AWG");
  float n = value;
  if (mode == WireByArea) {
    // 10384 cmil is AWG 10 and the area halves about every three gauges. The 0.7 takes
    // the thinner wire from 0.3 gauge past a whole gauge on, so the wire found has at
    // most about 7 % more copper than asked for.
    n = std::floor(9.9298f * std::log10(10384.0f / value) + 10.7f);
  } else if (mode == WireByDiameter) {
    n = std::ceil(19.8596f * std::log10(0.1019f / diameter_allowance(value, build)) + 10.0f);
  }
  if (std::isnan(n)) return false;
  if (n < LargestAwgGauge) n = LargestAwgGauge;
  wire.Gauge = n;
  // 0.1019 inch at AWG 10, a factor 92^(1/39) per gauge, to the nearest 0.0001 inch.
  wire.BareDiameter = std::floor(1019.0f * std::exp(0.115943f * (10.0f - n)) + 0.5f) * 0.0001f;
  if (!(wire.BareDiameter > 0.0f)) return false;  // thinner than the law can express
  if (n < static_cast<float>(AwgFirstTabulatedGauge)) {
    wire.MaxInsulatedDiameter = wire.BareDiameter + 0.0037f;
  } else if (n < static_cast<float>(AwgLastTabulatedGauge + 1)) {
    wire.MaxInsulatedDiameter = AwgMaxInsulatedTable[static_cast<int>(n) - AwgFirstTabulatedGauge];
  } else {
    wire.MaxInsulatedDiameter = 0.0f;  // raised to the insulated diameter with the build
  }
  return true;
}

bool select_swg(WireData& wire, std::int32_t mode, float value, float build) {
  set_tag(wire, " SWG");
  int gauge = 0;
  if (mode == WireByGauge) {
    const float n = std::floor(value + 0.5f);
    if (!(n >= 1.0f && n <= static_cast<float>(SwgGaugeCount))) return false;
    gauge = static_cast<int>(n);
  } else {
    for (int candidate = 1; candidate <= SwgGaugeCount; ++candidate) {
      const float d = SwgDiameterTable[candidate - 1];
      const bool fits =
          mode == WireByArea ? d * d < value * 0.000001f : d < diameter_allowance(value, build);
      if (fits) {
        gauge = candidate;
        break;
      }
    }
    if (gauge == 0) return false;
  }
  wire.Gauge = static_cast<float>(gauge);
  wire.BareDiameter = SwgDiameterTable[gauge - 1];
  wire.MaxInsulatedDiameter = wire.BareDiameter;
  return true;
}

// Enamel build of AWG and SWG magnet wire: 1.6 mil at 0.0126 inch, growing with the
// logarithm of the diameter, to the nearest tenth of a mil.
float enamel_build(float bare_diameter) {
  // Whole ten-thousandths of an inch; divided, not multiplied by 0.0001f, which
  // has no exact float and made 20 ten-thousandths 0.0019999999.
  return std::floor(7.449f * std::log10(79.365079f * bare_diameter) + 16.0f + 0.5f) / 10000.0f;
}

}  // namespace

bool gauge_in_table(std::uint8_t standard, float gauge) {
  switch (standard) {
    case MetricGauge:
      return gauge >= MetricDiameterList[MetricDiameterCount - 1] && gauge <= MetricDiameterList[0];
    case AwgGauge:
      return gauge >= LargestAwgGauge && gauge <= static_cast<float>(AwgLastTabulatedGauge);
    case SwgGauge:
      return std::floor(gauge + 0.5f) >= 1.0f &&
             std::floor(gauge + 0.5f) <= static_cast<float>(SwgGaugeCount);
    default:
      return false;
  }
}

std::int32_t wire_lookup(std::uint8_t standard, std::int32_t mode, float value) {
  if (mode != WireByGauge && mode != WireByArea && mode != WireByDiameter) return 0;
  if (mode == WireByArea && value < SmallestArea) return 0;
  if (mode == WireByDiameter && value < SmallestDiameter) return 0;

  WireData& wire = CurrentDesign.Wire;
  float build = 0.0f;
  for (int pass = 0;; ++pass) {
    // Each pass normally lands on a wire that fits; only a degenerate value could cycle.
    if (pass == MaxDiameterPasses) return 0;
    bool found = false;
    if (standard == MetricGauge) {
      found = select_metric(wire, mode, value, build);
    } else if (standard == AwgGauge) {
      found = select_awg(wire, mode, value, build);
    } else if (standard == SwgGauge) {
      found = select_swg(wire, mode, value, build);
    }
    if (!found) return 0;
    if (standard != MetricGauge) wire.InsulationBuild = enamel_build(wire.BareDiameter);
    wire.InsulatedDiameter = wire.BareDiameter + wire.InsulationBuild;
    if (wire.MaxInsulatedDiameter < wire.InsulatedDiameter)
      wire.MaxInsulatedDiameter = wire.InsulatedDiameter;
    // Too wide over the enamel: look again with this wire's build set aside, which
    // lands on a smaller wire.
    if (mode != WireByDiameter || !(wire.InsulatedDiameter > value)) break;
    build = wire.InsulationBuild;
  }

  wire.StrandArea = wire.BareDiameter * wire.BareDiameter * 1000000.0f;
  wire.OhmsPerFoot = CopperOhmCmilPerFoot / wire.StrandArea;
  wire.WeightPerFoot = CopperPoundsPerFootCmil * wire.StrandArea;
  return 1;
}

}  // namespace kestrova
