// SPDX-License-Identifier: GPL-3.0-or-later
#include "materials/core_loss.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "materials/material_tables.h"
#include "state/design_state.h"
#include "support/fuzzy.h"

namespace kestrova {
namespace {

const CoreLossCoeffs& record_of(const char* material) {
  for (const CoreLossCoeffs& record : CoreLossTable)
    if (std::strcmp(record.Designation, material) == 0) return record;
  ADD_FAILURE() << "no loss record for " << material;
  return CoreLossTable[0];
}

// Worked from the anchors of docs/material-data.md. The hysteresis term is made
// to give the material's anchor at 1 kHz, 1000 G; the eddy term is D·(f·B)²
// with D = eddy loss at 100 kHz, 100 G over (10^7)². So at 1 kHz, 1000 G the
// density is anchor + eddy(100 kHz, 100 G)·10^-2: -31 30 + 1.25, -63 40 + 1.5,
// -17 12 + 0.24. At 100 kHz, 100 G the eddy part is the table's eddy column and
// the hysteresis part is the anchor scaled along the shared curve (17.4 for -31,
// 23.2 for -63, 6.96 for -17), giving the table's totals 142, 173 and 31.
TEST(CoreLossDensity, MeetsTheMaterialAnchors) {
  // clang-format off
  const struct { const char* Material; float Hz; float Gauss; double Density; } cases[] = {
      {"-31", 1e3f, 1000.0f,  31.25},
      {"-31", 1e5f,  100.0f, 142.40},
      {"-63", 1e3f, 1000.0f,  41.50},
      {"-63", 1e5f,  100.0f, 173.20},
      {"-17", 1e3f, 1000.0f,  12.24},
      {"-17", 1e5f,  100.0f,  30.96},
  };
  // clang-format on
  for (const auto& c : cases)
    EXPECT_FUZZY_REL(core_loss_density(c.Material, c.Hz, c.Gauss), c.Density, 1e-3)
        << c.Material << " " << c.Hz << " Hz " << c.Gauss << " G";
}

TEST(CoreLossDensity, DoublingFrequencyMoreThanDoublesTheLoss) {
  for (const CoreLossCoeffs& c : CoreLossTable)
    for (float f : {1e3f, 5e4f}) {
      const float single = core_loss_density(c.Designation, f, 500.0f);
      EXPECT_GT(core_loss_density(c.Designation, 2 * f, 500.0f), 2 * single) << c.Designation;
    }
}

TEST(CoreLossDensity, ZeroWithoutARecord) {
  EXPECT_EQ(core_loss_density("-181", 1e5f, 500.0f), 0.0f);
  EXPECT_EQ(core_loss_density("-57 ", 1e5f, 500.0f), 0.0f);
}

TEST(CoreLoss, ScalesTheDensityByVolumeWithFrequencyInKilohertz) {
  char material[8] = "-31";
  EXPECT_FUZZY_REL(calc_core_loss(Toroid, material, 2.5f, 100.0f, 400.0f, DcBiased, 0.0f),
                   2.5 * core_loss_density("-31", 1e5f, 400.0f), 1e-6);
  EXPECT_STREQ(material, "-31");
}

TEST(CoreLoss, CompositeCoresLoseLikePartOfTheirVolumeOfMinus57) {
  struct Case {
    const char* material;
    double share;
  };
  // clang-format off
  const Case cases[] = {
      {"-181", 0.67},
      {"-187", 0.75},
      {"-31",  1.0},   // any composite text becomes -57
  };
  // clang-format on
  const double reference = 3.0 * core_loss_density("-57", 1e5f, 400.0f);
  for (const Case& c : cases) {
    char material[8];
    std::strcpy(material, c.material);
    EXPECT_FUZZY_REL(calc_core_loss(Composite, material, 3.0f, 100.0f, 400.0f, DcBiased, 0.0f),
                     c.share * reference, 1e-6)
        << c.material;
    EXPECT_STREQ(material, "-57");
  }
}

TEST(CoreLoss, ZeroDriveOrUnknownMaterialGivesNoLoss) {
  struct Case {
    std::uint8_t shape;
    const char* material;
    float f, B;
    const char* afterwards;
  };
  // clang-format off
  const Case cases[] = {
      {Composite, "-181", 0.0f,   400.0f, "-181"},  // returns before renaming
      {Composite, "-181", 100.0f, 0.0f,   "-181"},
      {Toroid,    "-181", 100.0f, 400.0f, "-181"},  // no record, no renaming
      {ECore,     "-99",  100.0f, 400.0f, "-99"},
  };
  // clang-format on
  for (const Case& c : cases) {
    char material[8];
    std::strcpy(material, c.material);
    EXPECT_EQ(calc_core_loss(c.shape, material, 3.0f, c.f, c.B, DcBiased, 0.5f), 0.0f);
    EXPECT_STREQ(material, c.afterwards);
  }
}

TEST(CoreLoss, PfcBoostHalvesTheFluxAndAveragesOverTheLineCycle) {
  for (const char* name : {"-31", "-57"}) {
    char material[8];
    std::strcpy(material, name);
    const float exponent = record_of(name).FluxExponent;
    EXPECT_FUZZY_REL(
        calc_core_loss(Toroid, material, 2.0f, 100.0f, 800.0f, PfcBoost, 0.6f),
        2.0 * core_loss_density(name, 1e5f, 400.0f) * calc_pfc_flux_factor(0.6f, exponent, 12),
        1e-6)
        << name;
  }
}

TEST(PfcFluxFactor, MeanOfTheSwingPower) {
  struct Case {
    float ratio, exponent;
    int steps;
    double expected;
  };
  // clang-format off
  const Case cases[] = {
      // Two steps sample pi/2, where a = 0.5 gives the full swing 1, and ~pi.
      {0.5f, 2.0f, 2,    0.5},
      // A zero exponent integrates 1 over the half cycle (pi taken as 3.14159).
      {0.8f, 0.0f, 12,   3.14159 * 0.31831015504887655},
      // Mean of 4a sin - 4a^2 sin^2 over a half cycle: 8a/pi - 2a^2.
      {0.5f, 1.0f, 2000, 8 * 0.5 / M_PI - 2 * 0.25},
      {0.3f, 1.0f, 2000, 8 * 0.3 / M_PI - 2 * 0.09},
      // Above a ratio of 1 the swing 4a sin (1 - a sin) is negative near the line
      // peak (-8 at pi/2 for a = 2) and adds nothing; ~pi adds almost nothing.
      {2.0f, 1.0f, 2,    0.0},
  };
  // clang-format on
  for (const Case& c : cases)
    EXPECT_NEAR(calc_pfc_flux_factor(c.ratio, c.exponent, c.steps), c.expected, 1e-4)
        << c.ratio << " " << c.exponent;
}

TEST(PfcFluxFactor, BelowOneAtHalfRatioAndFiniteAboveOne) {
  for (float x : {0.5f, 1.0f, 2.0f, 2.6f}) {
    EXPECT_LT(calc_pfc_flux_factor(0.5f, x, 12), 1.0f) << x;
    EXPECT_GT(calc_pfc_flux_factor(0.5f, x, 12), 0.0f) << x;
    const float above = calc_pfc_flux_factor(1.6f, x, 12);
    EXPECT_TRUE(std::isfinite(above) && above >= 0.0f) << x;
  }
}

}  // namespace
}  // namespace kestrova
