// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/screening.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "catalog/catalog_lookup.h"
#include "materials/permeability.h"
#include "state/current_design.h"
#include "state/design_state.h"
#include "state/messages.h"

namespace kestrova {

namespace {

// Screening state of one run.
std::int32_t Cursor = 0;
std::int32_t Remaining = 2;

// Force at which a swing solve gives up: beyond it the core is saturating.
constexpr float SwingForceCeiling = 150;
constexpr float SwingIterationWindow = 400;
// The Newton loops converge in a few tens of passes; this only stops a loop
// that oscillates.
constexpr int SwingPassLimit = 1000;

// The core that the last screening found, for the wire selection that follows.
CoreFacts Screened;
char ScreenedPartNumber[sizeof CurrentDesign.PartNumber] = "";

// The Newton step on H^2 p(H)/100 = K for the force H, with damping.
float newton_step(float H, const PermResult& r, float K) {
  return (K / H - 0.01f * H * r.Percent) * 100 / (H * r.Slope + 2 * r.Percent);
}

float application_current(std::uint8_t application) {
  const DesignStateRecord& s = DesignState;
  if (application == PowerlineFrequency) return s.LineCurrent;
  if (application == Resonant) return s.PeakCurrent;
  return s.MaxCurrent;
}

}  // namespace

void copy_core_fields(const CoreLineFields& fields) {
  CurrentDesignRecord& d = CurrentDesign;
  d.InitialPerm = fields.InitialPerm;
  d.AL = fields.AL;
  d.Ac = fields.Ac;
  d.Lm = fields.Lm;
  d.WindowArea = fields.WindowArea;
  d.MeanTurnLength = fields.MeanTurnLength;
  d.CoreDim1 = fields.CoreDim1;
  d.CoreDim2 = fields.CoreDim2;
  d.CoreDim3 = fields.CoreDim3;
  d.EnergyCapacity = fields.EnergyCapacity;
}

void stack_core_fields(int stack, std::uint8_t shape) {
  CurrentDesignRecord& d = CurrentDesign;
  d.Ac *= stack;
  d.AL *= stack;
  d.CoreDim3 *= stack;
  d.EnergyCapacity *= stack;
  if (shape == ECore && CurrentECorePresent) {
    CurrentECore.C *= stack;
    CurrentECore.Ac *= stack;
    CurrentECore.Ve *= stack;
  }
}

int material_selected() {
  char size[32], material[32];
  if (split_part_number(CurrentDesign.PartNumber, size, material) < 2) return 0;
  return material_in_selection(material) ? 1 : 0;
}

const NoCoreReason* no_core_reason(std::uint8_t application, std::uint8_t shape) {
  static constexpr NoCoreReason CompositeReason{
      "COMPOSITE cores serve only the CONTROLLED SWING and WIDE SWING applications. Choose "
      "TOROID or E-CORE as the core shape.",
      "COMPOSITE CORES"};
  static constexpr NoCoreReason NoMaterialReason{
      "No core material is selected. Choose one or more with CORE MATERIAL.",
      "NO MATERIAL SELECTED"};
  if (shape == Composite) return composite_serves(application) ? nullptr : &CompositeReason;
  // The resonant walk keeps to its own four materials whatever is selected.
  if (application == Resonant) return nullptr;
  for (const auto& slot : DesignState.SelectedMaterials)
    if (slot[0] != '\0') return nullptr;
  return &NoMaterialReason;
}

float solve_swing_perm(std::uint8_t application, const char* material, float L1, float L2, float I1,
                       float I2) {
  // The DC-bias curves are named in upper case.
  char name[32];
  std::snprintf(name, sizeof name, "%s", material);
  for (char* p = name; *p; ++p)
    *p = static_cast<char>(std::toupper(static_cast<unsigned char>(*p)));
  return solve_swing_perm(application, resolve_material_curves(name, 50).Dc, L1, L2, I1, I2);
}

float solve_swing_perm(std::uint8_t application, const DcBiasFit& curve, float L1, float L2,
                       float I1, float I2) {
  if (L2 > L1 || I2 < I1 || I2 == 0 || L1 <= 0) return -1;
  const CurrentDesignRecord& d = CurrentDesign;
  const bool composite = DesignState.CoreShape == Composite;
  // Starting point from a power law of the material family's bias curve.
  const float scale = composite ? 0.053f : 40.0f;
  const float exponent = composite ? -0.45f : -0.75f;
  const float ratio = 0.8f * L2 / L1;
  float start_percent;
  if (composite)
    start_percent = ratio > 0.02f && ratio < 0.12f ? 100 * ratio : ratio >= 0.12f ? 12 : 2;
  else
    start_percent = ratio > 0.2f ? 100 * ratio : 20;
  float H = scale * std::pow(start_percent / 100, 1 / exponent);

  PermResult r{};
  float step = 10;
  const float full_force = 1.256636f * I2 / d.Lm;
  const float K = full_force * full_force * L2 * 1e6f / d.AL;
  for (int pass = 0; std::fabs(step) * 100 > H; ++pass) {
    if (pass >= SwingPassLimit || !dc_bias_at(curve, H, r)) return -1;
    if (H == 0 || H * r.Slope + 2 * r.Percent == 0) {
      show_message(message_text("L1 = %4.3f, L2 = %4.3f, I1 = %4.3f, I2 = %4.3f \n percent_2= = "
                                "%4.3f, x= = -0.75, H2 = %4.3f, pctmudot = %7.3f, PercentPerm = "
                                "%3.1f",
                                L1, L2, I1, I2, r.Percent, H, r.Slope, r.Percent),
                   "ERROR ");
      return -1;
    }
    step = newton_step(H, r, K);
    H += 0.7f * step;
    if (H < 0 || H > SwingIterationWindow) break;
  }
  if (H >= SwingForceCeiling || H <= 0) return -1;

  float light_force = H * I1 / I2;
  PermResult light{}, full{};
  if (!dc_bias_at(curve, light_force, light) || !dc_bias_at(curve, H, full)) return -1;
  const float p1 = light.Percent, p2 = full.Percent;

  if (application == ControlledSwing) return p2 * L1 >= p1 * L2 ? p2 : -1;

  // Wide swing: the core already swings at least as much as required.
  if (p2 * L1 <= p1 * L2) return p2;
  // Otherwise solve at light load and see what full current does there.
  const float light_amps = 1.256636f * I1 / d.Lm;
  const float K1 = light_amps * light_amps * L1 * 1e6f / d.AL;
  // A force this small sits on the flat start of the curve, where the solve does
  // not run: start it from the force of L1 at initial permeability instead, which
  // is already the solution when that force is small too.
  if (light_force <= 0.1f) light_force = std::sqrt(K1);
  step = 10;
  for (int pass = 0; light_force > 0.1f && std::fabs(step) * 100 > light_force; ++pass) {
    if (pass >= SwingPassLimit || !dc_bias_at(curve, light_force, light)) return -1;
    const float denominator = light_force * light.Slope + 2 * light.Percent;
    if (denominator == 0) return -1;
    step = newton_step(light_force, light, K1);
    light_force += 0.3f * step;
  }
  float percent = p2;
  if (I1 > 0) {
    H = light_force * I2 / I1;
    if (!dc_bias_at(curve, H, full)) return -1;
    percent = full.Percent;
    // The turns are those that give L1 at light load; at full current they give
    // `percent` and at least L2. Turns from L2 and `percent` would miss L1.
    if (H < SwingForceCeiling)
      CurrentDesign.Turns = std::floor(light_force * d.Lm / (1.256636f * I1) + 0.5f);
  }
  return H < SwingForceCeiling ? percent : -1;
}

int evaluate_core(const CoreFacts& facts, bool selected, std::uint8_t application,
                  float min_percent) {
  const DesignStateRecord& s = DesignState;
  CurrentDesignRecord& d = CurrentDesign;
  const float L = s.InductanceAtMaxCurrent;
  int hit = 0;
  switch (application) {
    case DcBiased:
    case PfcBoost:
      if (selected)
        hit = solve_dc_bias_perm(facts.Curves, L, s.MaxCurrent, d.AL, d.Lm, min_percent, 0, 0);
      break;
    case ControlledSwing:
    case WideSwing:
      // The iron-powder curves do not depend on the initial permeability they
      // were resolved at.
      if (selected || s.CoreShape == Composite) {
        d.Turns = 0;
        d.PercentPerm = solve_swing_perm(application, facts.Curves.Dc, s.InductanceAtMinCurrent, L,
                                         s.MinCurrent, s.MaxCurrent);
        hit = d.PercentPerm > 0;
      }
      break;
    case PowerlineFrequency:
      if (selected) {
        d.PercentPerm =
            100 * solve_line_inductor_turns(facts.Curves, facts.Material, L, s.LineCurrent,
                                            s.InductanceAtMinCurrent, s.LineMinCurrent, d.Ac, d.AL);
        hit = d.PercentPerm > 0;
      }
      break;
    case Resonant:
      if (facts.ResonantMaterial && std::sqrt(d.AL * L) * 0.1f / d.Ac * s.PeakCurrent < 10000) {
        d.PercentPerm = 100;
        hit = 1;
      }
      break;
    default:
      break;
  }
  if (!hit) return 0;
  // The powerline solver and the light-load branch of the wide-swing solver set
  // the turns themselves.
  const bool turns_solved =
      application == PowerlineFrequency || (application == WideSwing && d.Turns > 0);
  if (!turns_solved)
    d.Turns = std::floor(1000 * std::sqrt(L / d.AL / (0.01f * d.PercentPerm)) + 0.5f);
  return 1;
}

void reset_screening() {
  Cursor = 0;
  Remaining = 2;
  Screened = CoreFacts{};
  ScreenedPartNumber[0] = '\0';
  forget_material_selection();
}

std::int32_t screen_next_core(std::int32_t first, float min_percent, std::uint8_t application) {
  DesignStateRecord& s = DesignState;
  CurrentDesignRecord& d = CurrentDesign;
  if (first > 0) {
    Cursor = 0;
    Remaining = 2;
    forget_material_selection();
  }
  // Energy requirement, mJ: it decides only whether an empty walk is reported.
  // It takes the application's own current, so that a current left over from
  // another application cannot decide it.
  const float current = application_current(application);
  const float energy = 0.5f * s.InductanceAtMaxCurrent * current * current;
  int hit = 0;
  while (Remaining > 1 && hit == 0) {
    const std::int32_t index = Cursor;
    Remaining = catalog_lookup(Cursor, s.CoreShape);
    ++Cursor;
    // A cached row brings its fields and facts; a row of the text channel is
    // scanned and resolved afresh.
    CoreLineFields text_fields;
    CoreFacts text_facts;
    const CoreLineFields* fields = cached_core_fields();
    const CoreFacts* facts = &text_facts;
    if (fields) {
      facts = &catalog_row_facts(s.CoreShape, index, *fields);
    } else {
      if (read_core_data_line(text_fields) < 11) continue;
      fields = &text_fields;
      resolve_core_facts(fields->PartNumber, fields->InitialPerm, s.CoreShape, text_facts);
    }
    std::memcpy(d.PartNumber, fields->PartNumber, sizeof d.PartNumber);
    copy_core_fields(*fields);
    if (s.StackedCores > 1) {
      stack_core_fields(s.StackedCores, s.CoreShape);
      const std::size_t length = std::strlen(d.PartNumber);
      std::snprintf(d.PartNumber + length, sizeof d.PartNumber - length, " x%1d", s.StackedCores);
    }
    hit = evaluate_core(*facts, material_selected(*facts), application, min_percent);
    if (hit) {
      Screened = *facts;
      std::memcpy(ScreenedPartNumber, d.PartNumber, sizeof ScreenedPartNumber);
    }
  }
  if (hit) return Remaining;
  if (first > 0 && energy > 0) return -2;
  return 0;
}

const CoreFacts* screened_core_facts(const char* part_number, std::uint8_t shape) {
  if (Screened.Shape != shape || std::strcmp(ScreenedPartNumber, part_number) != 0) return nullptr;
  return &Screened;
}

}  // namespace kestrova
