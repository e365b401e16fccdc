// SPDX-License-Identifier: GPL-3.0-or-later
#include "materials/permeability.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "materials/material_tables.h"
#include "state/current_design.h"
#include "support/fuzzy.h"
#include "support/message_recorder.h"
#include "support/state_fixture.h"

namespace kestrova {
namespace {

using testing::MessageRecorder;
using testing::StateTest;

// (N/D)^e of an interleaved rational fit, without the 100 % ceiling.
double raw_fit(const float* c, int n, int m, double e, double x) {
  double N = c[0], D = 1.0;
  for (int i = 1; i < n; ++i) N += c[2 * i] * std::pow(x, i);
  for (int i = 1; i < m; ++i) D += c[2 * i - 1] * std::pow(x, i);
  return std::pow(N / D, e);
}

int ac_index(const char* material) {
  for (int i = 0; i < AcFluxCurveCount; ++i)
    if (std::strcmp(AcFluxCurveTable[i].Designation, material) == 0) return i;
  return -1;
}

PermResult dc(const char* material, int mu, float H) {
  char text[32];
  std::strcpy(text, material);
  const PermResult* r = calc_pct_perm_dc(text, mu, H);
  EXPECT_NE(r, nullptr) << material << " at " << H;
  return r ? *r : PermResult{-1, -1};
}

PermResult bac(const char* material, float B) {
  const PermResult* r = calc_pct_perm_bac(material, B);
  EXPECT_NE(r, nullptr) << material << " at " << B;
  return r ? *r : PermResult{-1, -1};
}

TEST(DcBiasCurve, FollowsEveryRecordWithItsSlope) {
  for (const DcBiasCurve& curve : DcBiasCurveTable) {
    const bool composite = curve.FitForm == 145;
    const int terms = composite ? 6 : 3;
    const double e = composite ? 1.0 : 0.5;
    for (float H : {0.5f, 3.0f, 20.0f, 80.0f, 300.0f}) {
      const double expected = raw_fit(curve.Coefficients, terms, terms, e, H);
      const PermResult r = dc(curve.Designation, 0, H);
      EXPECT_FUZZY_REL(r.Percent, std::min(expected, 100.0), 1e-4) << curve.Designation << H;
      const double h = 1e-3 * H;
      const double numeric = (raw_fit(curve.Coefficients, terms, terms, e, H + h) -
                              raw_fit(curve.Coefficients, terms, terms, e, H - h)) /
                             (2 * h);
      EXPECT_NEAR(r.Slope, numeric, 1e-3 * std::fabs(numeric) + 1e-5) << curve.Designation << H;
    }
  }
}

TEST(DcBiasCurve, ForceBelowTenthOfOerstedIsEvaluatedAtTheTenth) {
  const PermResult at_tenth = dc("-31", 0, 0.1f);
  for (float H : {0.0f, 0.01f, 0.099f}) {
    const PermResult r = dc("-31", 0, H);
    EXPECT_EQ(r.Percent, at_tenth.Percent) << H;
    EXPECT_EQ(r.Slope, at_tenth.Slope) << H;
  }
}

TEST(DcBiasCurve, CeilingIsExactlyHundredWithTheCurveSlope) {
  // Find a record and force where the fit itself reaches 100 % or more; a
  // repeated key (the second 60) is never reached, so it is left out.
  for (int i = 0; i < MppDcBiasCount; ++i) {
    const KeyedDcBiasCurve& curve = MppDcBiasTable[i];
    if (i > 0 && MppDcBiasTable[i - 1].InitialPerm == curve.InitialPerm) continue;
    for (float H : {0.1f, 0.3f, 1.0f}) {
      const double raw = raw_fit(curve.Coefficients, 3, 3, 2.0, H);
      if (raw < 100.0) continue;
      const PermResult r = dc("MPP", curve.InitialPerm, H);
      EXPECT_EQ(r.Percent, 100.0f);
      const double h = 1e-3;
      const double numeric = (raw_fit(curve.Coefficients, 3, 3, 2.0, H + h) -
                              raw_fit(curve.Coefficients, 3, 3, 2.0, H - h)) /
                             (2 * h);
      EXPECT_NEAR(r.Slope, numeric, 1e-3 * std::fabs(numeric) + 1e-4);
      return;
    }
  }
  GTEST_SKIP() << "no MPP record reaches 100 % below 1 Oe";
}

TEST(DcBiasCurve, MaterialTextIsParsedAndUpperCased) {
  char variant[] = "-17/55";
  const PermResult* r = calc_pct_perm_dc(variant, 0, 40.0f);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->Percent, dc("-17", 0, 40.0f).Percent);

