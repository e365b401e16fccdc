// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/analysis_report.h"

#include <gtest/gtest.h>

#include <string>

#include "analysis/analysis_engine.h"
#include "state/design_state.h"
#include "support/recording_canvas.h"
#include "support/state_fixture.h"

namespace kestrova {
namespace {

using testing::RecordedText;
using testing::RecordingCanvas;

// Row numbers of AnalysisReportRows used below.
constexpr int CoreOdRow = 15;
constexpr int CoreWeightRow = 18;
constexpr int CoreVolumeRow = 19;
constexpr int WireLengthRow = 23;

class AnalysisReportTest : public testing::StateTest {
 protected:
  void SetUp() override {
    StateTest::SetUp();
    reset_analysis_report();
  }

  // A 720-pixel wide window with a 10-pixel font: margin 20, value width 205,
  // row height 14, report top 210.
  static RecordingCanvas shown(std::uint8_t view) {
    RecordingCanvas canvas(720, 600);
    canvas.font.height = 10;
    show_analysis_report(canvas, {view, 720, "Wed Dec 23 23:49:14 2026"});
    return canvas;
  }

  // A US-letter page of 850 x 1100 paper pixels: top 110, row height 18,
  // margin 23, value width 242, caption column 170, field end 459.
  static RecordingCanvas printed(const AnalysisPrintout& printout) {
    RecordingCanvas canvas(850, 1100);
    print_analysis_report(canvas, printout);
    return canvas;
  }

