// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/ac_resistance.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "state/current_design.h"
#include "state/design_state.h"
#include "support/fuzzy.h"
#include "support/state_fixture.h"

namespace kestrova {
namespace {

struct SkinCase {
  float X;
  double Excess;
  double Tolerance;  // half a unit of the last digit given
};

// clang-format off
const SkinCase SkinCases[] = {
  {0.0f,    0.0,     0.0},
  {1e-8f,   0.0,     0.0},
  {0.1f,    5.6e-7,  0.05e-7},
  {1.0f,    0.00554, 0.000005},
  {2.0f,    0.0856,  0.00005},
  {5.0f,    1.477,   0.0005},
  {1000.0f, 499.0,   0.001},  // thick wire: the current flows in a skin, x/2 - 1
};
// clang-format on

TEST(SkinExcess, MatchesTheIsolatedWireSolution) {
  for (const SkinCase& c : SkinCases) EXPECT_NEAR(skin_excess(c.X), c.Excess, c.Tolerance) << c.X;
}

TEST(NearestIndex, UpperAndLowerDifferOnlyAtAnExactMidpoint) {
  // clang-format off
  const struct { float Value; int Upper; int Lower; } cases[] = {
    {0.0f,    0,  0},
    {2.49f,   2,  2},
    {2.5f,    3,  2},   // midpoint of 2 and 3
    {2.51f,   3,  3},
    {4.5f,    5,  4},   // midpoint of 4 and 5
    {1000.0f, 12, 12},  // the last row is the limit
  };
  // clang-format on
  for (const auto& c : cases) {
    EXPECT_EQ(nearest_index_upper(K1RowAxis, K1RowCount, c.Value), c.Upper) << c.Value;
    EXPECT_EQ(nearest_index_lower(K1RowAxis, K1RowCount, c.Value), c.Lower) << c.Value;
  }
}

class AcResistanceTest : public testing::StateTest {
 protected:
  void wind(float inside, float outside, float turns, int strands, float initial_perm) {
    DesignState.WireGaugeStandard = AwgGauge;
    DesignState.WireStrands = strands;
    CurrentDesign.CoreDim1 = inside;
    CurrentDesign.CoreDim2 = outside;
    CurrentDesign.Turns = turns;
    CurrentDesign.InitialPerm = initial_perm;
  }
};

TEST_F(AcResistanceTest, NoFrequencyLeavesTheWireAlone) {
  wind(0.5f, 1.0f, 30.0f, 1, 75.0f);
  const struct {
    float Gauge;
    float Frequency;
  } cases[] = {{18.0f, 0.0f}, {0.0f, 0.0f}, {-2.0f, -1.0f}};
  for (const auto& c : cases) {
    CurrentDesign.Wire.Gauge = 99.0f;
    EXPECT_EQ(calc_ac_res_Fr(c.Gauge, c.Frequency), 1.0f) << c.Gauge << " " << c.Frequency;
    EXPECT_EQ(CurrentDesign.Wire.Gauge, 99.0f) << "wire looked up";
  }
}

TEST_F(AcResistanceTest, GaugeWithoutWireGivesOne) {
  wind(0.5f, 1.0f, 30.0f, 1, 75.0f);
  DesignState.WireGaugeStandard = SwgGauge;
  EXPECT_EQ(calc_ac_res_Fr(60.0f, 100.0f), 1.0f);
}

TEST_F(AcResistanceTest, WireMuchThinnerThanSkinDepthHasNoExcess) {
  wind(0.5f, 1.0f, 10.0f, 1, 75.0f);
  EXPECT_NEAR(calc_ac_res_Fr(50.0f, 1.0f), 1.0f, 1e-6f);
  EXPECT_NEAR(CurrentDesign.Wire.BareDiameter, 0.0010f, 1e-6f);  // the wire was reloaded
}

struct WindingCase {
  const char* Name;
  float Gauge;
  float Frequency;  // kHz
  float Inside;     // inches
  float Outside;    // inches
  float Turns;
  int Strands;
  float InitialPerm;
  double Fr;
};

std::ostream& operator<<(std::ostream& out, const WindingCase& c) { return out << c.Name; }

class AcResistanceWinding : public AcResistanceTest,
                            public ::testing::WithParamInterface<WindingCase> {};

TEST_P(AcResistanceWinding, CombinesSkinExcessWithTheCorrections) {
  const WindingCase& c = GetParam();
  wind(c.Inside, c.Outside, c.Turns, c.Strands, c.InitialPerm);
  EXPECT_FUZZY_REL(calc_ac_res_Fr(c.Gauge, c.Frequency), c.Fr, 2e-5);
}

// Worked by hand from the tables. AWG 18 at 100 kHz: d/delta 4.56 (K1 row 5, K2 column 5),
// x 7.970, S 2.98758; gap 0.0993 (row 0.1) with 0.003-inch spacing, 0.0496 (row 0.04)
// with 0.001 inch. AWG 40 at 5 MHz: d/delta 2.48 (row and column 2), S 0.93246, gap 1.145.
// clang-format off
const WindingCase WindingCases[] = {
  // P 1.299 / 2.599: K1 0.984, 0.923; K2 tables B 0.9259 and C 0.8526
  {"pitch_classes_b_c",           18.0f, 100.0f,  0.5f,  1.0f,   30.0f,  1, 75.0f, 2.499894},
  {"strands_count_as_conductors", 18.0f, 100.0f,  0.5f,  1.0f,   15.0f,  2, 75.0f, 2.499894},
  // permeability 20 takes tables E 0.9561 and F 0.9017
  {"perm_20_uses_low_perm_tables",18.0f, 100.0f,  0.5f,  1.0f,   30.0f,  1, 20.0f, 2.560113},
  // P 0.650 inside: first K1 column (1.000) and table A 0.9653; outside P 1.299: 0.984, B
  {"crowded_inside_first_column", 18.0f, 100.0f,  0.5f,  1.0f,   60.0f,  1, 75.0f, 4.267176},
  // small core, P 1.871 / 4.04: K1 0.943, 1.030; table C, gap row by spacing
  {"outside_0.259_thin_spacing",  18.0f, 100.0f,  0.12f, 0.259f, 5.0f,   1, 75.0f, 1.940375},
  {"outside_0.26_wide_spacing",   18.0f, 100.0f,  0.12f, 0.26f,  5.0f,   1, 75.0f, 1.965547},
  // wide gap: last row of the four-row table A (0.9979) and of table C (0.9858)
  {"gap_beyond_last_rows",        40.0f, 5000.0f, 0.3f,  0.6f,   280.0f, 1, 75.0f, 1.55547},
  // AWG 0 (gauge number 0), d 0.3249, over enamel 0.3276: d/delta 36.76 (K1 row 30,
  // K2 column 30), x 64.257, S 31.12855, gap 0.0134 (row 0.04); P 3.223 / 5 (capped):
  // K1 1.260 and 1.740, table C 0.8669 at both diameters
  {"awg_0_gets_its_factor",        0.0f, 100.0f,  1.0f,  2.0f,   3.0f,   1, 75.0f, 10.970053},
  // AWG 0000 (gauge number -3), d 0.4600, over enamel 0.4628: d/delta 52.04 (row and
  // column 50), S 44.48825; P 2.2765 / 4.5530: K1 1.147 and 1.639, table C 0.8694
  {"awg_0000_gets_its_factor",    -3.0f, 100.0f,  1.0f,  2.0f,   3.0f,   1, 75.0f, 17.705462},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Windings, AcResistanceWinding, ::testing::ValuesIn(WindingCases),
                         [](const auto& info) {
                           std::string name = info.param.Name;
                           for (char& ch : name)
                             if (ch == '.') ch = '_';
                           return name;
                         });

}  // namespace
}  // namespace kestrova
