// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalog/wire_lookup.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>

#include "state/current_design.h"
#include "state/design_state.h"
#include "support/fuzzy.h"
#include "support/state_fixture.h"

namespace kestrova {
namespace {

// Diameters are rounded to 0.0001 inch by the AWG and build laws, so the printed
// four decimals hold to float precision.
constexpr float InchTolerance = 1e-6f;

// One lookup and what it must give: the arguments, the return value and the wire record left in
// the shared design state. A row whose Result is 0 stops after that member. The default
// initialisers fill the rest, and the test returns before it reads them.
struct WireCase {
  const char* Name;
  std::uint8_t Standard;
  std::int32_t Mode;
  float Value;
  std::int32_t Result;
  // The wire selected, when one is.
  const char* Tag = "";
  // The diameters and the build are in inches for every standard, while Gauge stays in the
  // standard's own terms. The 0.8 mm row therefore has Gauge 0.8 and Bare 0.8 * MmInch.
  float Gauge = 0.0f;
  float Bare = 0.0f;
  float Build = 0.0f;
  float Insulated = 0.0f;
  float MaxInsulated = 0.0f;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the row's name when a
// case fails. Without it the parameter would be shown as raw bytes.
std::ostream& operator<<(std::ostream& out, const WireCase& c) { return out << c.Name; }

// The state fixture already brings in the GoogleTest base class, so only WithParamInterface is
// added. TestWithParam would bring in that base a second time.
class WireLookupCase : public testing::StateTest, public ::testing::WithParamInterface<WireCase> {};

// The return value only tells whether a wire was selected. The wire itself is read from
// CurrentDesign.Wire, so the lookup has to come before any of the field checks.
TEST_P(WireLookupCase, SelectsTheWire) {
  const WireCase& c = GetParam();
  // This is fatal because the wire fields belong to this row only when the lookup ended as the row
  // says.
  ASSERT_EQ(wire_lookup(c.Standard, c.Mode, c.Value), c.Result);
  if (c.Result == 0) return;
  const WireData& wire = CurrentDesign.Wire;
  // Building a std::string compares the characters, including the leading blank in tags such as "
  // AWG", and not two addresses.
  EXPECT_EQ(std::string(wire.StandardTag), c.Tag);
  EXPECT_NEAR(wire.Gauge, c.Gauge, 1e-6);
  EXPECT_NEAR(wire.BareDiameter, c.Bare, InchTolerance);
  EXPECT_NEAR(wire.InsulationBuild, c.Build, InchTolerance);
  EXPECT_NEAR(wire.InsulatedDiameter, c.Insulated, InchTolerance);
  EXPECT_NEAR(wire.MaxInsulatedDiameter, c.MaxInsulated, InchTolerance);
  // The area is the square of the bare diameter in thousandths of an inch, that is, circular mils:
  // 0.1019 in gives 101.9 * 101.9 = 10383.61. The cast keeps the product in double precision.
  EXPECT_FUZZY(wire.StrandArea, double(wire.BareDiameter) * wire.BareDiameter * 1e6);
}

// Inches in one millimetre. It also explains the metric area rows: 0.8 mm is 31.496 mils or about
// 992 circular mils, the size taken for 1000, and 1.0 mm is 39.37008 mils or 1550.003, which the
// equal-area row asks for exactly.
constexpr float MmInch = 0.03937008f;

// clang-format off
const WireCase WireCases[] = {
  // name                      standard     mode            value    result tag     gauge  bare     build    insulated max insulated
  {"awg10",                    AwgGauge,    WireByGauge,    10.0f,   1, " AWG", 10.0f, 0.1019f, 0.0023f, 0.1042f, 0.1061f},
  {"awg18",                    AwgGauge,    WireByGauge,    18.0f,   1, " AWG", 18.0f, 0.0403f, 0.0020f, 0.0423f, 0.0437f},
  {"awg_below_0000_clamps",    AwgGauge,    WireByGauge,    -5.0f,   1, " AWG", -3.0f, 0.4600f, 0.0028f, 0.4628f, 0.4637f},
  {"awg3_untabulated",         AwgGauge,    WireByGauge,    3.0f,    1, " AWG", 3.0f,  0.2294f, 0.0025f, 0.2319f, 0.2331f},
  {"awg4_first_table_row",     AwgGauge,    WireByGauge,    4.0f,    1, " AWG", 4.0f,  0.2043f, 0.0025f, 0.2068f, 0.2098f},
  {"awg50_max_raised",         AwgGauge,    WireByGauge,    50.0f,   1, " AWG", 50.0f, 0.0010f, 0.0008f, 0.0018f, 0.0018f},
  {"awg51_past_table",         AwgGauge,    WireByGauge,    51.0f,   1, " AWG", 51.0f, 0.0009f, 0.0007f, 0.0016f, 0.0016f},
  {"awg_area_0.6",             AwgGauge,    WireByArea,     0.6f,    0},
  {"metric_area_0.6",          MetricGauge, WireByArea,     0.6f,    0},
  {"swg_area_0.6",             SwgGauge,    WireByArea,     0.6f,    0},
  {"awg_area_0.61_awg52",      AwgGauge,    WireByArea,     0.61f,   1, " AWG", 52.0f, 0.0008f, 0.0007f, 0.0015f, 0.0015f},
  {"metric_area_0.61",         MetricGauge, WireByArea,     0.61f,   0},
  {"swg_area_0.61",            SwgGauge,    WireByArea,     0.61f,   0},
  {"awg_area_10384_awg10",     AwgGauge,    WireByArea,     10384.0f,1, " AWG", 10.0f, 0.1019f, 0.0023f, 0.1042f, 0.1061f},
  {"awg_area_1866_rounds_up",  AwgGauge,    WireByArea,     1866.0f, 1, " AWG", 18.0f, 0.0403f, 0.0020f, 0.0423f, 0.0437f},
  {"awg_diameter_two_passes",  AwgGauge,    WireByDiameter, 0.046f,  1, " AWG", 18.0f, 0.0403f, 0.0020f, 0.0423f, 0.0437f},
  {"awg_diameter_one_pass",    AwgGauge,    WireByDiameter, 0.043f,  1, " AWG", 18.0f, 0.0403f, 0.0020f, 0.0423f, 0.0437f},
  {"awg_diameter_too_small",   AwgGauge,    WireByDiameter, 0.00109f,0},
  {"metric_1.0_enamel_row",    MetricGauge, WireByGauge,    1.0f,    1, "mm G", 1.0f,  MmInch,  0.050f * MmInch, 1.050f * MmInch, 1.102f * MmInch},
  {"metric_1.7_takes_1.6",     MetricGauge, WireByGauge,    1.7f,    1, "mm G", 1.6f,  1.6f * MmInch, 0.0373333f * 1.6f * MmInch,
                                                                        1.0373333f * 1.6f * MmInch, 1.0746667f * 1.6f * MmInch},
  {"metric_0.04_none",         MetricGauge, WireByGauge,    0.04f,   0},
  {"metric_area_1000",         MetricGauge, WireByArea,     1000.0f, 1, "mm G", 0.8f,  0.8f * MmInch, 0.042f * MmInch, 0.842f * MmInch, 0.882f * MmInch},
  {"metric_area_equal_taken",  MetricGauge, WireByArea,     1550.003f,1, "mm G", 1.0f,  MmInch,  0.050f * MmInch, 1.050f * MmInch, 1.102f * MmInch},
  {"metric_diameter_two_pass", MetricGauge, WireByDiameter, 0.040f,  1, "mm G", 0.9f,  0.9f * MmInch, 0.046f * MmInch, 0.946f * MmInch, 0.986f * MmInch},
  {"swg18",                    SwgGauge,    WireByGauge,    18.0f,   1, " SWG", 18.0f, 0.048f,  0.0020f, 0.0500f, 0.0500f},
  {"swg_rounds_50.4",          SwgGauge,    WireByGauge,    50.4f,   1, " SWG", 50.0f, 0.0010f, 0.0008f, 0.0018f, 0.0018f},
  {"swg_50.5_is_51",           SwgGauge,    WireByGauge,    50.5f,   0},
  {"swg_0.4_is_0",             SwgGauge,    WireByGauge,    0.4f,    0},
  {"swg_area_2000",            SwgGauge,    WireByArea,     2000.0f, 1, " SWG", 19.0f, 0.040f,  0.0020f, 0.0420f, 0.0420f},
  {"swg_area_equal_rejected",  SwgGauge,    WireByArea,     2304.0f, 1, " SWG", 19.0f, 0.040f,  0.0020f, 0.0420f, 0.0420f},
  {"swg_diameter_two_passes",  SwgGauge,    WireByDiameter, 0.0575f, 1, " SWG", 18.0f, 0.048f,  0.0020f, 0.0500f, 0.0500f},
  {"swg_diameter_no_swg50",    SwgGauge,    WireByDiameter, 0.0011f, 0},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Wires, WireLookupCase, ::testing::ValuesIn(WireCases),
                         [](const auto& info) {
                           // GoogleTest accepts only letters, digits and underscores in a
                           // parameter name, and each name must be unique. The copy is needed
                           // because the row points to a string literal, which must not be
                           // changed.
                           std::string name = info.param.Name;
                           // The dot is the only other character the rows use, so awg_area_0.6
                           // becomes awg_area_0_6.
                           for (char& ch : name)
                             if (ch == '.') ch = '_';
                           return name;
                         });

// The same state fixture without a parameter, for checks that do not fit a table row.
class WireLookupTest : public testing::StateTest {};

// Both figures scale with the copper area: 9.987856e-4 * 10383.61 is 10.371 ohm circular mils per
// foot, and 0.03160771 / 10383.61 is 3.044e-6 lb per foot for each circular mil.
TEST_F(WireLookupTest, CopperResistanceAndWeightOfAwg10) {
  ASSERT_EQ(wire_lookup(AwgGauge, WireByGauge, 10.0f), 1);
  const WireData& wire = CurrentDesign.Wire;
  EXPECT_FUZZY(wire.StrandArea, 10383.61);
  EXPECT_FUZZY(wire.OhmsPerFoot, 9.987856e-4);   // about 1 ohm per 1000 ft
  EXPECT_FUZZY(wire.WeightPerFoot, 0.03160771);  // about 31.6 lb per 1000 ft
}

// Each call swaps one argument of a lookup by gauge 18, which the table shows succeeding for both
// AWG and SWG, so the 0 comes from the 3 alone.
TEST_F(WireLookupTest, UnknownStandardOrModeSelectsNothing) {
  EXPECT_EQ(wire_lookup(3, WireByGauge, 18.0f), 0);
  EXPECT_EQ(wire_lookup(AwgGauge, 3, 18.0f), 0);
}

}  // namespace
}  // namespace kestrova
