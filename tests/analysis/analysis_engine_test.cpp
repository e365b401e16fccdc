// SPDX-License-Identifier: GPL-3.0-or-later
#include "analysis/analysis_engine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <string>
#include <utility>

#include "analysis/report_values.h"
#include "catalog/catalog_lookup.h"
#include "engine/ac_resistance.h"
#include "materials/aging.h"
#include "materials/core_loss.h"
#include "materials/material_tables.h"
#include "state/current_design.h"
#include "state/design_state.h"
#include "support/fuzzy.h"
#include "support/message_recorder.h"
#include "support/state_fixture.h"

namespace kestrova {
namespace {

// A design as the analysis window stores it, with DC-biased operating conditions
// of a 20 V / 5 V buck at 100 kHz and 5 A.
struct Design {
  const char* Part = "T106-31";
  float Gauge = 18;
  float Turns = 40;
  int Stack = 1;
  int Strands = 1;
};

class AnalysisTest : public testing::StateTest {
 protected:
  void SetUp() override {
    StateTest::SetUp();
    reset_analysis_report();
    DesignStateRecord& s = DesignState;
    s.MaxCurrent = 5;
    s.PeakInductorVoltage = 20;
    s.DcOutputVoltage = 5;
    s.Frequency = 100;
  }

  int analyze(std::uint8_t application, const Design& design = {}) {
    std::snprintf(CurrentDesign.PartNumber, sizeof CurrentDesign.PartNumber, "%s", design.Part);
    CurrentDesign.SelectedGauge = design.Gauge;
    CurrentDesign.Turns = design.Turns;
    DesignState.StackedCores = design.Stack;
    DesignState.WireStrands = design.Strands;
    return analyze_design(application);
  }

  static float value(int row) { return AnalysisReportRows[row].Value; }
  static std::string label(int row) { return AnalysisReportRows[row].Label; }
  static std::string shown(int row) { return report_row_text(AnalysisReportRows[row]).ValueText; }

