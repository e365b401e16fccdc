// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace kestrova {

struct CoreLossCoeffs;

// Exponents of the three flux terms of the loss law.
extern const float LossExponents[3];

// Loss density in mW/cm3 at f hertz and B gauss peak; 0 without a record.
float core_loss_density(const char* material, float f, float B);

// Core loss in mW of a core of `volume` cm3 at f kHz and B gauss. Composite cores
// scale the volume and overwrite `material` with "-57". The PFC boost
// application halves B and averages over the line cycle.
float calc_core_loss(std::uint8_t shape, char* material, float volume, float f, float B,
                     int application, float pfc_voltage_ratio);

// A core's loss record found once: the composite materials lose like -57 in
// only part of their volume.
struct CoreLossModel {
  const CoreLossCoeffs* Record = nullptr;  // null: no loss record
  float VolumeFactor = 1.0f;
};
CoreLossModel resolve_core_loss(std::uint8_t shape, const char* material);

// calc_core_loss on a resolved record.
float calc_core_loss(const CoreLossModel& model, float volume, float f, float B, int application,
                     float pfc_voltage_ratio);

// Mean of the boost converter's normalised flux swing to the power `exponent`
// over half a line cycle, by a right-endpoint rule with `steps` steps.
float calc_pfc_flux_factor(float ratio, float exponent, int steps);

}  // namespace kestrova
