// SPDX-License-Identifier: GPL-3.0-or-later
// Physical shape of the compiled material data, seen through the model routines.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "catalog/catalog_tables.h"
#include "materials/aging.h"
#include "materials/core_loss.h"
#include "materials/material_tables.h"
#include "materials/permeability.h"

namespace kestrova {
namespace {

// Matches the designation by exact text. An unknown material records a test failure and yields 0,
// so the calling test runs on and reports its other findings too.
float initial_perm(const char* material) {
  for (const CatalogMaterial& row : CatalogMaterialTable)
    if (std::strcmp(row.Designation, material) == 0) return row.InitialPerm;
  ADD_FAILURE() << "no catalog row for " << material;
  return 0;
}

// Points are spaced by a constant ratio: log_grid(10, 10000, 4) gives about 10, 100, 1000 and
// 10000. The count must be at least 2, because count - 1 is the divisor, and the last point can
// miss the upper end by float rounding.
std::vector<float> log_grid(float from, float to, int count) {
  std::vector<float> grid;
  for (int i = 0; i < count; ++i)
    grid.push_back(from * std::pow(to / from, static_cast<float>(i) / (count - 1)));
  return grid;
}

// The model routine takes writable text and can upper-case it in place, so a literal must be
// copied first; 32 bytes bound the name. Materials found by designation alone pass 0 as mu.
float dc_percent(const char* material, int mu, float H) {
  char text[32];
  std::strcpy(text, material);
  const PermResult* r = calc_pct_perm_dc(text, mu, H);
  EXPECT_NE(r, nullptr) << material << " " << mu;
  // NAN fails every ordered comparison, so a missing curve cannot slip through a caller's limit
  // check.
  return r ? r->Percent : NAN;
}

// The AC routine accepts a const name, so no copy is needed here. A missing curve gives NAN, as in
// dc_percent.
float ac_percent(const char* material, float B) {
  const PermResult* r = calc_pct_perm_bac(material, B);
  EXPECT_NE(r, nullptr) << material;
  return r ? r->Percent : NAN;
}

// A DC-bias curve starts at exactly 100 % and falls without a rise to its force limit.
void expect_falling_dc_curve(const char* material, int mu, float limit) {
  SCOPED_TRACE(std::string(material) + " mu " + std::to_string(mu));
  EXPECT_EQ(dc_percent(material, mu, 0.0f), 100.0f);
  // Forces below 0.1 Oe are evaluated at 0.1 Oe, so both calls must meet the same exact 100 %
  // ceiling.
  EXPECT_EQ(dc_percent(material, mu, 0.1f), 100.0f);
  float previous = 100.0f;
  for (float H : log_grid(0.1f, limit, 400)) {
    const float p = dc_percent(material, mu, H);
    // ASSERT leaves only this helper at the first bad point: one message instead of up to 400, and
    // the caller goes on with the next curve.
    ASSERT_GT(p, 0.0f) << H;
    // Equal neighbours are allowed because the curve is flat while it sits at the ceiling; the
    // factor of one millionth absorbs float noise.
    ASSERT_LE(p, previous * (1 + 1e-6f)) << H;
    previous = p;
  }
  // A curve stuck at 100 % would pass the loop above, so the end point must show a real fall.
  EXPECT_LT(previous, 90.0f);
}

TEST(DcBiasData, EveryCurveStartsAtInitialAndFallsMonotonically) {
  // Fit form 145 marks the composite cores, whose curves are checked to 70 Oe; the others run to
  // 350 Oe.
  for (const DcBiasCurve& curve : DcBiasCurveTable)
    expect_falling_dc_curve(curve.Designation, 0, curve.FitForm == 145 ? 70.0f : 350.0f);
  // Integer division gives the limit in whole oersted: 14000 / 300 is 46.
  for (const KeyedDcBiasCurve& curve : MppDcBiasTable)
    expect_falling_dc_curve("MPP", curve.InitialPerm, 14000 / curve.InitialPerm);
  // Low permeabilities hit the cap: 40000 / 14 would be 2857, so 1000 is used, while 40000 / 160
  // gives 250.
  for (const KeyedDcBiasCurve& curve : HifDcBiasTable)
    expect_falling_dc_curve("HIF", curve.InitialPerm, std::min(40000 / curve.InitialPerm, 1000));
}

// Each row brackets the force where the curve crosses 50 %. Two points are enough because the
// curves are shown above to fall without a rise: -53 must cross between 25 and 35 Oe.
TEST(DcBiasData, HalfPermeabilityForceFitsTheMaterial) {
  struct Row {
    const char* material;
    float above_half_at, below_half_at;  // oersted
  };
  // clang-format off
  const Row rows[] = {
      {"-53", 25, 35}, {"-31", 45, 60}, {"-57", 45, 60}, {"-17", 120, 200},
      {"-11", 250, 450}, {"-181", 1, 3}, {"-187", 1, 4},
  };
  // clang-format on
  for (const Row& row : rows) {
    EXPECT_GT(dc_percent(row.material, 0, row.above_half_at), 50.0f) << row.material;
    EXPECT_LT(dc_percent(row.material, 0, row.below_half_at), 50.0f) << row.material;
  }
  for (const char* composite : {"-181", "-187"}) {
    EXPECT_LT(dc_percent(composite, 0, 20.0f), 12.0f) << composite;
    EXPECT_GT(dc_percent(composite, 0, 70.0f), 1.0f) << composite;
    EXPECT_LT(dc_percent(composite, 0, 70.0f), 6.0f) << composite;
  }
}

TEST(DcBiasData, HigherInitialPermeabilityRollsOffEarlier) {
  for (const DcBiasCurve& low : DcBiasCurveTable) {
    for (const DcBiasCurve& high : DcBiasCurveTable) {
      // Only curves of the same fit form are compared with each other.
      if (low.FitForm != 7143 || high.FitForm != 7143) continue;
      // Requires a gap of at least 10 in initial permeability. This drops near equals, a material
      // paired with itself and the reversed order of each pair: 75 is compared against 35, but not
      // against 70.
      if (initial_perm(high.Designation) < initial_perm(low.Designation) + 10) continue;
      EXPECT_LT(dc_percent(high.Designation, 0, 100.0f), dc_percent(low.Designation, 0, 100.0f))
          << high.Designation << " against " << low.Designation;
    }
  }
}

TEST(AcFluxData, LimitsMatchTheCatalogAndFallBelowInitialAtTopFlux) {
  for (int i = 0; i < AcFluxLimitCount; ++i) {
    const AcFluxLimit& limit = AcFluxLimitTable[i];
    SCOPED_TRACE(limit.Designation);
    // The limit and curve tables are parallel arrays. Other tests read both with one index, so the
    // order of the rows must agree.
    EXPECT_STREQ(limit.Designation, AcFluxCurveTable[i].Designation);
    // The limit table carries its own copy of the initial permeability, which must equal the
    // catalog value exactly.
    EXPECT_EQ(limit.InitialPerm, initial_perm(limit.Designation));
    EXPECT_GE(limit.TopFlux, 8000.0f);
    EXPECT_LE(limit.TopFlux, 15000.0f);
    EXPECT_GT(limit.TopFraction, 0.0f);
    EXPECT_LT(limit.TopFraction, 1.0f);
  }
}

// The powerline turns solver computes the turns of these grades at initial
// permeability.
bool is_line_frequency_grade(const char* material) {
  for (const char* grade : {"-11", "-17", "-21", "-71"})
    if (std::strcmp(material, grade) == 0) return true;
  return false;
}

// A powerline design reaches at most sqrt(2) x 10 kG at initial permeability; up
// to there (and to TopFlux) the line-frequency grades stay at initial permeability,
// in the curve and in the solved flux, closer than one turn in ten thousand.
TEST(AcFluxData, LineFrequencyGradesStayAtInitialPermeability) {
  int grades = 0;
  for (const AcFluxLimit& limit : AcFluxLimitTable) {
    const char* material = limit.Designation;
    if (!is_line_frequency_grade(material)) continue;
    SCOPED_TRACE(material);
    ++grades;
    // sqrt(2) x 10 kG is about 14142 gauss, so 14500 leaves the whole powerline range below
    // TopFlux.
    EXPECT_GE(limit.TopFlux, 14500.0f);
    float lowest = 1e9f, highest = 0;
    for (float B : log_grid(0.1f, limit.TopFlux, 400)) {
      // This result is still read after ac_percent has run, which relies on the two routines
      // keeping separate result storage.
      const PermResult* solved = calc_pct_perm_ac(B, material);
      ASSERT_NE(solved, nullptr);
      const float p = ac_percent(material, B);
      lowest = std::min({lowest, p, solved->Percent});
      highest = std::max({highest, p, solved->Percent});
    }
    // Turns vary with one over the square root of permeability, so 99.99 % shifts them by about
    // 0.005 %, half a turn in ten thousand.
    EXPECT_GE(lowest, 99.99f);
    EXPECT_LE(highest, 100.0f);
  }
  // Without this count the test would pass with nothing checked if the grades were missing from
  // the table.
  EXPECT_EQ(grades, 4);
}

TEST(AcFluxData, RisesToAPeakAndReachesTopFractionAtTopFlux) {
  for (int i = 0; i < AcFluxCurveCount; ++i) {
    const AcFluxCurve& curve = AcFluxCurveTable[i];
    const AcFluxLimit& limit = AcFluxLimitTable[i];
    SCOPED_TRACE(curve.Designation);
    EXPECT_NEAR(ac_percent(curve.Designation, 0.1f), 100.0f, 2.0f);
    float peak = 0;
    for (float B : log_grid(0.1f, limit.TopFlux, 300)) {
      const float p = ac_percent(curve.Designation, B);
      ASSERT_GT(p, 0.0f) << B;
      // The rational fits are held at 100 % or more below 2000 gauss, so a dip under initial
      // permeability there is an error.
      if (curve.FitForm == 7021 && B < 2000) {
        ASSERT_GE(p, 100.0f) << B;
      }
      peak = std::max(peak, p);
    }
    // The line-frequency grades stay flat at 100 % and have no peak to find.
    if (!is_line_frequency_grade(curve.Designation)) {
      EXPECT_GT(peak, 104.0f);
    }
    EXPECT_LT(peak, 340.0f);
    // TopFraction is a fraction and the curve is in percent: 0.8 would mean 80 %, give or take 2
    // points.
    EXPECT_NEAR(ac_percent(curve.Designation, limit.TopFlux), 100 * limit.TopFraction, 2.0f);
  }
}

// Searches 200 points from 10 to 10000 gauss. A NAN from a missing curve never replaces the peak,
// but ac_percent has then already recorded the failure.
float ac_peak(const char* material) {
  float peak = 0;
  for (float B : log_grid(10.0f, 10000.0f, 200)) peak = std::max(peak, ac_percent(material, B));
  return peak;
}

TEST(AcFluxData, PeakGrowsWithInitialPermeability) {
  EXPECT_LT(ac_peak("-11"), 120.0f);
  EXPECT_GT(ac_peak("-53"), 250.0f);
  EXPECT_LT(ac_peak("-17"), ac_peak("-31"));
  EXPECT_LT(ac_peak("-31"), ac_peak("-53"));
}

// Frequency where the effective permeability has fallen to 90 % of initial.
float roll_off_frequency(const char* material) {
  const float mu = initial_perm(material);
  // 1200 points over six decades step by about 1.2 %, so the returned frequency lies at most that
  // far above the true crossing.
  for (float f : log_grid(1.0e3f, 1.0e9f, 1200))
    if (calc_perm_vs_freq(material, f) < 0.9f * mu) return f;
  // Stands for a curve that does not fall to 90 % within the grid.
  return 1.0e9f;
}

TEST(FrequencyData, FlatAtInitialAndLowerPermeabilityReachesHigher) {
  for (const FrequencyCurve& low : FrequencyCurveTable) {
    const float mu = initial_perm(low.Designation);
    SCOPED_TRACE(low.Designation);
    EXPECT_NEAR(calc_perm_vs_freq(low.Designation, 1.0e3f), mu, 0.01f * mu);
    // Being below 90 % at 100 MHz also ensures that roll_off_frequency finds a real crossing for
    // each record, not its end value.
    EXPECT_LT(calc_perm_vs_freq(low.Designation, 1.0e8f), 0.9f * mu);
    // The floor is added to the falling term, so a negative one could take the permeability below
    // zero at high frequency.
    EXPECT_GE(low.Floor, 0.0f);
    for (const FrequencyCurve& high : FrequencyCurveTable) {
      // The gap of 15 keeps apart materials whose roll-offs could land on the same grid point and
      // fail the strict comparison.
      if (initial_perm(high.Designation) < mu + 15) continue;
      EXPECT_GT(roll_off_frequency(low.Designation), roll_off_frequency(high.Designation))
          << high.Designation;
    }
  }
  EXPECT_GT(roll_off_frequency("-53"), 1.0e5f);
  EXPECT_LT(roll_off_frequency("-53"), 4.0e5f);
  EXPECT_GT(roll_off_frequency("-11"), 1.0e7f);
}

float loss(const char* material, float f, float B) { return core_loss_density(material, f, B); }

TEST(CoreLossData, RisesWithFluxAndFasterThanFrequency) {
  for (const CoreLossCoeffs& row : CoreLossTable) {
    SCOPED_TRACE(row.Designation);
    for (float f : log_grid(50.0f, 1.0e6f, 12)) {
      // Starting from 0 makes the first comparison prove that the loss is positive.
      float previous = 0;
      for (float B : log_grid(10.0f, 10000.0f, 40)) {
        const float p = loss(row.Designation, f, B);
        ASSERT_GT(p, previous) << f << " Hz " << B << " G";
        // Doubling the frequency must more than double the loss, so the local frequency exponent
        // is above 1. The highest frequency evaluated is therefore 2 MHz.
        ASSERT_GT(loss(row.Designation, 2 * f, B), 2 * p) << f << " Hz " << B << " G";
        previous = p;
      }
    }
    EXPECT_GE(loss(row.Designation, 1.0e5f, 100.0f), 30.0f);
    EXPECT_LE(loss(row.Designation, 1.0e5f, 100.0f), 250.0f);
    EXPECT_GE(loss(row.Designation, 1.0e3f, 1000.0f), 5.0f);
    EXPECT_LE(loss(row.Designation, 1.0e3f, 1000.0f), 60.0f);
    EXPECT_GE(row.FluxExponent, 1.8f);
    EXPECT_LE(row.FluxExponent, 2.3f);
  }
}

// Each ratio is checked at four flux levels. Bounds such as 0.8 and 1.25 are reciprocals and mean
// similar loss whichever material is the reference; a maximum of 10 leaves the upper side
// practically open.
TEST(CoreLossData, MaterialComparisons) {
  struct Row {
    const char* material;
    const char* reference;
    float f;                     // Hz
    float min_ratio, max_ratio;  // loss of material over loss of reference
  };
  // clang-format off
  const Row rows[] = {
      {"-23", "-17", 1e5f, 0.8f, 1.25f},
      {"-31", "-57", 1e5f, 1.05f, 10},   // -57: lower loss at high frequency
      {"-53", "-57", 1e5f, 1.0f, 1.5f},  // slightly higher than -57
      {"-63", "-71", 1e3f, 1.05f, 10},   // -71 lower at low frequency ...
      {"-63", "-71", 60, 1.05f, 10},
      {"-71", "-63", 1e6f, 0.87f, 1.15f},  // ... and similar at the highest
      {"-41", "-17", 1e5f, 1.2f, 10},
      {"-43", "-17", 1e5f, 1.2f, 10},
      {"-51", "-31", 1e5f, 0.85f, 1.18f},
      {"-51", "-31", 1e3f, 0.85f, 1.18f},
  };
  // clang-format on
  for (const Row& row : rows) {
    for (float B : {20.0f, 100.0f, 300.0f, 1000.0f}) {
      const float ratio = loss(row.material, row.f, B) / loss(row.reference, row.f, B);
      EXPECT_GE(ratio, row.min_ratio) << row.material << "/" << row.reference << " " << B;
      EXPECT_LE(ratio, row.max_ratio) << row.material << "/" << row.reference << " " << B;
    }
  }
}

TEST(CoreLossData, LowLossHighFrequencyMaterialsAreLowestAt100kHz) {
  for (const CoreLossCoeffs& row : CoreLossTable) {
    // strcmp returns 0 on a match, so this skips the two reference materials, which cannot have a
    // higher loss than themselves.
    if (!std::strcmp(row.Designation, "-17") || !std::strcmp(row.Designation, "-23")) continue;
    for (float B : {20.0f, 100.0f, 1000.0f})
      for (const char* low : {"-17", "-23"})
        EXPECT_GT(loss(row.Designation, 1e5f, B), loss(low, 1e5f, B)) << row.Designation;
  }
}

// Rows are filled by position, so the field order must stay in step with the load tables below.
struct Load {
  float Bac, f, Ac, Tamb, P, S, V;
};

TEST(AgingData, InorganicBinderMaterialsAgeNegligiblyUnderAnyLoad) {
  // clang-format off
  const Load loads[] = {
      {300, 1e5f, 1, 55, 2000, 30, 5},
      {1000, 1e6f, 10, 25, 1, 10, 100},      // highest flux-frequency product and size
      {1000, 1e6f, 10, 240, 1, 10, 100},     // hottest realistic core
      {100, 1e7f, 20, 100, 100000, 5000, 50},
  };
  // clang-format on
  for (const char* material : {"-63", "-71"}) {
    for (const Load& load : loads) {
      char text[8];
      std::strcpy(text, material);
      // The result is copied out of the routine's storage, and the name is passed in a writable
      // buffer.
      const AgingState state = *calc_aging_state(text, 1000, load.Bac, load.f, load.Ac, load.Tamb,
                                                 load.P, load.S, load.V, 0.833f);
      EXPECT_EQ(state.Hours, 100000.0f) << material << " " << load.Tamb;
      // The increase is 1 % of P: 20 for the first load, where P is 2000.
      EXPECT_FLOAT_EQ(state.LossIncrease, 0.01f * load.P) << material;
    }
  }
}

TEST(AgingData, OrganicBinderMaterialsAgeOverYearsWithArrheniusRate) {
  const Load typical = {300, 1e5f, 1, 55, 2000, 30, 5};
  for (const AgingCoeffs& row : AgingTable) {
    if (!std::strcmp(row.Designation, "-63") || !std::strcmp(row.Designation, "-71")) continue;
    SCOPED_TRACE(row.Designation);
    for (float T : {100.0f, 150.0f}) {
      // The divisor is the slope at T of an exponent B T + C T^2, so the quotient is the
      // temperature rise that doubles the aging rate. A slope of 0.0693 gives 10 degrees.
      const float doubling = std::log(2.0f) / (row.B + 2 * row.C * T);
      EXPECT_GT(doubling, 8.0f) << T;
      EXPECT_LT(doubling, 13.0f) << T;
    }
    char text[8];
    std::strcpy(text, row.Designation);
    const float hours = calc_aging_curve(1, nullptr, text, typical.Bac, typical.f, typical.Ac,
                                         typical.Tamb, typical.P, typical.S, typical.V, 0.833f);
    // 10000 to 1000000 hours is roughly 1 to 114 years.
    EXPECT_GT(hours, 1.0e4f);
    EXPECT_LT(hours, 1.0e6f);
  }
}

TEST(DensityData, PressedIronDensityRisesWithPermeability) {
  for (const DensityRecord& low : DensityTable) {
    EXPECT_GE(low.Density, 5.8f) << low.Designation;
    EXPECT_LE(low.Density, 7.4f) << low.Designation;
    for (const DensityRecord& high : DensityTable) {
      // Skips equal permeabilities, including a material against itself, since the strict density
      // order holds only between different ones.
      if (initial_perm(high.Designation) <= initial_perm(low.Designation)) continue;
      EXPECT_GT(high.Density, low.Density) << high.Designation << " " << low.Designation;
    }
  }
}

}  // namespace
}  // namespace kestrova