  char family[] = "mpp";
  ASSERT_NE(calc_pct_perm_dc(family, 125, 40.0f), nullptr);
  EXPECT_STREQ(family, "MPP");
  const float* c = MppDcBiasTable[4].Coefficients;  // key 125
  ASSERT_EQ(MppDcBiasTable[4].InitialPerm, 125);
  EXPECT_FUZZY_REL(dc("MPP", 125, 40.0f).Percent, std::min(raw_fit(c, 3, 3, 2.0, 40), 100.0), 1e-4);
}

TEST(DcBiasCurve, RepeatedKeyUsesTheFirstRecord) {
  ASSERT_EQ(MppDcBiasTable[2].InitialPerm, 60);
  const double expected = raw_fit(MppDcBiasTable[2].Coefficients, 3, 3, 2.0, 30.0);
  EXPECT_FUZZY_REL(dc("MPP", 60, 30.0f).Percent, std::min(expected, 100.0), 1e-4);
}

TEST(DcBiasCurve, HifFormsFollowTheirRecords) {
  for (const KeyedDcBiasCurve& curve : HifDcBiasTable) {
    int n = 3, m = 3;
    double e = 2.0;
    if (curve.FitForm == 7111) n = m = 2;
    if (curve.FitForm == 7003) e = 1.0;
    const double expected = raw_fit(curve.Coefficients, n, m, e, 25.0);
    const PermResult r = dc("HIF", curve.InitialPerm, 25.0f);
    EXPECT_FUZZY_REL(r.Percent, std::min(expected, 100.0), 1e-4) << curve.InitialPerm;
    const double numeric = (raw_fit(curve.Coefficients, n, m, e, 25.025) -
                            raw_fit(curve.Coefficients, n, m, e, 24.975)) /
                           0.05;
    EXPECT_NEAR(r.Slope, numeric, 1e-3 * std::fabs(numeric) + 1e-5) << curve.InitialPerm;
  }
}

TEST(DcBiasCurve, NullWithoutACurve) {
  struct Case {
    const char* material;
    int mu;
    float H;
  };
  // clang-format off
  const Case cases[] = {
      {"-31", 0, -0.01f},  // negative force
      {"MPP", 61, 10.0f},  // not a key
      {"HIF", 61, 10.0f},
      {"PFE", 60, 10.0f},  // family without a curve
      {"-99", 0, 10.0f},   // unknown designation
      {"ABC", 0, 10.0f},
      {"", 0, 10.0f},
  };
  // clang-format on
  for (const Case& c : cases) {
    char text[16];
    std::strcpy(text, c.material);
    EXPECT_EQ(calc_pct_perm_dc(text, c.mu, c.H), nullptr) << c.material << " " << c.mu;
  }
}

TEST(AcFluxCurve, AtLeastHundredBelowTwoThousandGaussForTheRationalFits) {
  for (const AcFluxCurve& curve : AcFluxCurveTable) {
    if (curve.FitForm != 7021) continue;
    for (float B : {0.0f, 1.0f, 50.0f, 500.0f, 1999.0f})
      EXPECT_GE(bac(curve.Designation, B).Percent, 100.0f) << curve.Designation << " " << B;
  }
}

TEST(AcFluxCurve, TopFluxStillUsesTheFit) {
  for (int i = 0; i < AcFluxCurveCount; ++i) {
    const AcFluxCurve& curve = AcFluxCurveTable[i];
    const float T = AcFluxLimitTable[i].TopFlux;
    const char* name = curve.Designation;
    if (!std::strcmp(name, "-11") || !std::strcmp(name, "-21")) continue;  // bridged below
    const float* c = curve.Coefficients;
    double expected = curve.FitForm == 7021 ? raw_fit(c, 3, 3, 0.5, T)
                                            : c[0] + c[1] * T + c[2] * std::sqrt(T) + c[3] * T * T;
    if (curve.FitForm == 7021 && T < 2000) expected = std::max(expected, 100.0);
    EXPECT_FUZZY_REL(bac(name, T).Percent, expected, 1e-4) << name;
  }
}

TEST(AcFluxCurve, AboveTopFluxFallsFromTopFractionTowardsAir) {
  for (const AcFluxLimit& limit : AcFluxLimitTable) {
    const char* name = limit.Designation;
    const float T = limit.TopFlux;
    EXPECT_FUZZY_REL(bac(name, T + 0.05f).Percent, 100.0 * limit.TopFraction, 1e-3) << name;
    float previous = 1e9f;
    for (float factor : {1.5f, 3.0f, 10.0f, 100.0f}) {
      const PermResult r = bac(name, factor * T);
      EXPECT_LT(r.Percent, previous) << name;
      previous = r.Percent;
      const float h = 1e-3f * factor * T;
      const double numeric =
          (bac(name, factor * T + h).Percent - bac(name, factor * T - h).Percent) / (2.0 * h);
      EXPECT_NEAR(r.Slope, numeric, 2e-2 * std::fabs(numeric) + 1e-7) << name << factor;
    }
    EXPECT_FUZZY_REL(bac(name, 1e5f * T).Percent, 100.0 / limit.InitialPerm, 1e-3) << name;
  }
}

TEST(AcFluxCurve, HighFluxBridgeOfMinus11AndMinus21IsContinuousAndPositive) {
  for (const char* name : {"-11", "-21"}) {
    const int i = ac_index(name);
    ASSERT_GE(i, 0);
    const AcFluxLimit& limit = AcFluxLimitTable[i];
    ASSERT_GT(limit.TopFlux, 7000.0f) << name;
    const double fit_at_join = raw_fit(AcFluxCurveTable[i].Coefficients, 3, 3, 0.5, 7000.0);
    EXPECT_FUZZY_REL(bac(name, 7000.0f).Percent, fit_at_join, 1e-4) << name;
    EXPECT_FUZZY_REL(bac(name, 7001.0f).Percent, fit_at_join, 2e-3) << name;
    EXPECT_FUZZY_REL(bac(name, limit.TopFlux).Percent, 100.0 * limit.TopFraction, 1e-3) << name;
    for (float B = 7000.0f; B <= limit.TopFlux; B += 0.05f * (limit.TopFlux - 7000.0f)) {
      const float p = bac(name, B).Percent;
      EXPECT_TRUE(std::isfinite(p) && p > 0.0f) << name << " " << B;
    }
  }
}

TEST(AcFluxCurve, NullWithoutACurve) {
  EXPECT_EQ(calc_pct_perm_bac("-181", 100.0f), nullptr);
  EXPECT_EQ(calc_pct_perm_bac("-31 ", 100.0f), nullptr);
  EXPECT_EQ(calc_pct_perm_bac("-31", -1.0f), nullptr);
}

TEST(SolvedAcPermeability, ClosedFormAboveTopFluxOverTopFraction) {
  for (const AcFluxLimit& limit : AcFluxLimitTable) {
    const float mu = limit.InitialPerm, T = limit.TopFlux, F = limit.TopFraction;
    for (float factor : {1.0f, 4.0f}) {
      const float B0 = factor * T / F;
      const PermResult* r = calc_pct_perm_ac(B0, limit.Designation);
      ASSERT_NE(r, nullptr);
      const double reached = B0 / mu + T * (1.0 - 1.0 / (F * mu));
      EXPECT_FUZZY_REL(r->Percent, 100.0 * reached / B0, 1e-5) << limit.Designation;
      EXPECT_FUZZY_REL(r->Slope, 100.0 * (1.0 - mu * reached / B0) / B0, 1e-4);
      // The reached flux is a fixed point of B = B0 p(B) / 100.
      EXPECT_FUZZY_REL(bac(limit.Designation, reached).Percent, r->Percent, 1e-3);
    }
  }
  // The closed form does not iterate: the curve's own result stays as it was.
  const PermResult* curve = calc_pct_perm_bac("-57", 50.0f);
  const PermResult before = *curve;
  const AcFluxLimit& limit = AcFluxLimitTable[ac_index("-57")];
  ASSERT_NE(calc_pct_perm_ac(2.0f * limit.TopFlux / limit.TopFraction, "-57"), nullptr);
  EXPECT_EQ(curve->Percent, before.Percent);
  EXPECT_EQ(curve->Slope, before.Slope);
}

TEST(SolvedAcPermeability, IterationFindsTheFluxWithinItsTolerance) {
  for (const AcFluxLimit& limit : AcFluxLimitTable) {
    const char* name = limit.Designation;
    // A small drive is already within 100 gauss: the curve at B0 itself.
    EXPECT_EQ(calc_pct_perm_ac(50.0f, name)->Percent, bac(name, 50.0f).Percent) << name;
    for (int step = 1; step < 40; ++step) {
      const float B0 = 0.025f * step * limit.TopFlux / limit.TopFraction;
      const PermResult* solved = calc_pct_perm_ac(B0, name);
      ASSERT_NE(solved, nullptr) << name << " " << B0;
      const PermResult r = *solved;
      const float reached = 0.01f * r.Percent * B0;
      // r is the curve at a flux within 100 gauss of the one it reaches.
      float lo = 1e9f, hi = -1e9f;
      for (int k = -50; k <= 50; ++k) {
        const float p = bac(name, std::max(reached + 2.0f * k, 0.0f)).Percent;
        lo = std::min(lo, p);
        hi = std::max(hi, p);
      }
      EXPECT_GE(r.Percent, lo - 1e-2f) << name << " " << B0;
      EXPECT_LE(r.Percent, hi + 1e-2f) << name << " " << B0;
    }
  }
}

TEST(SolvedAcPermeability, UnknownMaterialIsReported) {
  MessageRecorder recorder;
  EXPECT_EQ(calc_pct_perm_ac(1000.0f, "-181"), nullptr);
  ASSERT_EQ(recorder.messages().size(), 1u);
  EXPECT_EQ(recorder.messages()[0].Text, "Error in calc_pct_perm_ac. unrecognized material -181");
  EXPECT_EQ(recorder.messages()[0].Title, "ERROR ");
}

TEST(PermeabilityVsFrequency, FollowsTheRecordAndZeroWithout) {
  for (const FrequencyCurve& c : FrequencyCurveTable)
    for (float f : {1e3f, 1e6f, 1e8f})
      EXPECT_FUZZY_REL(calc_perm_vs_freq(c.Designation, f),
                       1.0 / (c.Offset + c.Scale * std::pow(f, c.Exponent)) + c.Floor, 1e-5);
  EXPECT_EQ(calc_perm_vs_freq("-67", 1e5f), 0.0f);
  EXPECT_EQ(calc_perm_vs_freq("-73", 1e5f), 0.0f);
}

class DcBiasSolver : public StateTest {};

TEST_F(DcBiasSolver, FindsTheOperatingPointOfTheWinding) {
  // 0.1 mH at 5 A on AL 100, Lm 10 cm: H0 = 1.256636 * 5 / 10 * sqrt(1000) Oe.
  const double H0 = 1.256636 * 5.0 / 10.0 * std::sqrt(1000.0);
  ASSERT_EQ(solve_dc_bias_perm("-31", 0, 0.1f, 5.0f, 100.0f, 10.0f, 10.0f, 0.0f, 0.0f), 1);
  const float p = CurrentDesign.PercentPerm;
  const float H = static_cast<float>(H0 * std::sqrt(100.0 / p));
  EXPECT_FUZZY_REL(dc("-31", 0, H).Percent, p, 5e-3);

  // The ripple adder counts as peak current.
  CurrentDesign.PercentPerm = -1.0f;
  ASSERT_EQ(solve_dc_bias_perm("-31", 0, 0.1f, 4.0f, 100.0f, 10.0f, 10.0f, 1.0f, 0.0f), 1);
  EXPECT_FUZZY_REL(CurrentDesign.PercentPerm, p, 1e-4);
}

TEST_F(DcBiasSolver, FailuresLeavePercentPermUntouched) {
  struct Case {
    const char* material;
    int mu;
    float I, min_percent, flux_turns;
  };
  // clang-format off
  const Case cases[] = {
      {"-31",  0,   5.0f,   100.5f, 0.0f},   // below the minimum percent
      {"-31",  0,   5000.f, 10.0f,  0.0f},   // force beyond 350 Oe
      {"-31",  0,   5.0f,   10.0f,  1e6f},   // AC flux beyond 7500 gauss
      {"MPP",  61,  5.0f,   10.0f,  0.0f},   // no curve for this permeability
      {"PFE",  60,  5.0f,   10.0f,  0.0f},
  };
  // clang-format on
  for (const Case& c : cases) {
    CurrentDesign.PercentPerm = -1.0f;
    EXPECT_EQ(solve_dc_bias_perm(c.material, c.mu, 0.1f, c.I, 100.0f, 10.0f, c.min_percent, 0.0f,
                                 c.flux_turns),
              0)
        << c.material << " " << c.I;
    EXPECT_EQ(CurrentDesign.PercentPerm, -1.0f);
  }
}

// Winding of 0.1 mH on AL 100 and Lm 10 cm: the current whose operating point is
// H oersted, from H^2 p(H) / 100 = H0^2 with H0 = 1.256636 I / 10 sqrt(1000).
float current_for_force(const char* material, int mu, float H) {
  const double p = dc(material, mu, H).Percent;
  return static_cast<float>(H * std::sqrt(p / 100.0) / (0.1256636 * std::sqrt(1000.0)));
}

TEST_F(DcBiasSolver, AcFluxFactorCountsOnlyBetweenTenAndFiveThousandGauss) {
  // -57 rises well above 100 % under AC flux at any level, so the factor shows.
  constexpr float L = 0.1f, I = 5.0f, AL = 100.0f, Lm = 10.0f;
  ASSERT_EQ(solve_dc_bias_perm("-57", 0, L, I, AL, Lm, 1.0f, 0.0f, 0.0f), 1);
  const float without_ac = CurrentDesign.PercentPerm;
  const double H0 = 1.256636 * I / Lm * std::sqrt(L * 1e6 / AL);
  struct Case {
    float flux_turns;
    bool inside;  // where the operating point puts Bac
  };
  // clang-format off
  const Case cases[] = {
      {100.0f,    false},  // about 3 gauss
      {1.0e4f,    true},   // about 320 gauss
      {1.0e5f,    true},   // about 4200 gauss
      {2.5e5f,    false},  // about 6700 gauss, still below the 7500 limit
  };
  // clang-format on
  for (const Case& c : cases) {
    CurrentDesign.PercentPerm = -1.0f;
    ASSERT_EQ(solve_dc_bias_perm("-57", 0, L, I, AL, Lm, 1.0f, 0.0f, c.flux_turns), 1)
        << c.flux_turns;
    const float p = CurrentDesign.PercentPerm;
    const double H = H0 * std::sqrt(100.0 / p);
    const double Bac = 0.4 * 3.14159 * c.flux_turns * I / (H * Lm);
    EXPECT_EQ(Bac > 10.0 && Bac < 5000.0, c.inside) << c.flux_turns << ": " << Bac;
    if (c.inside) {
      const double combined = 0.01 * dc("-57", 0, H).Percent * bac("-57", Bac).Percent;
      EXPECT_FUZZY_REL(p, combined, 5e-3) << c.flux_turns;
      EXPECT_GT(p, 1.05f * without_ac) << c.flux_turns;
    } else {
      EXPECT_FUZZY_REL(p, without_ac, 1e-4) << c.flux_turns;
    }
  }
}

TEST_F(DcBiasSolver, ForceIsBoundedByTheFamilyLimit) {
  struct Case {
    const char* material;
    int mu;
    float H;  // operating point of the winding
    int found;
  };
  // clang-format off
  const Case cases[] = {
      {"MPP", 300, 45.5f,  1},
      {"MPP", 300, 46.4f,  0},  // 14000 / 300 is 46 in whole oersted
      {"HIF", 14,  980.0f, 1},
      {"HIF", 14,  1050.f, 0},  // 40000 / 14 would allow 2857; capped at 1000
      {"HIF", 60,  660.0f, 1},
      {"HIF", 60,  666.4f, 0},  // 40000 / 60 is 666 in whole oersted
      {"HIF", 160, 240.0f, 1},
      {"HIF", 160, 255.0f, 0},  // 40000 / 160 = 250
      {"-31", 0,   330.0f, 1},
      {"-31", 0,   355.0f, 0},  // every other material: 350
  };
  // clang-format on
  for (const Case& c : cases) {
    CurrentDesign.PercentPerm = -1.0f;
    const float I = current_for_force(c.material, c.mu, c.H);
    EXPECT_EQ(solve_dc_bias_perm(c.material, c.mu, 0.1f, I, 100.0f, 10.0f, 1.0f, 0.0f, 0.0f),
              c.found)
        << c.material << " " << c.mu << " at " << c.H;
    if (c.found) {
      EXPECT_FUZZY_REL(CurrentDesign.PercentPerm, dc(c.material, c.mu, c.H).Percent, 1e-2);
    }
  }
}

TEST_F(DcBiasSolver, KeyedFamiliesSolveWithinTheirRange) {
  ASSERT_EQ(solve_dc_bias_perm("MPP", 125, 0.1f, 2.0f, 100.0f, 10.0f, 10.0f, 0.0f, 0.0f), 1);
  EXPECT_GT(CurrentDesign.PercentPerm, 10.0f);
  EXPECT_LE(CurrentDesign.PercentPerm, 100.0f);
}

class LineInductorTurns : public StateTest {};

TEST_F(LineInductorTurns, MaterialsOfFlatAcPermeabilityTakeTheInitialTurns) {
  struct Case {
    const char* material;
    float L1, L2;
    float turns;
  };
  // clang-format off
  const Case cases[] = {
      {"-71", 1.0f, 0.5f, 183.0f},  // 1000 sqrt(1 / 30) = 182.57
      {"-11", 1.0f, 0.0f, 183.0f},
      {"-17", 0.0f, 1.0f, 183.0f},  // L1 = 0 takes L2
  };
  // clang-format on
  MessageRecorder recorder;
  // The solved AC permeability is never consulted: its last result stays.
  const PermResult* solved = calc_pct_perm_ac(3000.0f, "-57");
  const PermResult before = *solved;
  for (const Case& c : cases) {
    CurrentDesign.Turns = -1.0f;
    EXPECT_EQ(solve_line_inductor_turns(c.material, c.L1, 0.2f, c.L2, 0.1f, 1.0f, 30.0f), 1.0f);
    EXPECT_EQ(CurrentDesign.Turns, c.turns) << c.material;
  }
  EXPECT_TRUE(recorder.messages().empty());
  EXPECT_EQ(solved->Percent, before.Percent);
  EXPECT_EQ(solved->Slope, before.Slope);
}

TEST_F(LineInductorTurns, SolvesTurnsThatMeetBothInductances) {
  const float L1 = 2.0f, I1 = 1.0f, L2 = 1.0f, I2 = 0.3f, Ac = 1.0f, AL = 50.0f;
  for (const char* material : {"-31", "-57"}) {
    CurrentDesign.Turns = -1.0f;
    const float f1 = solve_line_inductor_turns(material, L1, I1, L2, I2, Ac, AL);
    const float N = CurrentDesign.Turns;
    EXPECT_GT(f1, 0.0f) << material;
    ASSERT_GT(N, 0.0f) << material;
    const double rounding = std::pow((N - 0.5) / (N + 0.5), 2);
    EXPECT_GE(N * N * AL * f1 * 1e-6, L1 * rounding) << material;
    // The fraction returned is the AC permeability at the first point's drive.
    const float B0 = 0.1f * N * std::sqrt(2.0f) * I1 * AL / Ac;
    EXPECT_FUZZY_REL(f1, 0.01 * calc_pct_perm_ac(B0, material)->Percent, 2e-2) << material;
  }
}

TEST_F(LineInductorTurns, SearchFollowsItsStepRules) {
  // Each row drives the search down another road. The expected fraction and turns
  // come from tools/trace_line_turns.py, which follows the step rules on its own
  // in 32-bit arithmetic from the AC-flux table; its -v option prints every step.
  struct Case {
    const char* material;
    float L1, I1, L2, I2, Ac, AL;
    float fraction;  // 0: no design
    float turns;
  };
  // clang-format off
  const Case cases[] = {
      // 21 passes of growing and shrinking turns, then the pass limit ends it.
      {"-31", 0.5f, 0.3f, 0.25f, 0.15f, 0.2f, 300.0f, 0.968257129f, 167.0f},
      // The same growth drives the flux past 12500 gauss: no design.
      {"-31", 0.5f, 0.3f, 0.25f, 0.03f, 0.2f, 300.0f, 0.0f,         -1.0f},
      // Square-root steps towards N*, then the first inductance stops the search.
      {"-43", 0.5f, 1.0f, 0.25f, 0.5f,  0.2f, 300.0f, 1.10976374f,  42.0f},
      // Four shrinking steps, then the first inductance stops the search.
      {"-31", 0.5f, 0.3f, 0.25f, 0.03f, 0.2f, 100.0f, 2.26056528f,  52.0f},
      // Two shrinking steps, then the second inductance stops the search.
      {"-31", 0.5f, 0.3f, 0.75f, 0.15f, 0.2f, 100.0f, 2.27259922f,  64.0f},
      // The initial turns already miss the second inductance: no design.
      {"-31", 0.5f, 0.3f, 0.75f, 0.03f, 0.5f, 100.0f, 0.0f,         -1.0f},
  };
  // clang-format on
  for (const Case& c : cases) {
    CurrentDesign.Turns = -1.0f;
    const float f1 = solve_line_inductor_turns(c.material, c.L1, c.I1, c.L2, c.I2, c.Ac, c.AL);
    EXPECT_FUZZY_REL(f1, c.fraction, 1e-5) << c.material << " " << c.L2 << " " << c.I2;
    EXPECT_EQ(CurrentDesign.Turns, c.turns) << c.material << " " << c.L2 << " " << c.I2;
  }
}

TEST_F(LineInductorTurns, SecondInductanceOfZeroUsesTheFirst) {
  const float with_zero = solve_line_inductor_turns("-31", 2.0f, 1.0f, 0.0f, 0.3f, 1.0f, 50.0f);
  const float turns_zero = CurrentDesign.Turns;
  const float with_same = solve_line_inductor_turns("-31", 2.0f, 1.0f, 2.0f, 0.3f, 1.0f, 50.0f);
  EXPECT_EQ(with_zero, with_same);
  EXPECT_EQ(turns_zero, CurrentDesign.Turns);
}

TEST_F(LineInductorTurns, FluxEstimateAboveTenKilogaussFails) {
  // 100 sqrt(AL L) I / Ac = 100 * sqrt(100) * 20 = 20000 gauss.
  CurrentDesign.Turns = -1.0f;
  EXPECT_EQ(solve_line_inductor_turns("-71", 1.0f, 20.0f, 1.0f, 1.0f, 1.0f, 100.0f), 0.0f);
  EXPECT_EQ(CurrentDesign.Turns, -1.0f);
}

}  // namespace
}  // namespace kestrova