  testing::MessageRecorder messages_;
};

TEST_F(AnalysisTest, CompiledRowsBeforeTheFirstAnalysis) {
  EXPECT_EQ(label(0), "INDUCTANCE");
  EXPECT_STREQ(AnalysisReportRows[1].Format, "%6.3f");
  EXPECT_STREQ(AnalysisReportRows[2].Format, "%6.3f");
  EXPECT_EQ(label(13), "TIME TO 115 % LOSS");
  EXPECT_EQ(label(31), "WOUND HEIGHT");
  for (const ReportRow& row : AnalysisReportRows) EXPECT_EQ(row.Value, 0) << row.Label;
}

TEST_F(AnalysisTest, StackSuffixIsIgnoredAndTheStackScalesTheCore) {
  ASSERT_EQ(analyze(DcBiased, {.Part = "T106-31"}), 1);
  const float al = value(7), ac = value(20), height = value(17), lm = value(21);
  ASSERT_EQ(analyze(DcBiased, {.Part = "T106-31 x2", .Stack = 2}), 1);
  EXPECT_FUZZY(value(7), 2 * al);
  EXPECT_FUZZY(value(20), 2 * ac);
  EXPECT_FUZZY(value(17), 2 * height);
  EXPECT_FUZZY(value(21), lm);
  EXPECT_FUZZY(CurrentDesign.AL, 2 * al);
  EXPECT_TRUE(messages_.messages().empty());
}

TEST_F(AnalysisTest, UnknownPartIsSearchedInTheTableItsFirstLetterNames) {
  struct Case {
    const char* part;
    std::uint8_t table;
  };
  // clang-format off
  const Case cases[] = {
      {"Q106-31",   Toroid},     // neither T, E nor S: the toroids
      {"T999-31",   Toroid},
      {"E999-31",   ECore},
      {"ST999-181", Composite},
  };
  // clang-format on
  for (const Case& c : cases) {
    testing::MessageRecorder recorder;
    EXPECT_EQ(analyze(DcBiased, {.Part = c.part}), -2) << c.part;
    ASSERT_EQ(recorder.messages().size(), 1u) << c.part;
    // Every row of the table and the lookup past its end.
    char expected[80];
    std::snprintf(expected, sizeof expected, "Core P/N %s not found in %3d lines", c.part,
                  catalog_row_count(c.table) + 1);
    EXPECT_EQ(recorder.messages()[0].Text, expected);
    EXPECT_EQ(recorder.messages()[0].Title, "ERROR ");
  }
}

TEST_F(AnalysisTest, InductanceAndResistanceScales) {
  struct Case {
    float inductance, dc, ac;
    const char* inductance_text;
    const char* dc_text;
    const char* ac_text;
  };
  // clang-format off
  const Case cases[] = {
      {100.0f,  0.1f,   0.2f,  "   100", "100.00m", "200.00m"},
      {99.99f,  0.1001f, 0.3f, " 99.99", " 0.10",   " 0.30"},
      {1234.4f, 0.0123f, 0.05f, "  1234", "12.30m",  "50.00m"},
  };
  // clang-format on
  for (const Case& c : cases) {
    write_inductance_and_resistance_rows(c.inductance, c.dc, c.ac);
    EXPECT_EQ(shown(0), c.inductance_text) << c.inductance;
    EXPECT_EQ(shown(1), c.dc_text) << c.dc;
    EXPECT_EQ(shown(2), c.ac_text) << c.dc;
  }
}

TEST_F(AnalysisTest, PfcShowsTheAverageSwingUntilAnotherApplication) {
  DesignState.PfcPeakInputVoltage = 200;
  DesignState.PfcOutputVoltage = 400;
  const Design design{.Turns = 50};
  ASSERT_EQ(analyze(PfcBoost, design), 1);
  EXPECT_EQ(label(5), "AVG. AC FLUX DENSITY");
  // The output voltage across N turns of Ac for a quarter period: B = V / (4 N Ac f).
  const float peak = 400 * 0.25f * 100000 / (50 * value(20) * 100);
  EXPECT_FUZZY(value(5), 0.5f * peak);
  EXPECT_FUZZY(CurrentDesign.AcFluxDensity, 0.5f * peak);
  EXPECT_FUZZY(DesignState.PfcVoltageRatio, 0.5f);

  ASSERT_EQ(analyze(DcBiased, design), 1);
  EXPECT_EQ(label(5), "AC FLUX DENSITY");
  const float buck_voltage = 2 * 20 * 5 / 25.0f;
  EXPECT_FUZZY(value(5), buck_voltage * 0.25f * 100000 / (50 * value(20) * 100));
}

TEST_F(AnalysisTest, ResonantCoreStaysAtInitialPermAndTheCopperSeesRac) {
  DesignState.Frequency = 300;
  DesignState.WindingType = SingleLayer;
  for (float peak : {0.5f, 40.0f}) {
    DesignState.PeakCurrent = peak;
    ASSERT_EQ(analyze(Resonant, {.Part = "T106-17", .Gauge = 16, .Turns = 20}), 1) << peak;
    EXPECT_EQ(value(6), 100) << peak;
    const float fr = calc_ac_res_Fr(16, 300);
    EXPECT_GT(fr, 1.05f);
    EXPECT_FUZZY(CurrentDesign.AcResistance, fr * CurrentDesign.DcResistance);
    EXPECT_FUZZY(CurrentDesign.CopperLoss, 0.5f * peak * peak * CurrentDesign.AcResistance);
  }
}

TEST_F(AnalysisTest, ResonantWithoutWireEndsSilently) {
  DesignState.PeakCurrent = 2;
  DesignState.WireGaugeStandard = SwgGauge;
  EXPECT_EQ(analyze(Resonant, {.Part = "T106-17", .Gauge = 99}), 0);
  EXPECT_TRUE(messages_.messages().empty());
}

TEST_F(AnalysisTest, WireMissingFromTheTableIsAProgramError) {
  DesignState.WireGaugeStandard = SwgGauge;
  EXPECT_EQ(analyze(DcBiased, {.Gauge = 99}), 0);
  ASSERT_EQ(messages_.messages().size(), 1u);
  EXPECT_EQ(messages_.messages()[0].Text, "Wire Table Lookup error, Gage indicates 99.000000");
  EXPECT_EQ(messages_.messages()[0].Title, "PROGRAM ERROR ");
}

TEST_F(AnalysisTest, NoAgingAtOrAbove250Degrees) {
  ASSERT_EQ(analyze(DcBiased), 1);
  EXPECT_GT(value(13), 0);
  EXPECT_GT(value(14), 0);
  const float rise = value(12);
  ASSERT_GT(rise, 5);
  DesignState.AmbientTemperature = 250 - rise / 2;
  ASSERT_EQ(analyze(DcBiased), 1);
  EXPECT_GT(value(8), 0);
  EXPECT_EQ(value(13), 0);
  EXPECT_EQ(value(14), 0);
}

TEST_F(AnalysisTest, CompositeWeighsAsItsIronPowder) {
  ASSERT_EQ(analyze(DcBiased, {.Part = "ST106-181"}), 1);
  float density_57 = 0;
  for (const DensityRecord& record : DensityTable)
    if (std::string(record.Designation) == "-57") density_57 = record.Density;
  ASSERT_GT(value(19), 0);
  EXPECT_FUZZY(value(18), density_57 * value(19) * 0.002204585537918871);
}

TEST_F(AnalysisTest, DiscontinuedMaterialsGiveANotice) {
  for (const char* part : {"T50-67", "T50-73"}) {
    testing::MessageRecorder recorder;
    analyze(DcBiased, {.Part = part});
    ASSERT_GE(recorder.messages().size(), 1u) << part;
    EXPECT_EQ(recorder.messages()[0].Text,
              "Materials -67, -73 are discontinued, see new materials -37, -41, -43");
    EXPECT_EQ(recorder.messages()[0].Title, "NOTICE: ");
  }
}

TEST_F(AnalysisTest, UnknownApplicationIsAProgramError) {
  EXPECT_EQ(analyze(6), 0);
  ASSERT_EQ(messages_.messages().size(), 1u);
  EXPECT_EQ(messages_.messages()[0].Text, ">>> Unidentified Function in ANALYSIS");
  EXPECT_EQ(messages_.messages()[0].Title, "PROGRAM ERROR ");
}

TEST_F(AnalysisTest, PowerlineWarnsBeyondTheAcPermDataAndShowsNoRipple) {
  DesignState.LineFrequency = 60;
  DesignState.AcVoltage = 50;  // left from earlier work
  DesignState.LineCurrent = 1;
  ASSERT_EQ(analyze(PowerlineFrequency, {.Part = "T106-31", .Turns = 100}), 1);
  EXPECT_EQ(messages_.count_titled("WARNING "), 0);
  EXPECT_EQ(value(3), 0);
  EXPECT_EQ(DesignState.RippleCurrent, 0);
  EXPECT_GT(value(5), 0);

  DesignState.LineCurrent = 100;  // B0 far above 30 kG
  ASSERT_EQ(analyze(PowerlineFrequency, {.Part = "T106-31", .Turns = 100}), 1);
  ASSERT_EQ(messages_.count_titled("WARNING "), 1);
  EXPECT_EQ(messages_.messages().back().Text,
            "WARNING: RANGE OF AC PERM DATA EXCEEDED.\n\r RESULTS MAY BE INACCURATE");
}

// E62-17 (catalog: A 0.625, B 0.500, C 0.210 in, Ve 0.784 cm³; its bobbin:
// flange height 0.410 in, tube outer depth 0.255 in) wound with 20 turns of
// AWG 24, a build of 0.0657 in: wound height 2·0.0657 + 0.255 = 0.3864 in.
// T106-31 (OD 1.060 in, HT 0.325 in) with 40 turns of AWG 18, a build of
// 0.0423 in: wound OD 1.060 + 2·0.0423 = 1.1446 in, wound height 0.325 +
// 2·0.0423 = 0.4096 in.
TEST_F(AnalysisTest, ECoreReportsItsDimensionsAndBobbinAToroidItsODAndWoundOD) {
  ASSERT_EQ(analyze(DcBiased, {.Part = "E62-17", .Gauge = 24, .Turns = 20}), 1);
  // Rows 15 to 17 name the set's own dimensions A, B and C.
  const std::pair<std::string, float> dims[] = {
      {"CORE A", 0.625f}, {"CORE B", 0.500f}, {"CORE C", 0.210f}};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(label(15 + i), dims[i].first);
    EXPECT_FUZZY(value(15 + i), dims[i].second) << dims[i].first;
  }
  EXPECT_FUZZY(value(10), 0.0657f);
  EXPECT_EQ(label(30), "FLANGE HEIGHT");
  EXPECT_FUZZY(value(30), 0.410f);
  EXPECT_EQ(label(31), "WOUND HEIGHT");
  EXPECT_FUZZY(value(31), 0.3864f);
  EXPECT_FUZZY(value(19), 0.784f);

