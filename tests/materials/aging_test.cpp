// SPDX-License-Identifier: GPL-3.0-or-later
#include "materials/aging.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "materials/material_tables.h"
#include "support/fuzzy.h"

namespace kestrova {
namespace {

// Operating conditions of a wound core: flux in gauss, frequency in hertz, core
// area cm2, ambient deg C, total loss mW, wound surface cm2, volume cm3, and the
// temperature-rise exponent.
struct Load {
  float Bac, f, Ac, Tamb, P, S, V, x;
};

// 300 G at 100 kHz with 2 W on a 30 cm2 surface at 55 deg C: a core that ages
// over decades and runs away after a few million hours.
constexpr Load Typical{300.0f, 1e5f, 1.0f, 55.0f, 2000.0f, 30.0f, 5.0f, 0.833f};

float initial_temperature(const Load& l) { return l.Tamb + std::pow(l.P / l.S, l.x); }

AgingState state_of(const char* material, float t, const Load& l,
                    std::string* afterwards = nullptr) {
  char text[16];
  std::strcpy(text, material);
  const AgingState s = *calc_aging_state(text, t, l.Bac, l.f, l.Ac, l.Tamb, l.P, l.S, l.V, l.x);
  if (afterwards) *afterwards = text;
  return s;
}

float curve_of(int mode, PlotPoint* points, const char* material, const Load& l) {
  char text[16];
  std::strcpy(text, material);
  return calc_aging_curve(mode, points, text, l.Bac, l.f, l.Ac, l.Tamb, l.P, l.S, l.V, l.x);
}

TEST(AgingState, NegligibleAgingGivesTheLongestAgeAndOnePercent) {
  Load hot = Typical;
  hot.P = 200000.0f;  // T0 far above 250 deg C
  struct Case {
    const char* material;
    Load load;
  };
  // clang-format off
  const Case cases[] = {
      {"-63", Typical},
      {"-71", Typical},
      {"-71", hot},
      {"-31", hot},  // starts beyond the highest temperature
  };
  // clang-format on
  for (const Case& c : cases) {
    const AgingState s = state_of(c.material, 5000.0f, c.load);
    EXPECT_EQ(s.Hours, 100000.0f) << c.material;
    EXPECT_FUZZY(s.LossIncrease, 0.01 * c.load.P);
    EXPECT_FUZZY(s.CoreTemperature, initial_temperature(c.load));
    EXPECT_EQ(s.RunawayIndex, 0.0f);
    EXPECT_EQ(curve_of(1, nullptr, c.material, c.load), 300000.0f) << c.material;
    EXPECT_EQ(curve_of(2, nullptr, c.material, c.load), 1e8f) << c.material;
  }
}

TEST(AgingState, UnknownMaterialGivesAZeroState) {
  const AgingState s = state_of("-99", 1000.0f, Typical);
  EXPECT_EQ(s.Hours, 0.0f);
  EXPECT_EQ(s.LossIncrease, 0.0f);
  EXPECT_EQ(s.CoreTemperature, 0.0f);
  EXPECT_EQ(s.RunawayIndex, 0.0f);
  EXPECT_EQ(curve_of(1, nullptr, "-99", Typical), 0.0f);
  EXPECT_EQ(curve_of(2, nullptr, "-99", Typical), 0.0f);
}

TEST(AgingState, TemperatureFollowsTheLossAtTheRequestedAge) {
  for (float t : {2e4f, 3e5f, 1e6f}) {
    const AgingState s = state_of("-57", t, Typical);
    EXPECT_EQ(s.Hours, t);
    EXPECT_GT(s.LossIncrease, 0.01f * Typical.P);
    EXPECT_FUZZY_REL(s.CoreTemperature,
                     Typical.Tamb + std::pow((Typical.P + s.LossIncrease) / Typical.S, Typical.x),
                     1e-5);
    EXPECT_GT(s.RunawayIndex, 0.0f);
    EXPECT_LT(s.RunawayIndex, 0.99f);
  }
}

TEST(AgingState, DoublingTheFluxShortensEveryAgeByFourToTheInverseTimeExponent) {
  Load doubled = Typical;
  doubled.Bac *= 2.0f;
  const double shrink = std::pow(4.0, 1.0 / 0.55);
  // The first 1 % step, then states deep in the march at scaled ages.
  EXPECT_FUZZY_REL(state_of("-31", 0.0f, Typical).Hours / state_of("-31", 0.0f, doubled).Hours,
                   shrink, 1e-4);
  for (float t : {5e4f, 1e6f}) {
    const AgingState slow = state_of("-31", t, Typical);
    const AgingState fast = state_of("-31", static_cast<float>(t / shrink), doubled);
    EXPECT_FUZZY_REL(fast.LossIncrease, slow.LossIncrease, 1e-3) << t;
    EXPECT_FUZZY_REL(fast.CoreTemperature, slow.CoreTemperature, 1e-5) << t;
  }
  EXPECT_FUZZY_REL(curve_of(1, nullptr, "-31", Typical) / curve_of(1, nullptr, "-31", doubled),
                   shrink, 1e-3);
}

TEST(AgingState, CompositesAgeLikeMinus57WithPartOfTheirVolume) {
  struct Case {
    const char* material;
    float share;
  };
  // clang-format off
  const Case cases[] = {
      {"-181", 0.67f},
      {"-187", 0.75f},
  };
  // clang-format on
  for (const Case& c : cases) {
    Load reduced = Typical;
    reduced.V *= c.share;
    std::string afterwards;
    for (float t : {0.0f, 2e5f}) {
      const AgingState composite = state_of(c.material, t, Typical, &afterwards);
      const AgingState powder = state_of("-57", t, reduced);
      EXPECT_EQ(afterwards, "-57");
      EXPECT_EQ(composite.Hours, powder.Hours) << c.material;
      EXPECT_EQ(composite.LossIncrease, powder.LossIncrease) << c.material;
      EXPECT_EQ(composite.CoreTemperature, powder.CoreTemperature) << c.material;
    }
    // The curve scales the volume once, not once per sample, and renames the text.
    PlotPoint composite[AgingCurvePoints], powder[AgingCurvePoints];
    char text[8];
    std::strcpy(text, c.material);
    calc_aging_curve(10, composite, text, Typical.Bac, Typical.f, Typical.Ac, Typical.Tamb,
                     Typical.P, Typical.S, Typical.V, Typical.x);
    EXPECT_STREQ(text, "-57");
    curve_of(10, powder, "-57", reduced);
    for (int i = 0; i < AgingCurvePoints; ++i) {
      EXPECT_EQ(composite[i].x, powder[i].x) << c.material << " " << i;
      EXPECT_EQ(composite[i].y, powder[i].y) << c.material << " " << i;
    }
  }
}

// Heat sink far hotter than usual: the core reaches 250 deg C after a few hours,
// long before the loss-temperature feedback runs away.
constexpr Load HotAmbient{300.0f, 1e5f, 1.0f, 200.0f, 2000.0f, 30.0f, 5.0f, 0.833f};

TEST(AgingState, AnEarlyStopReportsTheTemperatureStepThatEndedTheMarch) {
  const AgingCoeffs* found = nullptr;
  for (const AgingCoeffs& r : AgingTable)
    if (std::strcmp(r.Designation, "-57") == 0) found = &r;
  ASSERT_NE(found, nullptr);
  const AgingCoeffs& record = *found;
  struct Case {
    Load load;
    bool runaway;  // otherwise stopped by the 250 deg C limit
  };
  // clang-format off
  const Case cases[] = {
      {Typical,    true},
      {HotAmbient, false},
  };
  // clang-format on
  for (const Case& c : cases) {
    const Load& l = c.load;
    const AgingState s = state_of("-57", 1e12f, l);
    ASSERT_LT(s.Hours, 1e12f);
    // Age, loss and index are those of the last point of the march; the
    // temperature is one step (a 1 % rise of the aging rate) beyond it.
    const double last_T = l.Tamb + std::pow((l.P + s.LossIncrease) / l.S, l.x);
    const double rate_slope = 2.0 * record.C * last_T + record.B;
    EXPECT_FUZZY_REL(s.CoreTemperature, last_T + 0.01 / rate_slope, 1e-5) << c.runaway;
    EXPECT_FUZZY_REL(s.RunawayIndex,
                     rate_slope * l.x * (last_T - l.Tamb) * s.LossIncrease / (l.P + s.LossIncrease),
                     1e-4)
        << c.runaway;
    EXPECT_EQ(s.RunawayIndex >= 0.99f, c.runaway);
    EXPECT_EQ(s.CoreTemperature > 250.0f, !c.runaway);
  }
}

TEST(AgingCurve, RunawayStopsTheStateAndRepeatsTheLaterPoints) {
  const AgingState runaway = state_of("-57", 1e12f, Typical);
  ASSERT_LT(runaway.Hours, 1e12f);
  EXPECT_GE(runaway.RunawayIndex, 0.99f);
  EXPECT_LE(runaway.CoreTemperature, 250.0f);  // stopped by the feedback, not the limit

  PlotPoint loss[AgingCurvePoints], temperature[AgingCurvePoints];
  EXPECT_EQ(curve_of(10, loss, "-57", Typical), 31.0f);
  EXPECT_EQ(curve_of(11, temperature, "-57", Typical), 31.0f);
  EXPECT_EQ(loss[0].x, state_of("-57", 0.0f, Typical).Hours);  // the first 1 % step
  int first_stop = -1;
  for (int i = 0; i < AgingCurvePoints; ++i) {
    EXPECT_EQ(loss[i].x, temperature[i].x);
    if (first_stop < 0 && loss[i].x == runaway.Hours) first_stop = i;
    if (first_stop < 0 && i > 0) {
      EXPECT_GT(loss[i].x, loss[i - 1].x) << i;
      EXPECT_GT(loss[i].y, loss[i - 1].y) << i;
    }
    if (first_stop >= 0) {
      EXPECT_EQ(loss[i].x, runaway.Hours) << i;
      EXPECT_EQ(loss[i].y, runaway.LossIncrease) << i;
      EXPECT_EQ(temperature[i].y, runaway.CoreTemperature) << i;
    }
  }
  ASSERT_GE(first_stop, 0) << "the curve reaches the runaway";
  EXPECT_LT(first_stop, AgingCurvePoints - 1) << "at least one repeated point";
  // The index stays below 1 up to the runaway, so the life limit is the last age.
  EXPECT_EQ(curve_of(2, nullptr, "-57", Typical), runaway.Hours);
}

TEST(AgingCurve, TimeTo115PercentLossLiesBetweenItsBracketingSamples) {
  PlotPoint loss[AgingCurvePoints];
  curve_of(10, loss, "-57", Typical);
  const float t115 = curve_of(1, nullptr, "-57", Typical);
  const float threshold = 0.15f * Typical.P;
  int above = 0;
  while (above < AgingCurvePoints && loss[above].y < threshold) ++above;
  ASSERT_GT(above, 0);
  ASSERT_LT(above, AgingCurvePoints);
  EXPECT_GT(t115, loss[above - 1].x);
  EXPECT_LE(t115, loss[above].x);
  EXPECT_FUZZY_REL(state_of("-57", t115, Typical).LossIncrease, threshold, 2e-2);

  // A hot core that runs away before gaining 15 % reports the age of its last
  // sample, which is the runaway.
  const Load hot{300.0f, 1e5f, 1.0f, 25.0f, 2000.0f, 70.9f, 5.0f, 1.5f};
  const AgingState runaway = state_of("-57", 1e12f, hot);
  ASSERT_GE(runaway.RunawayIndex, 0.99f);
  ASSERT_LT(runaway.LossIncrease, 0.15f * hot.P);
  EXPECT_EQ(curve_of(1, nullptr, "-57", hot), runaway.Hours);
}

TEST(AgingCurve, SamplesAWholeNumberOfPointsPerDecadeOverTheSpan) {
  // A slow core whose runaway lies beyond 1e8 hours, where the span ends.
  constexpr Load Capped{3000.0f, 1e5f, 1.0f, 55.0f, 2000.0f, 10.0f, 5.0f, 0.3f};
  struct Case {
    Load load;
    int per_decade;  // floor(31 / log10(t_end / t0))
  };
  // clang-format off
  const Case cases[] = {
      {Typical,    11},  // ends at the runaway
      {HotAmbient, 10},  // ends at 250 deg C
      {Capped,     5},   // ends at 1e8 hours
  };
  // clang-format on
  for (const Case& c : cases) {
    const double t0 = state_of("-57", 0.0f, c.load).Hours;
    const double t_end = std::min(state_of("-57", 1e12f, c.load).Hours, 1e8f);
    ASSERT_EQ(std::floor(31.0 / std::log10(t_end / t0)), c.per_decade);
    const double ratio = std::pow(10.0, 1.0 / c.per_decade) + 5e-7;
    PlotPoint points[AgingCurvePoints];
    curve_of(10, points, "-57", c.load);
    EXPECT_FUZZY_REL(points[0].x, t0, 1e-6) << c.per_decade;
    EXPECT_FUZZY_REL(points[1].x / points[0].x, ratio, 1e-5) << c.per_decade;
    EXPECT_FUZZY_REL(points[20].x / points[0].x, std::pow(ratio, 20), 1e-4) << c.per_decade;
  }
}

TEST(AgingCurve, FirstPercentAfterThirtyThousandHoursCountsAsNegligible) {
  // Weak flux: the first 1 % takes about 50000 hours, short of the 100000 hours
  // that make the state itself negligible.
  Load slow = Typical;
  slow.Bac = 161.0f;
  const AgingState first = state_of("-57", 0.0f, slow);
  ASSERT_GT(first.Hours, 30000.0f);
  ASSERT_LT(first.Hours, 100000.0f);
  EXPECT_EQ(curve_of(1, nullptr, "-57", slow), 300000.0f);
  EXPECT_EQ(curve_of(2, nullptr, "-57", slow), 1e8f);
}

TEST(AgingCurve, LifeLimitInterpolatesTheSampleTimesToAnIndexOfOne) {
  // A large cool surface with a steep temperature-rise law: the runaway step
  // overshoots an index of 1.
  constexpr Load Steep{300.0f, 1e5f, 1.0f, 100.0f, 2000.0f, 1000.0f, 5.0f, 2.5f};
  PlotPoint points[AgingCurvePoints];
  curve_of(10, points, "-57", Steep);
  int crossing = 0;
  while (crossing < AgingCurvePoints &&
         state_of("-57", points[crossing].x, Steep).RunawayIndex < 1.0f)
    ++crossing;
  ASSERT_GT(crossing, 0);
  ASSERT_LT(crossing, AgingCurvePoints - 1);
  const AgingState before = state_of("-57", points[crossing - 1].x, Steep);
  const AgingState after = state_of("-57", points[crossing].x, Steep);
  const double expected = before.Hours + (1.0 - before.RunawayIndex) *
                                             (after.Hours - before.Hours) /
                                             (after.RunawayIndex - before.RunawayIndex);
  const float life = curve_of(2, nullptr, "-57", Steep);
  EXPECT_FUZZY_REL(life, expected, 1e-5);
  EXPECT_GT(life, before.Hours);
  EXPECT_LT(life, after.Hours);
}

}  // namespace
}  // namespace kestrova