  static AnalysisPrintout dc_biased_printout() {
    AnalysisPrintout p;
    p.AnalysisCaption = "DC BIASED OUTPUT FILTER INDUCTOR ANALYSIS";
    p.Rows[0] = captured_input_row("CORE PART NUMBER", "T106-31", "");
    p.Rows[2] = captured_input_row("WIRE GAGE /  STRANDS", "# 18 AWG", "");
    p.Rows[3] = captured_input_row("NUMBER OF TURNS", "40", "");
    p.Rows[4] = captured_input_row("DC BIAS CURRENT", "  5.00", "AMPERES");
    p.Rows[5] = captured_input_row("PEAK INDUCTOR VOLTAGE", " 20.00", "VOLTS");
    p.Rows[6] = captured_input_row("DC OUTPUT VOLTAGE", "  5.00", "VOLTS");
    p.Rows[7] = captured_input_row("FREQUENCY", " 100.0", "k HERTZ");
    p.Rows[8] = captured_input_row("AMBIENT TEMPERATURE", "  25.0", "DEGREES C");
    p.StackText = "2";
    p.StrandsText = "3";
    p.WindowFont.height = 13;  // printed 16 high for the title, 12 for the rest
    p.TimeText = "Wed Dec 23 23:49:14 2026";
    return p;
  }
};

// The texts drawn right after a label: its value and its unit.
struct DrawnRow {
  const RecordedText* label = nullptr;
  std::string value;
  std::string unit;
  int value_end = 0;
  int unit_x = 0;
};

DrawnRow drawn_row(const RecordingCanvas& canvas, const std::string& label) {
  DrawnRow row;
  for (std::size_t k = 0; k + 2 < canvas.texts.size(); ++k) {
    if (canvas.texts[k].text != label) continue;
    const RecordedText& value = canvas.texts[k + 1];
    row = {&canvas.texts[k], value.text, canvas.texts[k + 2].text,
           value.x + static_cast<int>(value.text.size()) * (value.font.height / 2),
           canvas.texts[k + 2].x};
    break;
  }
  return row;
}

TEST_F(AnalysisReportTest, ScreenPagesFillTwoColumnsLevelWithEachOther) {
  struct Case {
    std::uint8_t view;
    const char* label;
    int x, y, value_end, unit_x;
  };
  // clang-format off
  const Case cases[] = {
      // Electrical: rows 0 to 7 on the left, 8 to 14 on the right.
      {ElectricalPage, "INDUCTANCE",     20, 210, 225, 245},
      {ElectricalPage, "CORE AL VALUE",  20, 308, 225, 245},
      {ElectricalPage, "CORE LOSS",     360, 210, 565, 585},
      {ElectricalPage, "LIFE LIMIT",    360, 294, 565, 585},
      // Mechanical: rows 15 to 23 on the left, 24 to 31 on the right.
      {MechanicalPage, "CORE OD",        20, 210, 225, 245},
      {MechanicalPage, "WIRE LENGTH",    20, 322, 225, 245},
      {MechanicalPage, "WIRE WEIGHT",   360, 210, 565, 585},
      {MechanicalPage, "WOUND HEIGHT",  360, 308, 565, 585},
  };
  // clang-format on
  for (const Case& c : cases) {
    const RecordingCanvas canvas = shown(c.view);
    const DrawnRow row = drawn_row(canvas, c.label);
    ASSERT_NE(row.label, nullptr) << c.label;
    EXPECT_EQ(row.label->x, c.x) << c.label;
    EXPECT_EQ(row.label->y, c.y) << c.label;
    EXPECT_EQ(row.value_end, c.value_end) << c.label;
    EXPECT_EQ(row.unit_x, c.unit_x) << c.label;
  }
}

// Until OK has analysed the inputs shown, the band holds no other design's rows.
TEST_F(AnalysisReportTest, InputsNotYetAnalysedShowNoRows) {
  RecordingCanvas canvas(720, 600);
  canvas.font.height = 10;
  show_analysis_report(canvas, {ElectricalPage, 720, "Wed Dec 23 23:49:14 2026", false});
  ASSERT_EQ(canvas.fills.size(), 1u);
  EXPECT_EQ(canvas.find_text("INDUCTANCE"), nullptr);
  const RecordedText* note = canvas.find_text(NotAnalysedText);
  ASSERT_NE(note, nullptr);
  EXPECT_EQ(note->y, 210);
  EXPECT_NE(canvas.find_text("Wed Dec 23 23:49:14 2026"), nullptr);
}

// Where the inputs stand apart from the report (the browser page), the band
// starts under the time line instead of below room for the input rows.
TEST_F(AnalysisReportTest, InputsShownApartPutTheReportUnderTheTime) {
  for (const bool analysed : {true, false}) {
    RecordingCanvas canvas(720, 600);
    canvas.font.height = 10;
    show_analysis_report(canvas,
                         {ElectricalPage, 720, "Wed Dec 23 23:49:14 2026", analysed, false});
    const RecordedText* first = canvas.find_text(analysed ? "INDUCTANCE" : NotAnalysedText);
    ASSERT_NE(first, nullptr) << analysed;
    EXPECT_EQ(first->y, 46) << analysed;
    ASSERT_EQ(canvas.fills.size(), 1u);
    EXPECT_EQ(canvas.fills[0].top, 46);
  }
}

// A rise above the working limit says so beside its unit, in red; one at the
// limit does not.
TEST_F(AnalysisReportTest, ARiseOverTheLimitIsMarked) {
  DesignState.MaxTemperatureRise = 40;
  // clang-format off
  struct Case { std::uint8_t view; const char* label; int row; float rise; const char* unit; bool red; };
  const Case cases[] = {
      {ElectricalPage, "TEMP RISE @ 0 HRS", 12, 141.7f, "DEG C > 40 LIMIT",  true},
      {ElectricalPage, "TEMP RISE @ 0 HRS", 12, 40.0f,  "DEG C",             false},
      {MechanicalPage, "TEMP RISE",         27, 40.5f,  "DEG. C > 40 LIMIT", true},
  };
  // clang-format on
  for (const Case& c : cases) {
    AnalysisReportRows[c.row].Value = c.rise;
    const RecordingCanvas canvas = shown(c.view);
    const DrawnRow row = drawn_row(canvas, c.label);
    ASSERT_NE(row.label, nullptr) << c.label;
    EXPECT_EQ(row.unit, c.unit) << c.rise;
    const RecordedText* unit = canvas.find_text(c.unit);
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(unit->font.color == colors::Red, c.red) << c.rise;
    EXPECT_EQ(row.label->font.color, colors::Black);
  }
}

TEST_F(AnalysisReportTest, ScreenShowsOnlyTheChosenPageOverAClearedBand) {
  for (std::uint8_t view : {ElectricalPage, MechanicalPage}) {
    const RecordingCanvas canvas = shown(view);
    // Whichever page, the band is as tall as the mechanical page's nine rows.
    ASSERT_EQ(canvas.fills.size(), 1u);
    EXPECT_EQ(canvas.fills[0].left, 20);
    EXPECT_EQ(canvas.fills[0].top, 210);
    EXPECT_EQ(canvas.fills[0].right, 700);
    EXPECT_EQ(canvas.fills[0].bottom, 336);
    // Label, value and unit per row, and the time.
    EXPECT_EQ(canvas.texts.size(), 3u * (view == ElectricalPage ? 15 : 17) + 1);
    EXPECT_EQ(canvas.find_text("INDUCTANCE") != nullptr, view == ElectricalPage);
    EXPECT_EQ(canvas.find_text("CORE OD") != nullptr, view == MechanicalPage);
    const RecordedText* time = canvas.find_text("Wed Dec 23 23:49:14 2026");
    ASSERT_NE(time, nullptr);
    EXPECT_EQ(time->x, 720 - 40 - 24 * 5);
    EXPECT_EQ(time->y, 26);
  }
}

TEST_F(AnalysisReportTest, ChosenUnitsApplyOnScreenAndOnPaper) {
  apply_unit_labels(MetricUnits, AwgGauge);
  AnalysisReportRows[CoreOdRow].Value = 1.06f;
  AnalysisReportRows[WireLengthRow].Value = 10.0f;
  AnalysisReportRows[CoreWeightRow].Value = 0.1f;
  AnalysisReportRows[CoreVolumeRow].Value = 3.082f;
  struct Case {
    const char* label;
    const char* value;
    const char* unit;
  };
  // clang-format off
  const Case cases[] = {
      {"CORE OD",     "26.924", "mm "},
      {"WIRE LENGTH", "   3.0", "m "},
      {"CORE WEIGHT", "45.360", "gm"},
      {"CORE VOLUME", " 3.082", "Cubic cm"},
      {"INDUCTANCE",  "  0.00", "U_H"},
  };
  // clang-format on
  const RecordingCanvas screens[2] = {shown(ElectricalPage), shown(MechanicalPage)};
  const RecordingCanvas paper = printed(dc_biased_printout());
  for (const Case& c : cases) {
    const bool electrical = std::string(c.label) == "INDUCTANCE";
    for (const RecordingCanvas* canvas : {&screens[electrical ? 0 : 1], &paper}) {
      const DrawnRow row = drawn_row(*canvas, c.label);
      ASSERT_NE(row.label, nullptr) << c.label;
      EXPECT_EQ(row.value, c.value) << c.label;
      EXPECT_EQ(row.unit, c.unit) << c.label;
    }
  }
}

TEST_F(AnalysisReportTest, PrintedPageLaysOutTitleInputsAndBothPages) {
  const RecordingCanvas canvas = printed(dc_biased_printout());
  struct Case {
    const char* text;
    int x, y, height;
  };
  // clang-format off
  const Case cases[] = {
      {AnalysisPrintTitle,                           233, 110, 16},
      {"DC BIASED OUTPUT FILTER INDUCTOR ANALYSIS",  170, 137, 12},
      {"Wed Dec 23 23:49:14 2026",                   660, 137, 12},
      // Input rows: caption, field ending at 459, then " X " and the counts.
      {"CORE PART NUMBER",                           170, 182, 12},
      {"T106-31",                                    417, 182, 12},
      {"2",                                          505, 182, 12},
      {"NUMBER IN STACK",                            528, 182, 12},
      {"# 18 AWG",                                   411, 200, 12},
      {"3",                                          505, 200, 12},
      {"AMPERES",                                    482, 236, 12},
      {"DEGREES C",                                  482, 308, 12},
      // Both report pages whatever the window shows; the right column starts
      // level with the left, the next heading half a line below the left one.
      {"ELECTRICAL PROPERTIES:",                      23, 362, 12},
      {"INDUCTANCE",                                  23, 389, 12},
      {"CORE AL VALUE",                               23, 515, 12},
      {"CORE LOSS",                                  425, 389, 12},
      {"MECHANICAL PROPERTIES:",                      23, 542, 12},
      {"CORE OD",                                     23, 569, 12},
      {"WIRE LENGTH",                                 23, 713, 12},
      {"WIRE WEIGHT",                                425, 569, 12},
  };
  // clang-format on
  for (const Case& c : cases) {
    const RecordedText* text = canvas.find_text(c.text);
    ASSERT_NE(text, nullptr) << c.text;
    EXPECT_EQ(text->x, c.x) << c.text;
    EXPECT_EQ(text->y, c.y) << c.text;
    EXPECT_EQ(text->font.height, c.height) << c.text;
  }
  int separators = 0;
  for (const RecordedText& text : canvas.texts)
    if (text.text == " X ") {
      EXPECT_EQ(text.x, 482);
      ++separators;
    }
  EXPECT_EQ(separators, 2);
}

TEST_F(AnalysisReportTest, PrintedInputsShrinkUntilLongCaptionsClearTheirValues) {
  AnalysisPrintout printout = dc_biased_printout();
  printout.Rows[5] = captured_input_row("PEAK REGULATOR INPUT VOLTAGE  ", " 300.00", "VOLTS");
  printout.WindowFont.height = 20;  // 25 for the title, 20 for the rest
  const RecordingCanvas canvas = printed(printout);
  const RecordedText* caption = canvas.find_text("PEAK REGULATOR INPUT VOLTAGE  ");
  const RecordedText* value = canvas.find_text(" 300.00");
  ASSERT_NE(caption, nullptr);
  ASSERT_NE(value, nullptr);
  // Caption, blank and value (30 + 1 + 7 characters) must fit into the 289
  // pixels from 170 to 459: 304 at height 16 (8-pixel characters) do not, 266
  // at height 15 (7-pixel characters) do.
  EXPECT_EQ(caption->font.height, 15);
  EXPECT_EQ(value->font.height, 15);
  EXPECT_EQ(value->x, 459 - 7 * 7);
  EXPECT_EQ(canvas.find_text("ELECTRICAL PROPERTIES:")->font.height, 20);
}

TEST_F(AnalysisReportTest, CapturedInputsAreCutToThePrintedLengths) {
  const PrintedInputRow row =
      captured_input_row(std::string(40, 'C'), std::string(13, '1'), std::string(20, 'U'));
  EXPECT_EQ(row.Caption.size(), 31u);
  EXPECT_EQ(row.FieldText.size(), 11u);
  EXPECT_EQ(row.UnitText.size(), 17u);
}

}  // namespace
}  // namespace kestrova