  ASSERT_EQ(analyze(DcBiased), 1);
  EXPECT_EQ(label(15), "CORE OD");
  EXPECT_EQ(label(16), "CORE ID");
  EXPECT_EQ(label(17), "CORE HEIGHT");
  EXPECT_FUZZY(value(15), 1.060f);
  EXPECT_FUZZY(value(10), 0.0423f);
  EXPECT_EQ(label(30), "WOUND OD");
  EXPECT_FUZZY(value(30), 1.1446f);
  EXPECT_FUZZY(value(31), 0.4096f);
}

TEST_F(AnalysisTest, ECoreWindingThatDoesNotFitTheBobbin) {
  // AWG 8 is thicker than half the usable length of the smallest bobbin.
  EXPECT_EQ(analyze(DcBiased, {.Part = "E50-17", .Gauge = 8, .Turns = 5}), 0);
  ASSERT_EQ(messages_.messages().size(), 1u);
  EXPECT_EQ(messages_.messages()[0].Text, "WINDING DOES NOT FIT BOBBIN");
  EXPECT_EQ(messages_.messages()[0].Title, "ANALYSIS ERROR ");
}

// The DC force, the square-wave voltage the winding sees, its peak flux and the
// ripple it drives, which never exceeds the current.
TEST_F(AnalysisTest, SwitchingOperatingPoint) {
  struct Case {
    std::uint8_t application;
    float on, off;  // Vpk and Vout, or the PFC peak input and output voltages
    float turns;
    float ac_voltage;
    bool clipped;  // ripple limited to MaxCurrent
  };
  // clang-format off
  const Case cases[] = {
      {DcBiased,  20,   5, 40,   8, false},
      {DcBiased,  20,   5,  3,   8, true},   // little inductance
      {DcBiased, -20,  20, 40,   0, false},  // Vpk Vout not positive: no AC voltage
      {DcBiased,  20,   0, 40,   0, false},
      {PfcBoost, 100, 200, 200, 200, false},  // the output voltage in the off time
  };
  // clang-format on
  for (const Case& c : cases) {
    DesignStateRecord& s = DesignState;
    if (c.application == PfcBoost) {
      s.PfcPeakInputVoltage = c.on;
      s.PfcOutputVoltage = c.off;
      s.MaxCurrent = 2;
    } else {
      s.PeakInductorVoltage = c.on;
      s.DcOutputVoltage = c.off;
      s.MaxCurrent = 5;
    }
    ASSERT_EQ(analyze(c.application, {.Turns = c.turns}), 1) << c.on << " " << c.turns;
    const float N = c.turns;
    EXPECT_FUZZY(s.AcVoltage, c.ac_voltage);
    EXPECT_FUZZY(value(4), 1.256636f * N * s.MaxCurrent / value(21));
    const float flux = c.ac_voltage * 0.25f * 100000 / (N * value(20) * 100);
    EXPECT_FUZZY(value(5), c.application == PfcBoost ? 0.5f * flux : flux);
    EXPECT_FUZZY(value(0), value(7) * value(6) * 0.01f * N * N / 1000);
    const float ripple = 0.5f * c.ac_voltage * 1000 / (value(0) * 100);
    EXPECT_EQ(ripple > s.MaxCurrent, c.clipped) << ripple;
    EXPECT_FUZZY(value(3), std::min(ripple, s.MaxCurrent));
    EXPECT_FUZZY(s.RippleCurrent, value(3));
  }
}

TEST_F(AnalysisTest, ResonantAndPowerlineOperatingPoints) {
  DesignStateRecord& s = DesignState;
  s.PeakCurrent = 2;
  s.Frequency = 200;
  ASSERT_EQ(analyze(Resonant, {.Part = "T106-17", .Turns = 20}), 1);
  const float al = value(7), ac = value(20);
  EXPECT_EQ(value(4), 0);
  EXPECT_EQ(value(6), 100);
  EXPECT_FUZZY(value(0), al * 20 * 20 / 1000);
  EXPECT_FUZZY(value(5), 0.1f * 20 * 2 * al / ac);
  // 4 f L I: the rectified average of the sinusoidal inductor voltage.
  EXPECT_FUZZY(s.AcVoltage, 4e-6f * 200 * 2 * al * 20 * 20);

  s.LineCurrent = 1.5f;
  s.LineFrequency = 60;
  ASSERT_EQ(analyze(PowerlineFrequency, {.Turns = 100}), 1);
  const float b0 = 0.1f * std::sqrt(2.0f) * 100 * 1.5f * value(7) / value(20);
  EXPECT_EQ(value(4), 0);
  EXPECT_GT(value(6), 0);
  EXPECT_FUZZY(value(5), 0.01f * value(6) * b0);
  EXPECT_FUZZY(value(0), value(7) * value(6) * 0.01f * 100 * 100 / 1000);
}

// The core-loss model takes kHz and the peak swing, the aging model Hz and, for a
// PFC inductor, the rms of the swing over the line cycle; the rise follows the
// convective law on the total loss in mW.
TEST_F(AnalysisTest, LossRiseAndAgingInputsByApplication) {
  DesignStateRecord& s = DesignState;
  s.PfcPeakInputVoltage = 200;
  s.PfcOutputVoltage = 400;
  s.LineCurrent = 3;
  s.LineFrequency = 60;
  s.PeakCurrent = 2;
  s.TempRiseFactor = 2;
  s.TempRiseExponent = 0.5f;
  struct Case {
    std::uint8_t application;
    const char* part;
    const char* material;
    float loss_hz;
  };
  // clang-format off
  const Case cases[] = {
      {DcBiased,           "T106-31", "-31", 100000},
      {PfcBoost,           "T106-31", "-31", 100000},
      {PowerlineFrequency, "T106-31", "-31", 60},
      {Resonant,           "T106-17", "-17", 100000},
  };
  // clang-format on
  for (const Case& c : cases) {
    ASSERT_EQ(analyze(c.application, {.Part = c.part, .Turns = 60}), 1) << c.part;
    const bool pfc = c.application == PfcBoost;
    const float peak = pfc ? 2 * value(5) : value(5);
    const float volume = value(19), ac = value(20), surface = value(11);
    char material[8];
    std::snprintf(material, sizeof material, "%s", c.material);
    EXPECT_FUZZY(value(8), calc_core_loss(Toroid, material, volume, c.loss_hz / 1000, peak,
                                          c.application, s.PfcVoltageRatio) /
                               1000)
        << int(c.application);
    const float loss_mw = (value(8) + value(9)) * 1000;
    ASSERT_GT(value(8), 0);
    EXPECT_FUZZY(value(12), 2 * std::sqrt(loss_mw / surface)) << int(c.application);
    const float aging_flux =
        pfc ? peak * 0.5f * std::sqrt(calc_pfc_flux_factor(s.PfcVoltageRatio, 2.0f, 12)) : peak;
    for (int mode : {1, 2}) {
      const float expected = calc_aging_curve(mode, nullptr, material, aging_flux, c.loss_hz, ac,
                                              s.AmbientTemperature, loss_mw, surface, volume, 0.5f);
      EXPECT_GT(expected, 0);
      EXPECT_FUZZY(value(12 + mode), expected) << int(c.application) << " mode " << mode;
    }
  }
}

// A composite ages as -57 at a reduced share of its volume (-187: 0.75), the rule the
// aging command and the temperature graph apply; at full volume it would age sooner.
TEST_F(AnalysisTest, CompositeAgesByTheCompositeRule) {
  DesignStateRecord& s = DesignState;
  s.PeakInductorVoltage = 20;
  s.DcOutputVoltage = 20;
  s.Frequency = 20;
  ASSERT_EQ(analyze(WideSwing, {.Part = "ST106-187B", .Turns = 20}), 1);
  const float loss_mw = (value(8) + value(9)) * 1000;
  const float volume = value(19), ac = value(20), surface = value(11);
  ASSERT_GT(value(13), 0);
  for (int mode : {1, 2}) {
    const auto aging = [&](const char* name) {
      char material[8];
      std::snprintf(material, sizeof material, "%s", name);
      return calc_aging_curve(mode, nullptr, material, value(5), 20000, ac, s.AmbientTemperature,
                              loss_mw, surface, volume, s.TempRiseExponent);
    };
    EXPECT_FUZZY(value(12 + mode), aging("-187")) << "mode " << mode;
    EXPECT_GT(value(12 + mode), aging("-57") * 1.05f) << "mode " << mode;
  }
}

// A material without the curve the operating point needs ends the analysis; the
// report keeps the previous analysis's values.
TEST_F(AnalysisTest, NoPermeabilityCurveEndsTheAnalysis) {
  ASSERT_EQ(analyze(DcBiased), 1);
  const float inductance = value(0), flux = value(5);
  struct Case {
    std::uint8_t application;
    const char* part;
    float current;
    const char* message;  // nullptr: none
  };
  // clang-format off
  const Case cases[] = {
      // The composite's powder has no AC-flux curve.
      {PowerlineFrequency, "ST106-181", 1,
       "Error in calc_pct_perm_ac. unrecognized material -181"},
      // A negative force lies off every DC-bias curve.
      {DcBiased,           "T106-31",  -5, nullptr},
  };
  // clang-format on
  for (const Case& c : cases) {
    testing::MessageRecorder recorder;
    DesignState.MaxCurrent = c.current;
    DesignState.LineCurrent = c.current;
    EXPECT_EQ(analyze(c.application, {.Part = c.part}), 0) << c.part;
    if (c.message) {
      ASSERT_EQ(recorder.messages().size(), 1u) << c.part;
      EXPECT_EQ(recorder.messages()[0].Text, c.message);
      EXPECT_EQ(recorder.messages()[0].Title, "ERROR ");
    } else {
      EXPECT_TRUE(recorder.messages().empty()) << c.part;
    }
    EXPECT_EQ(value(0), inductance) << c.part;
    EXPECT_EQ(value(5), flux) << c.part;
  }
}

// n cores side by side: cross-section, AL, height and volume grow n-fold, the
// path length stays, for every shape.
TEST_F(AnalysisTest, ResultsBeyondTheFloatRangeAreNeitherShownNorKept) {
  ASSERT_EQ(analyze(DcBiased), 1);
  ReportRow before[ReportRowCount];
  std::copy(std::begin(AnalysisReportRows), std::end(AnalysisReportRows), before);
  DesignState.PeakCurrent = 5;
  DesignState.ResonantPeakVoltage = 12;
  DesignState.Frequency = 1.0e12f;

  // Two billion turns at 1e12 kHz: the core loss overflows the float range.
  // On the E-core the winding does not fit either, after the turn length
  // already overflowed: that failure is reported alone.
  // clang-format off
  const struct { Design Given; const char* Title; int Result; } cases[] = {
      {{.Turns = 2147483647.0f}, "ANALYSIS ERROR ", 0},
      {{.Part = "E100-31", .Gauge = 0, .Turns = 2147483647.0f, .Stack = 2, .Strands = 2},
       "ANALYSIS ERROR ", 0},
  };
  // clang-format on
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Given.Part);
    const int messages = messages_.count_titled(c.Title);
    EXPECT_EQ(analyze(Resonant, c.Given), c.Result);
    EXPECT_EQ(messages_.count_titled(c.Title), messages + 1);
    for (int row = 0; row < ReportRowCount; ++row)
      EXPECT_EQ(AnalysisReportRows[row].Value, before[row].Value) << label(row);
    EXPECT_TRUE(design_values_finite(CurrentDesign));
    EXPECT_EQ(CurrentDesign.Turns, 2147483647.0f);
  }
}

