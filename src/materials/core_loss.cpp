// SPDX-License-Identifier: GPL-3.0-or-later
#include "materials/core_loss.h"

#include <cmath>
#include <cstring>

#include "materials/material_tables.h"
#include "state/design_state.h"
#include "state/engine_pi.h"

namespace kestrova {

const float LossExponents[3] = {3.0f, 2.3f, 1.65f};

namespace {

const CoreLossCoeffs* find_loss_record(const char* material) {
  for (const CoreLossCoeffs& record : CoreLossTable)
    if (std::strcmp(record.Designation, material) == 0) return &record;
  return nullptr;
}

// Hysteresis-like loss, f over a sum of flux terms (the three regimes of the
// powder's loop area), plus eddy-current loss growing as (f B)^2.
float loss_law(const CoreLossCoeffs& c, float f, float B) {
  const float hysteresis =
      f / (c.A / std::pow(B, LossExponents[0]) + c.B / std::pow(B, LossExponents[1]) +
           c.C / std::pow(B, LossExponents[2]));
  const float eddy = c.D * (f * B) * (f * B);
  return hysteresis + eddy;
}

}  // namespace

float core_loss_density(const char* material, float f, float B) {
  const CoreLossCoeffs* record = find_loss_record(material);
  return record ? loss_law(*record, f, B) : 0.0f;
}

CoreLossModel resolve_core_loss(std::uint8_t shape, const char* material) {
  CoreLossModel model;
  if (shape == Composite) {
    if (std::strcmp(material, "-181") == 0) model.VolumeFactor = 0.67f;
    if (std::strcmp(material, "-187") == 0) model.VolumeFactor = 0.75f;
    material = "-57";
  }
  model.Record = find_loss_record(material);
  return model;
}

float calc_core_loss(std::uint8_t shape, char* material, float volume, float f, float B,
                     int application, float pfc_voltage_ratio) {
  if (f == 0.0f || B == 0.0f) return 0.0f;
  const CoreLossModel model = resolve_core_loss(shape, material);
  if (shape == Composite) std::strcpy(material, "-57");
  return calc_core_loss(model, volume, f, B, application, pfc_voltage_ratio);
}

float calc_core_loss(const CoreLossModel& model, float volume, float f, float B, int application,
                     float pfc_voltage_ratio) {
  if (f == 0.0f || B == 0.0f || !model.Record) return 0.0f;
  // 1 for every whole core: the product is then the volume itself.
  volume *= model.VolumeFactor;
  float factor = 1.0f;
  if (application == PfcBoost) {
    // The boost inductor's flux is its peak-to-peak ripple at the largest swing;
    // the loss law takes the peak amplitude, averaged over the line cycle.
    B *= 0.5f;
    factor = calc_pfc_flux_factor(pfc_voltage_ratio, model.Record->FluxExponent, 12);
  }
  return loss_law(*model.Record, f * 1000.0f, B) * factor * volume;
}

float calc_pfc_flux_factor(float ratio, float exponent, int steps) {
  if (steps <= 0) return 0.0f;
  const float step = EnginePi / static_cast<float>(steps);
  float sum = 0.0f;
  for (int k = 1; k <= steps; ++k) {
    const float theta = static_cast<float>(k) * step;
    // Normalised ripple swing 4a sin(theta) (1 - a sin(theta)); above a ratio of 1
    // the boost stage cannot regulate near the line peak, and a negative swing
    // there contributes no loss.
    float swing =
        2.0f * ratio * ratio * (std::cos(2.0f * theta) - 1.0f) + 4.0f * ratio * std::sin(theta);
    if (swing < 0.0f) swing = 0.0f;
    sum += std::pow(swing, exponent) * step;
  }
  return static_cast<float>(0.31831015504887655 * sum);
}

}  // namespace kestrova
