// SPDX-License-Identifier: GPL-3.0-or-later
#include "materials/aging.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "materials/material_tables.h"

namespace kestrova {

namespace {

// The loss increase of a core held at T deg C grows as K e^(T (B + C T)) t^0.55 mW
// after t hours, with K = RateConstant e^A (Bac f)^2 Ac V.
constexpr double RateConstant = 6.276e-13;
constexpr double TimeExponent = 0.55;
constexpr double LongestAge = 100000.0;       // hours
constexpr double HighestTemperature = 250.0;  // deg C: the model's upper limit
constexpr double LossStep = 0.01;             // of the aging rate, per temperature step
constexpr double RunawayThreshold = 0.99;
// The curve treats a first 1 % step this late as no aging at all.
constexpr double NegligibleStartAge = 30000.0;

const AgingCoeffs* find_aging_record(const char* material) {
  for (const AgingCoeffs& record : AgingTable)
    if (std::strcmp(record.Designation, material) == 0) return &record;
  return nullptr;
}

// Composite materials age as -57 with a reduced volume.
void apply_composite_rule(char* material, float& V) {
  if (std::strcmp(material, "-181") == 0) {
    V *= 0.67f;
    std::strcpy(material, "-57");
  } else if (std::strcmp(material, "-187") == 0) {
    V *= 0.75f;
    std::strcpy(material, "-57");
  }
}

struct AgingModel {
  double K;
  double B, C;
  double Tamb, P, S, x;

