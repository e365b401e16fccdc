// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/winding_geometry.h"

#include <algorithm>
#include <cmath>

#include "catalog/catalog_lookup.h"
#include "catalog/wire_lookup.h"
#include "state/current_design.h"
#include "state/design_state.h"
#include "state/engine_pi.h"

namespace kestrova {

namespace {

constexpr float SquareInchToCm2 = 6.4516f;

// Copper can fill at most this share of the annular winding space.
constexpr float WindingFactorCeiling = 0.83f;
// Empirical factor K = 0.218/u for the share of the space copper occupies.
constexpr float WindingFactorConstant = 0.218f;

// Returns false when the winding cannot be laid out: a wire thicker than the
// radius of the hole leaves a negative wound inside diameter.
bool toroid_geometry(std::uint8_t winding_type) {
  CurrentDesignRecord& d = CurrentDesign;
  const float strand_area = d.Wire.StrandArea;
  const float wire = d.Wire.InsulatedDiameter;
  const float turns = d.Turns;
  const int strands = DesignState.WireStrands;
  const float window = d.WindowArea;
  const float id = d.CoreDim1, od = d.CoreDim2, ht = d.CoreDim3;

  // Share of the window taken by bare copper.
  const float u = strand_area * turns * strands / (1000 * window);
  float k = 1;
  if (turns > 0 && 2.15f * strand_area * turns * strands < 1000 * window) {
    k = std::min(WindingFactorConstant / u, WindingFactorCeiling);
    d.WindingBuild = std::max(wire, float(id / 2 * (1 - std::sqrt(1 - u / k))));
  } else if (turns > 0) {
    // A nearly full window: the factor only ever rises to just above the fill.
    k = std::max(d.WindingFactor, u + 0.01f);
    d.WindingBuild = id / 2;
  } else {
    d.WindingBuild = 0;
  }
  d.WindingFactor = k;

  if (winding_type == FullWindow) {
    d.WoundID = std::min(id - 2 * wire, float(id * std::sqrt(1 - u / k)));
    d.WoundOD = std::max(od + 2 * wire,
                         float(std::sqrt(od * od + 1e-6 * strand_area * turns * strands / k)));
  } else {
    d.WoundID = id - 2 * wire;
    d.WoundOD = od + 2 * wire;
  }
  d.WoundHeight = ht + d.WoundOD - od;
  // A cylinder's side and both ends, square inches to square centimetres.
  const float outer = d.WoundOD;
  d.WoundSurfaceArea = EnginePi * outer * (outer / 2 + d.WoundHeight) * SquareInchToCm2;
  d.CoreVolume = d.Ac * d.Lm;
  d.MeanTurnLength = ((od - id) + 2 * ht + EnginePi * d.WindingBuild) / 12;
  return d.WoundID >= 0;
}

// Returns false when the winding cannot be laid out.
bool ecore_geometry() {
  CurrentDesignRecord& d = CurrentDesign;
  if (!CurrentECorePresent) return false;
  calc_bobbin();
  const ECoreSize& core = CurrentECore;
  const float wire = d.Wire.InsulatedDiameter;
  const float conductors = d.Turns * DesignState.WireStrands;

  if (Bobbin.BobbinLength > 0) {
    const float usable = Bobbin.BobbinLength - 2 * Bobbin.FlangeThickness;
    if (usable / wire < 2) return false;
    const float turns_per_layer = std::floor(usable / wire - 1);
    const float layers = std::ceil(conductors / turns_per_layer);
    d.WindingBuild = layers * wire;
    d.MeanTurnLength =
        (2 * (Bobbin.TubeOuterWidth + Bobbin.TubeOuterDepth) + EnginePi * d.WindingBuild) / 12;
  } else if (Bobbin.BobbinLength == 0) {
    const float u = d.Wire.StrandArea * conductors / (1000 * d.WindowArea);
    d.WindingBuild = u * (core.F - core.E) / 2;
    d.MeanTurnLength =
        (2 * (DesignState.StackedCores * core.C + core.E) + EnginePi * d.WindingBuild) / 12;
  }
  // The outer surface of the core set and its winding; 6.451 cm2 per square inch here.
  d.WoundSurfaceArea =
      (2 * core.A * (core.B + core.C) + core.B * core.C + (core.D + core.F) * (core.F - core.E)) *
      6.451f;
  d.CoreVolume = core.Ve;
  return true;
}

}  // namespace

float calc_winding_geometry(std::uint8_t winding_type, float gauge, std::uint8_t shape) {
  if (!wire_lookup(DesignState.WireGaugeStandard, WireByGauge, gauge)) return 0;
  CurrentDesignRecord& d = CurrentDesign;
  if (!(shape == ECore ? ecore_geometry() : toroid_geometry(winding_type))) return -1;
  d.WireLength = d.Turns * d.MeanTurnLength + DesignState.LeadLengthTotal / 12;
  // Copper resistance corrected from 20 deg C to the ambient temperature.
  return d.WireLength * d.Wire.OhmsPerFoot / DesignState.WireStrands *
         (DesignState.AmbientTemperature + 234.4f) / 254.4f;
}

float calc_copper_loss(std::uint8_t application) {
  const DesignStateRecord& s = DesignState;
  const CurrentDesignRecord& d = CurrentDesign;
  switch (application) {
    case DcBiased:
    case ControlledSwing:
    case WideSwing:
      return 1000 * s.MaxCurrent * s.MaxCurrent * d.DcResistance;
    case PfcBoost:  // a sinusoidal line current of that peak
      return 1000 * 0.5f * s.MaxCurrent * s.MaxCurrent * d.DcResistance;
    case PowerlineFrequency: {
      const float current = std::max(s.LineCurrent, s.LineMinCurrent);
      return 1000 * current * current * d.DcResistance;
    }
    case Resonant:
      return 1000 * 0.5f * s.PeakCurrent * s.PeakCurrent * d.AcResistance;
    default:
      return 0;
  }
}

float temperature_rise_law(float total_loss_mw, float surface_cm2) {
  return DesignState.TempRiseFactor *
         std::pow(total_loss_mw / surface_cm2, DesignState.TempRiseExponent);
}

}  // namespace kestrova
