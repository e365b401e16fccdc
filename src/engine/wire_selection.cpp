// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/wire_selection.h"

#include <algorithm>
#include <cmath>

#include "catalog/catalog_lookup.h"
#include "catalog/wire_lookup.h"
#include "engine/ac_resistance.h"
#include "engine/screening.h"
#include "engine/winding_geometry.h"
#include "materials/core_loss.h"
#include "state/current_design.h"
#include "state/design_state.h"
#include "state/engine_pi.h"
#include "state/messages.h"

namespace kestrova {

namespace {

constexpr float ECoreFullWindowFill = 0.78f;   // a bobbin winds fuller than a toroid
constexpr float ToroidLayerClearance = 0.02f;  // inch, off the inside diameter
constexpr float ECoreLayerClearance = 0.01f;   // inch, off the usable length
constexpr float LegLengthWithoutBobbin = 0.9f;
constexpr float WireReductionStep = 0.9f;
constexpr float ECoreWindowWithoutBobbin = 0.88f;
constexpr int FitPasses = 50;
constexpr float ResonantCopperCurrent = 0.707f;  // rms of the peak current
// Skin depth of copper: 71 mm / sqrt(f in Hz), in inches.
constexpr float SkinDepthConstant = 2.79528f;
constexpr float LargestStrandInSkinDepths = 3.0f;
// Surfaces below this loss density (mW/cm2) show no measurable rise.
constexpr float RiseThreshold = 0.1f;

std::string design_summary(float turns) {
  const DesignStateRecord& s = DesignState;
  const CurrentDesignRecord& d = CurrentDesign;
  return message_text("CORE: %s , PERCENT_PERM%6.0f,  turns:%6.0f, Iac:%6.2f, Vac%6.2f, Bac%6.0f",
                      d.PartNumber, d.PercentPerm, turns, s.LineCurrent, s.AcVoltage,
                      d.AcFluxDensity);
}

float copper_area_current(std::uint8_t application) {
  const DesignStateRecord& s = DesignState;
  if (application == PowerlineFrequency) return s.LineCurrent;
  if (application == Resonant) return ResonantCopperCurrent * s.PeakCurrent;
  return s.MaxCurrent;
}

// Strands of one area that together carry at least the given copper; a ratio within a
// part in 10^5 of a whole number is that number, so float noise adds no strand.
std::int32_t strands_for_copper(float copper, float strand_area) {
  const double ratio = static_cast<double>(copper) / strand_area;
  const double whole = std::ceil(ratio - 1e-5 * ratio);
  return whole < 1 ? 1 : static_cast<std::int32_t>(std::min(whole, 1e6));
}

bool ecore_winding_fits() {
  const CurrentDesignRecord& d = CurrentDesign;
  const float room = Bobbin.FlangeWidth > 0
                         ? (Bobbin.FlangeWidth - Bobbin.TubeOuterWidth) * 0.5f
                         : (CurrentECore.F - CurrentECore.E) * ECoreWindowWithoutBobbin * 0.5f;
  return room - d.Wire.InsulatedDiameter >= d.WindingBuild;
}

}  // namespace

std::int32_t select_wire(float N, std::uint8_t winding_type, std::uint8_t shape) {
  // Right after a screening the core's facts are at hand; otherwise its part
  // number is split afresh.
  if (const CoreFacts* facts = screened_core_facts(CurrentDesign.PartNumber, shape))
    return select_wire(*facts, N, winding_type, shape);
  CoreFacts facts;
  resolve_core_facts(CurrentDesign.PartNumber, CurrentDesign.InitialPerm, shape, facts);
  return select_wire(facts, N, winding_type, shape);
}

std::int32_t select_wire(const CoreFacts& facts, float N, std::uint8_t winding_type,
                         std::uint8_t shape) {
  DesignStateRecord& s = DesignState;
  CurrentDesignRecord& d = CurrentDesign;
  const std::uint8_t application = s.ApplicationType;
  const std::uint8_t standard = s.WireGaugeStandard;

  if (N < 0.5f) {
    show_message(message_text("Application:%2d, L Required:%6.0f, ", application,
                              s.InductanceAtMaxCurrent * 1000) +
                     design_summary(N),
                 "ERROR: invalid number of turns");
    return WireNoTurns;
  }
  if (shape == ECore && !CurrentECorePresent) {
    show_message(message_text("Application:%2d, L Reqt:%6.0f, ", application,
                              s.InductanceAtMaxCurrent * 1000) +
                     design_summary(N),
                 "ERROR Esize pointer is NULL");
    return WireNoTurns;
  }
  if (shape == ECore) calc_bobbin();
  const float turns = N < 1 ? 1 : N;
  const float window = d.WindowArea * 1000;  // circular mils
  const int strands = s.WireStrands;

  // First wire: fill the window, or close one layer.
  if (winding_type == FullWindow) {
    const float fill = shape == ECore ? ECoreFullWindowFill : s.MaxWindowFill;
    d.TargetStrandArea = fill * window / turns / strands;
    if (!wire_lookup(standard, WireByArea, d.TargetStrandArea)) return WireNoFullWindowWire;
  } else {
    if (shape == ECore) {
      const float length = Bobbin.BobbinLength > 0
                               ? Bobbin.BobbinLength - 2 * Bobbin.FlangeThickness
                               : LegLengthWithoutBobbin * CurrentECore.D;
      d.MaxSingleLayerWireDia = (length - ECoreLayerClearance) / (strands * turns + 1);
    } else {
      // The wire that just closes one layer around the inside of the hole.
      const float sine = std::sin(EnginePi / (turns * strands));
      d.MaxSingleLayerWireDia = (d.CoreDim1 - ToroidLayerClearance) * sine / (1 + sine);
    }
    if (!wire_lookup(standard, WireByDiameter, d.MaxSingleLayerWireDia))
      return WireNoSingleLayerWire;
    d.TargetStrandArea = d.Wire.StrandArea;
  }

  // Shrink the wire while the copper of one strand per turn overfills a toroid.
  const float required_copper = s.MinCopperArea * copper_area_current(application);
  for (;;) {
    if (!wire_lookup(standard, WireByArea, d.TargetStrandArea)) return WireNoReducedWire;
    if (strands * d.Wire.StrandArea < required_copper && required_copper > 1.0f)
      return WireCopperAreaTooSmall;
    const float share = d.Wire.StrandArea * turns / window;
    d.WindingFactor = std::min(0.218f / share, 0.83f);
    if (shape == ECore || d.Wire.StrandArea * turns <= window * d.WindingFactor) break;
    d.TargetStrandArea *= WireReductionStep;
  }

  // Lay the winding out; a winding that does not fit takes a thinner wire.
  bool fits = false;
  for (int pass = 0; pass < FitPasses; ++pass) {
    d.DcResistance = calc_winding_geometry(winding_type, d.Wire.Gauge, shape);
    // -1: the winding cannot be laid out at all, which is a failed fit.
    if (d.DcResistance != -1 && (shape != ECore || ecore_winding_fits())) {
      fits = true;
      break;
    }
    if (!wire_lookup(standard, WireByDiameter, WireReductionStep * d.Wire.InsulatedDiameter))
      return WireDoesNotFit;
  }
  if (!fits) {
    show_message("Unable to adjust wire to fit Window. ", "Exiting select_wire");
    return WireDoesNotFit;
  }

  if (s.MaxDcResistance > 0 && d.DcResistance > s.MaxDcResistance) return WireResistanceTooHigh;

  float loss_frequency = s.Frequency;  // kHz
  float resistance_ratio = 1;
  if (application == PowerlineFrequency) {
    // Peak flux of the peak line current.
    d.AcFluxDensity =
        std::sqrt(2.0f) * 0.01f * d.PercentPerm * turns * s.LineCurrent * d.AL / d.Ac * 0.1f;
    loss_frequency = s.LineFrequency * 0.001f;
  }
  if (application == Resonant) {
    s.AcVoltage = turns * turns * s.Frequency * 4e-6f * s.PeakCurrent * d.AL * 100 / d.PercentPerm;
    if (s.Frequency == 0) {
      show_message("Error: Peak Current, Voltage, or frequency Not Specified",
                   "ERROR from select_wire");
      return WireTemperatureTooHigh;
    }
    const float skin_depth = SkinDepthConstant / std::sqrt(1000 * s.Frequency);
    if (d.Wire.BareDiameter / skin_depth > LargestStrandInSkinDepths) {
      // Litz-like: strands of at most three skin depths carrying the old wire's copper.
      // The conductor's section is what carries the current, so the count goes by area
      // (rounded up), and the copper-area minimum still holds for the bundle.
      const float old_copper = static_cast<float>(strands) * d.Wire.StrandArea;
      if (!wire_lookup(standard, WireByDiameter, LargestStrandInSkinDepths * skin_depth))
        return WireNoSingleLayerWire;
      s.WireStrands = strands_for_copper(old_copper, d.Wire.StrandArea);
      if (static_cast<float>(s.WireStrands) * d.Wire.StrandArea < required_copper &&
          required_copper > 1.0f)
        return WireCopperAreaTooSmall;
      d.DcResistance = calc_winding_geometry(winding_type, d.Wire.Gauge, shape);
      if (d.DcResistance == -1) return WireDoesNotFit;
    }
    resistance_ratio = calc_ac_res_Fr(d.Wire.Gauge, s.Frequency);
  }
  if (application != PowerlineFrequency) {
    // Peak flux of a square-wave volt-second product (kHz, cm2).
    d.AcFluxDensity = turns * d.Ac * s.Frequency > 0
                          ? s.AcVoltage * 0.25f / turns / d.Ac / s.Frequency * 100000
                          : 0;
  }
  d.AcResistance = resistance_ratio * d.DcResistance;
  d.CopperLoss = calc_copper_loss(application);

  if (facts.Tokens == 2)
    d.CoreLoss = calc_core_loss(facts.Loss, d.CoreVolume, loss_frequency, d.AcFluxDensity,
                                application, s.PfcVoltageRatio);

  const float total_loss = d.CoreLoss + d.CopperLoss;
  d.TemperatureRise = total_loss > RiseThreshold * d.WoundSurfaceArea
                          ? temperature_rise_law(total_loss, d.WoundSurfaceArea)
                          : 0;
  // Far outside the models' range (a current of 1e12 A) a value overflows or turns
  // NaN, which no comparison rejects: such a candidate is no design.
  for (float value : {d.DcResistance, d.AcResistance, d.AcFluxDensity, d.CopperLoss, d.CoreLoss,
                      d.TemperatureRise, d.WoundSurfaceArea, d.PercentPerm})
    if (!std::isfinite(value)) return WireTemperatureTooHigh;
  return d.TemperatureRise > s.MaxTemperatureRise ? WireTemperatureTooHigh : WireValidDesign;
}

}  // namespace kestrova