  double rate_exponent(double T) const { return T * (B + C * T); }
  // d/dT of the rate exponent: a step of LossStep / this raises the rate by 1 %.
  double rate_exponent_slope(double T) const { return 2.0 * C * T + B; }
  // Hours at T for the loss to grow by dP.
  double hours_to(double dP, double T) const {
    return std::pow(dP * std::exp(-rate_exponent(T)) / K, 1.0 / TimeExponent);
  }
  // Loss increase that, with the initial loss, holds the core at T.
  double increase_at(double T) const { return S * std::pow(T - Tamb, 1.0 / x) - P; }
  double temperature_at(double dP) const { return Tamb + std::pow((P + dP) / S, x); }
  // Feedback coefficient: minus its product with dP is the loop gain of the
  // loss-temperature coupling.
  double feedback(double T, double dP) const {
    return -rate_exponent_slope(T) * x * (T - Tamb) / (P + dP);
  }
};

AgingState make_state(double hours, double dP, double T, double index) {
  return {static_cast<float>(hours), static_cast<float>(dP), static_cast<float>(T),
          static_cast<float>(index)};
}

}  // namespace

AgingState* calc_aging_state(char* material, float t, float Bac, float f, float Ac, float Tamb,
                             float P, float S, float V, float x) {
  static AgingState state;
  apply_composite_rule(material, V);
  const AgingCoeffs* record = find_aging_record(material);
  if (!record) {
    state = {0.0f, 0.0f, 0.0f, 0.0f};
    return &state;
  }

  const double flux_rate = static_cast<double>(Bac) * f;
  const AgingModel m{
      RateConstant * std::exp(static_cast<double>(record->A)) * flux_rate * flux_rate * Ac * V,
      record->B,
      record->C,
      Tamb,
      P,
      S,
      x};

  const double T0 = m.temperature_at(0.0);
  const double hundredth = LossStep * m.P;
  // Below 1 % after the longest age of interest, at the initial temperature.
  const bool negligible =
      hundredth * std::pow(LongestAge, -TimeExponent) * std::exp(-m.rate_exponent(T0)) > m.K;
  if (negligible || T0 > HighestTemperature) {
    state = make_state(LongestAge, hundredth, T0, 0.0);
    return &state;
  }

  const double target = std::max(static_cast<double>(t), m.hours_to(hundredth, T0));

  // March in temperature: each step raises the aging rate by 1 %; the age is the
  // equivalent age at the new temperature of the loss increase reached so far.
  double T = T0;
  double dP = 0.0;
  double age = 0.0;
  double g = m.feedback(T, 0.0);
  double previous_age = 0.0;
  double previous_dP = 0.0;
  while (age <= target) {
    const double slope = m.rate_exponent_slope(T);
    if (!(slope > 0.0)) break;  // the rate no longer grows with temperature
    T += LossStep / slope;
    if (T > HighestTemperature || g * dP <= -RunawayThreshold) {
      state = make_state(age, dP, T, -g * dP);
      return &state;
    }
    previous_age = age;
    previous_dP = dP;
    dP = m.increase_at(T);
    age += m.hours_to(dP, T) - m.hours_to(previous_dP, T);
    g = m.feedback(T, dP);
  }

  const double span = age - previous_age;
  const double dP_target =
      span > 0.0 ? previous_dP + (dP - previous_dP) * (target - previous_age) / span : dP;
  state = make_state(target, dP_target, m.temperature_at(dP_target), -g * dP_target);
  return &state;
}

float calc_aging_curve(int mode, PlotPoint* points, char* material, float Bac, float f, float Ac,
                       float Tamb, float P, float S, float V, float x) {
  // Rename once here so that every state below sees -57 with the reduced volume.
  apply_composite_rule(material, V);

  // Time span: half-decade steps from the first 1 % step until the model stops
  // early (runaway or 250 deg C) or the age passes 1e8 hours.
  float t0 = 0.0f;
  float t = 0.0f;
  float last_hours = 0.0f;
  for (int pass = 0; pass < 100 && P > 0.0f; ++pass) {
    const AgingState r = *calc_aging_state(material, t, Bac, f, Ac, Tamb, P, S, V, x);
    last_hours = r.Hours;
    if (pass == 0) t = t0 = r.Hours;
    if (r.Hours < 0.9f * t || t > 1.0e8f || t0 >= NegligibleStartAge) break;
    t = 3.1623f * t;
  }
  const float t_end = std::min(last_hours, 1.0e8f);

  // A whole number of points per decade, 32 points over the span.
  float ratio = 1.2589f;
  if (t_end > t0 && t0 > 0.0f) {
    const double per_decade = std::floor(31.0 / std::log10(static_cast<double>(t_end) / t0));
    ratio = static_cast<float>(std::pow(10.0, 1.0 / std::max(per_decade, 1.0)) + 5.0e-7);
  }

  AgingState samples[AgingCurvePoints];
  t = t0;
  for (int i = 0; i < AgingCurvePoints; ++i) {
    samples[i] = *calc_aging_state(material, t, Bac, f, Ac, Tamb, P, S, V, x);
    if (points && mode == 10) points[i] = {samples[i].Hours, samples[i].LossIncrease};
    if (points && mode == 11) points[i] = {samples[i].Hours, samples[i].CoreTemperature};
    // Once the model stops early, the remaining samples repeat its last state.
    if (samples[i].Hours >= t) t = ratio * t;
  }

  const AgingState& last = samples[AgingCurvePoints - 1];
  switch (mode) {
    case 1: {
      if (t0 >= NegligibleStartAge) return 300000.0f;
      const float threshold = 0.15f * P;
      for (int i = 0; i < AgingCurvePoints; ++i) {
        if (samples[i].LossIncrease < threshold) continue;
        if (i == 0) return samples[0].Hours;
        // The increase grows roughly as a power of the age: interpolate in log t.
        const AgingState& below = samples[i - 1];
        const AgingState& above = samples[i];
        const double fraction =
            (threshold - below.LossIncrease) / (above.LossIncrease - below.LossIncrease);
        if (below.Hours <= 0.0f || above.Hours <= 0.0f)
          return static_cast<float>(below.Hours + fraction * (above.Hours - below.Hours));
        const double log_age =
            std::log(below.Hours) + fraction * (std::log(above.Hours) - std::log(below.Hours));
        return static_cast<float>(std::exp(log_age));
      }
      return last.Hours;
    }
    case 2: {
      if (t0 >= NegligibleStartAge) return 1.0e8f;
      if (samples[0].RunawayIndex >= 1.0f) return 1.0e6f;
      for (int i = 1; i < AgingCurvePoints; ++i) {
        if (samples[i].RunawayIndex < 1.0f) continue;
        const AgingState& before = samples[i - 1];
        const AgingState& after = samples[i];
        return before.Hours + (1.0f - before.RunawayIndex) * (after.Hours - before.Hours) /
                                  (after.RunawayIndex - before.RunawayIndex);
      }
      return last.Hours;
    }
    case 10:
    case 11:
      return static_cast<float>(AgingCurvePoints - 1);
    default:
      return 0.0f;
  }
}

}  // namespace kestrova