TEST_F(AnalysisTest, StackScalesEveryShape) {
  struct Case {
    const char* single;
    const char* stacked;
    float gauge, turns;
  };
  // clang-format off
  const Case cases[] = {
      {"T106-31",   "T106-31 x3",   18, 40},
      {"E62-17",    "E62-17 x3",    24, 20},
      {"ST106-181", "ST106-181 x3", 18, 40},
  };
  // clang-format on
  for (const Case& c : cases) {
    ASSERT_EQ(analyze(DcBiased, {.Part = c.single, .Gauge = c.gauge, .Turns = c.turns}), 1);
    const float al = value(7), ac = value(20), height = value(17), volume = value(19),
                lm = value(21);
    ASSERT_EQ(
        analyze(DcBiased, {.Part = c.stacked, .Gauge = c.gauge, .Turns = c.turns, .Stack = 3}), 1);
    EXPECT_FUZZY(value(7), 3 * al) << c.single;
    EXPECT_FUZZY(value(20), 3 * ac) << c.single;
    EXPECT_FUZZY(value(17), 3 * height) << c.single;
    EXPECT_FUZZY(value(19), 3 * volume) << c.single;
    EXPECT_FUZZY(value(21), lm) << c.single;
  }
}

}  // namespace
}  // namespace kestrova
