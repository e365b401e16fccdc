// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/graph_page.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "engine/results_list.h"
#include "materials/material_series.h"
#include "pages/graph_commands.h"
#include "pages/material_style.h"
#include "plot/plot_primitives.h"
#include "state/current_design.h"
#include "state/design_state.h"
#include "support/message_recorder.h"
#include "support/recording_canvas.h"
#include "support/state_fixture.h"

namespace kestrova {
namespace {

using testing::RecordingCanvas;

class GraphPage : public testing::StateTest {
 protected:
  RecordingCanvas draw(int kind, const char* material = "") {
    DesignState.GraphKind = static_cast<std::uint8_t>(kind);
    std::snprintf(DesignState.GraphMaterial, sizeof DesignState.GraphMaterial, "%s", material);
    RecordingCanvas canvas(800, 600);
    curves = draw_graph(canvas, PageSurface::Window, graph_view());
    return canvas;
  }

  // A listed design of 40 turns on a -31 core: AL 100 nH, 80 % permeability.
  void list_design() {
    DesignResult& row = ResultsList.Designs[0];
    std::snprintf(row.PartNumber, sizeof row.PartNumber, "T106-31");
    row.Turns = 40;
    row.AL = 100;
    row.PercentPerm = 80;
    row.AcFluxDensity = 120;
    row.CoreLoss = 0.4f;
    row.CopperLoss = 1.2f;
    row.TemperatureRise = 30;
    row.WoundSurfaceArea = 40;
    row.CoreVolume = 4.3f;
    ResultsList.Dims[0].Ac = 0.66f;
    ResultsList.Dims[0].Lm = 6.5f;
    DesignState.DesignCount = 1;
    DesignState.MaxCurrent = 5;
    DesignState.Frequency = 100;
  }

  static int texts_equal_to(const RecordingCanvas& canvas, const std::string& text) {
    int count = 0;
    for (const auto& recorded : canvas.texts) count += recorded.text == text;
    return count;
  }

  int curves = 0;
};

TEST_F(GraphPage, MaterialGraphDrawsEverySelectedMaterialLabelledOnItsCurve) {
  RecordingCanvas canvas = draw(2);
  EXPECT_EQ(curves, SelectableMaterials);
  const PlotFrame frame = graph_window_frame(800, 600);
  struct Placed {
    int point_y;
    const testing::RecordedText* label;
  };
  std::vector<Placed> placed;
  for (const char* material : MaterialSlotDesignations) {
    const auto* label = canvas.find_text(material);
    ASSERT_NE(label, nullptr) << material;
    const PlotPoint at = pct_perm_dc_series(material, MaterialSeriesPoints)[30];
    int px = 0, py = 0;
    ASSERT_TRUE(plot_x_pixel(frame, at.x, px) && plot_y_pixel(frame, at.y, py));
    EXPECT_EQ(label->x + canvas.text_width(material) / 2, px) << material;
    placed.push_back({py, label});
  }
  // -11 keeps most of its permeability at 350 Oe: alone, centred on its point.
  EXPECT_EQ(placed[0].label->y + canvas.font.height / 2, placed[0].point_y);
  // Where the curves meet, the labels stack in the order of the curves without
  // covering each other.
  std::sort(placed.begin(), placed.end(),
            [](const Placed& a, const Placed& b) { return a.point_y < b.point_y; });
  for (std::size_t i = 1; i < placed.size(); ++i)
    EXPECT_GE(placed[i].label->y, placed[i - 1].label->y + canvas.font.height)
        << placed[i].label->text << " covers " << placed[i - 1].label->text;
  EXPECT_LE(placed.back().label->y + canvas.font.height, 520);
  EXPECT_EQ(canvas.fills.front().color, colors::ButtonFace);
  EXPECT_EQ(canvas.fills.front().left, 8);

  DesignState.SelectedMaterials[0][0] = '\0';  // -11 deselected
  canvas = draw(2);
  EXPECT_EQ(curves, SelectableMaterials - 1);
  EXPECT_EQ(canvas.find_text("-11"), nullptr);

  canvas = draw(2, "-31");  // opened for one design's material
  EXPECT_EQ(curves, 1);
  EXPECT_EQ(canvas.find_text("-57"), nullptr);
}

// Fourteen curves: each in its material's colour with its label in the same
// colour, no two labels on each other; on paper each curve also has its dash
// pattern, and a sample of it follows its label.
TEST_F(GraphPage, EveryMaterialCurveAndLabelIsToldApart) {
  for (const PageSurface surface : {PageSurface::Window, PageSurface::Paper}) {
    for (const int kind : {2, 5, 6}) {
      const bool paper = surface == PageSurface::Paper;
      DesignState.GraphKind = static_cast<std::uint8_t>(kind);
      DesignState.GraphMaterial[0] = '\0';
      RecordingCanvas canvas(1100, 850);
      ASSERT_EQ(draw_graph(canvas, surface, graph_view()), SelectableMaterials) << kind;
      std::vector<Color> colours;
      std::vector<DashPattern> dashes;
      std::vector<const testing::RecordedText*> labels;
      for (const char* material : MaterialSlotDesignations) {
        const Color colour = material_colour(material);
        const DashPattern pattern = paper ? material_dashes(material) : DashPattern{};
        int segments = 0;
        for (const auto& line : canvas.lines)
          segments += line.pen.color == colour && line.pen.dashes == pattern;
        EXPECT_GT(segments, 10) << material << " kind " << kind << " paper " << paper;
        const testing::RecordedText* label = canvas.find_text(material);
        ASSERT_NE(label, nullptr) << material;
        EXPECT_EQ(label->font.color, colour) << material;
        labels.push_back(label);
        colours.push_back(colour);
        dashes.push_back(pattern);
        // The sample: one horizontal stretch of the pattern beside the label.
        bool sample = false;
        const int middle = label->y + label->font.height / 2;
        for (const auto& line : canvas.lines)
          sample = sample || (line.pen.dashes == pattern && line.pen.color == colour &&
                              line.from.y == middle && line.to.y == middle &&
                              line.to.x - line.from.x >= 2 * label->font.height);
        EXPECT_EQ(sample, paper) << material << " kind " << kind;
      }
      for (std::size_t a = 0; a < labels.size(); ++a)
        for (std::size_t b = a + 1; b < labels.size(); ++b) {
          EXPECT_NE(colours[a], colours[b]);
          if (paper) {
            EXPECT_FALSE(dashes[a] == dashes[b]) << a << " " << b;
          }
          const auto width = [&](const testing::RecordedText* t) {
            return canvas.text_width(t->text);
          };
          const bool apart = labels[a]->x + width(labels[a]) <= labels[b]->x ||
                             labels[b]->x + width(labels[b]) <= labels[a]->x ||
                             labels[a]->y + labels[a]->font.height <= labels[b]->y ||
                             labels[b]->y + labels[b]->font.height <= labels[a]->y;
          EXPECT_TRUE(apart) << labels[a]->text << " on " << labels[b]->text << " kind " << kind;
        }
    }
  }
}

// The core-loss curves run side by side as one steep bundle: the label column
// stands in the free space beside it, no label on any curve, on the window and
// on paper, on a small and a letter-sized surface.
TEST_F(GraphPage, CoreLossLabelsStandClearOfEveryCurve) {
  for (const PageSurface surface : {PageSurface::Window, PageSurface::Paper})
    for (const int kind : {5, 6})
      for (const auto& [width, height] : {std::pair{1100, 850}, std::pair{800, 600}}) {
        SCOPED_TRACE(::testing::Message() << "kind " << kind << " paper "
                                          << (surface == PageSurface::Paper) << " " << width);
        DesignState.GraphKind = static_cast<std::uint8_t>(kind);
        DesignState.GraphMaterial[0] = '\0';
        RecordingCanvas canvas(width, height);
        ASSERT_EQ(draw_graph(canvas, surface, graph_view()), SelectableMaterials);
        std::vector<testing::RecordedText> labels;
        for (const char* material : MaterialSlotDesignations) {
          const testing::RecordedText* label = canvas.find_text(material);
          ASSERT_NE(label, nullptr) << material;
          labels.push_back(*label);
        }
        const auto sample_of = [&](const testing::RecordedLine& line) {
          for (const auto& label : labels)
            if (line.from.y == line.to.y && line.from.y == label.y + label.font.height / 2 &&
                line.to.x - line.from.x == 3 * label.font.height)
              return true;
          return false;
        };
        for (const auto& line : canvas.lines) {
          if (line.pen.color == colors::Black || sample_of(line)) continue;
          const Point a = line.from, b = line.to;
          const int steps = std::max({std::abs(b.x - a.x), std::abs(b.y - a.y), 1});
          for (const auto& label : labels) {
            const int w = canvas.text_width(label.text), h = label.font.height;
            for (int s = 0; s <= steps; ++s) {
              const double x = a.x + (b.x - a.x) * double(s) / steps;
              const double y = a.y + (b.y - a.y) * double(s) / steps;
              ASSERT_FALSE(x >= label.x && x < label.x + w && y >= label.y && y < label.y + h)
                  << label.text << " at " << label.x << "," << label.y << " on a curve at " << x
                  << "," << y;
            }
          }
        }
      }
}

TEST_F(GraphPage, CompositeMaterialsStartTheBiasAxisAtATenth) {
  RecordingCanvas canvas = draw(2, "-181");
  EXPECT_EQ(curves, 1);
  const auto* first = canvas.find_text("0.1");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->x + canvas.text_width("0.1") / 2, 80);

  canvas = draw(3, "-181");  // no AC curve: axes only
  EXPECT_EQ(curves, 0);
  EXPECT_EQ(canvas.find_text("-181"), nullptr);
  EXPECT_FALSE(canvas.lines.empty());
}

TEST_F(GraphPage, InitialPermeabilityCurvesScaledByTheMaterial) {
  const RecordingCanvas canvas = draw(1, "-53");
  // The first point, 3 Oe, of a material of initial permeability 90 stands near
  // 90 on the 0 to 120 axis, not near 100 percent.
  const PlotPoint first = pct_perm_dc_series("-53", MaterialSeriesPoints)[0];
  const int expected_y = 520 + static_cast<int>(std::floor(-470.0f * 0.9f * first.y / 120 + 0.5f));
  bool found = false;
  for (const auto& line : canvas.lines)
    if (line.pen.color == material_colour("-53") && line.from.y == expected_y) found = true;
  EXPECT_TRUE(found);
}

// The page draws from its view alone: a view taken before the state is
// cleared draws the same curve and caption after, and drawing leaves the
// design state as it found it.
TEST_F(GraphPage, DrawsFromItsViewAloneAndChangesNoState) {
  list_design();
  ASSERT_TRUE(open_design_graph(7).Open);
  const GraphView view = graph_view();
  RecordingCanvas before(800, 600);
  ASSERT_EQ(draw_graph(before, PageSurface::Window, view), 1);
  reset_design_state();
  const DesignStateRecord cleared = DesignState;
  RecordingCanvas after(800, 600);
  ASSERT_EQ(draw_graph(after, PageSurface::Window, view), 1);
  EXPECT_EQ(after.text_strings(), before.text_strings());
  EXPECT_EQ(after.lines.size(), before.lines.size());
  EXPECT_EQ(std::memcmp(&cleared, &DesignState, sizeof cleared), 0);
}

TEST_F(GraphPage, InductanceGraphCaptionMarkerAndScales) {
  list_design();
  ASSERT_TRUE(open_design_graph(7).Open);
  EXPECT_STREQ(DesignState.GraphMaterial, "-31");
  RecordingCanvas canvas(800, 600);
  EXPECT_EQ(draw_graph(canvas, PageSurface::Window, graph_view()), 1);
  // k = 40^2 x 0.01 x 100 x 0.001 = 1.6 uH per percent; 80 % gives 128 uH.
  EXPECT_NE(canvas.find_text(" CORE:  T106-31:   40 Turns,   128 uH @ 5.0 Amperes"), nullptr);
  // Largest inductance near 160 uH: YMax 10^2.5 is not a decade, so 300.
  EXPECT_NE(canvas.find_text("300"), nullptr);
  EXPECT_EQ(canvas.find_text("316"), nullptr);
  // The marker at (5 A, 128 uH): x axis from 0.1 A (Lm / (N 1.2566) x 350 Oe
  // = 45 A is the largest current), y = 520 - 470 x 128 / 300.
  const testing::RecordedLine* arm = nullptr;
  for (const auto& line : canvas.lines)
    if (line.pen.width == 2 && !arm) arm = &line;
  ASSERT_NE(arm, nullptr);
  EXPECT_EQ(arm->from, (Point{450 - 8, 319}));
  EXPECT_EQ(arm->to, (Point{450 + 8, 319}));
}

TEST_F(GraphPage, PowerlineInductanceCaptionInAmperesRms) {
  list_design();
  DesignState.ApplicationType = PowerlineFrequency;
  DesignState.LineCurrent = 2.5f;
  ASSERT_TRUE(open_design_graph(7).Open);
  RecordingCanvas canvas(800, 600);
  EXPECT_EQ(draw_graph(canvas, PageSurface::Window, graph_view()), 1);
  EXPECT_NE(canvas.find_text("CORE:   T106-31:   40 Turns,   128 uH @ 2.5 Amperes RMS"), nullptr);
}

TEST_F(GraphPage, InductanceCaptionKeepsTheCurrentsDigits) {
  const struct {
    float Amperes;
    const char* Shown;
  } cases[] = {
      {0.03f, "0.03"}, {0.0125f, "0.0125"}, {0.125f, "0.125"}, {0.5f, "0.5"}, {12.34f, "12.3"}};
  for (const auto& c : cases) {
    list_design();
    DesignState.MaxCurrent = c.Amperes;
    ASSERT_TRUE(open_design_graph(7).Open);
    RecordingCanvas canvas(800, 600);
    EXPECT_EQ(draw_graph(canvas, PageSurface::Window, graph_view()), 1);
    const std::string caption =
        std::string(" CORE:  T106-31:   40 Turns,   128 uH @ ") + c.Shown + " Amperes";
    EXPECT_NE(canvas.find_text(caption.c_str()), nullptr) << caption;
  }
}

struct ScaleCase {
  int Kind;
  float YFirst, YLargest, XLargest;
  float YMin, YMax, XUnit;
};

class DesignGraphScales : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(DesignGraphScales, FittedToThePoints) {
  const ScaleCase& c = GetParam();
  PlotFrame frame = graph_window_frame(800, 600);
  frame.XDecades = c.Kind == 7 ? 3 : 4;
  const PlotPoint points[3] = {
      {c.XLargest / 4, c.YFirst}, {c.XLargest, c.YLargest}, {c.XLargest / 2, c.YFirst}};
  fit_design_graph_scales(frame, c.Kind, points, 3);
  EXPECT_FLOAT_EQ(frame.YMin, c.YMin);
  EXPECT_NEAR(frame.YMax, c.YMax, 1e-3f * c.YMax);
  EXPECT_FLOAT_EQ(frame.XUnit, c.XUnit);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Kinds, DesignGraphScales, ::testing::Values(
    ScaleCase{7, 150, 160,  45,    0,  300,  0.1f},
    ScaleCase{7, 80,  95,   0.02f, 0,  100,  0.001f},   // XUnit held at 0.001
    ScaleCase{8, 0,   0.5f, 3e5f,  0,  1,    100},
    ScaleCase{8, 0,   900,  9e5f,  0,  1000, 100},
    // 3 x 10^k is the top of an odd half decade; from there to 3.162 x 10^k the curve
    // would stand above it, so the axis goes on to 10^(k+1).
    ScaleCase{7, 100, 3000, 45,    0,  3000,  0.1f},
    ScaleCase{7, 100, 3100, 45,    0,  10000, 0.1f},
    ScaleCase{7, 0.1f, 0.305f, 45, 0,  1,     0.1f},
    ScaleCase{9, 63,  71,   5e4f,  60, 80,   10},
    ScaleCase{9, 80,  80,   5e4f,  80, 100,  10}));     // flat at a step: one step shown
// clang-format on

TEST_F(GraphPage, NineDegreeRangeGetsFourDivisions) {
  PlotFrame frame = graph_window_frame(800, 600);
  frame.XDecades = 4;
  frame.YMin = 60;
  frame.YMax = 80;
  RecordingCanvas canvas;
  plot_axes(canvas, frame);
  EXPECT_NE(canvas.find_text(" 65"), nullptr);
  EXPECT_EQ(canvas.find_text(" 62"), nullptr);
}

TEST_F(GraphPage, AgingGraphOfAListedDesign) {
  list_design();
  ResultsList.Designs[0].AcFluxDensity = 1500;  // a hard-driven core ages
  ResultsList.Designs[0].CoreLoss = 3;
  DesignState.SelectedDesign = 0;
  ASSERT_TRUE(open_temperature_rise_graph().Open);
  RecordingCanvas canvas(800, 600);
  ASSERT_EQ(draw_graph(canvas, PageSurface::Window, graph_view()), 1);
  // Core temperature = rise + the application's ambient parameter (55).
  const auto caption = canvas.find_text("CORE:  T106-31 @ 1500 Gauss ac,  85 deg C");
  ASSERT_NE(caption, nullptr);
  // Centred two decades in (of four) and four fifths up.
  EXPECT_EQ(caption->x + canvas.text_width(caption->text) / 2, 407);  // 80.5 + 653 x 2 / 4
  EXPECT_EQ(caption->y + canvas.font.height / 2, 520 - 376);
  int curve_lines = 0;
  for (const auto& line : canvas.lines) {
    if (line.pen.color != colors::Red) continue;
    ++curve_lines;
    EXPECT_GE(line.to.y, 50);
    EXPECT_LE(line.to.y, 520);
  }
  EXPECT_GT(curve_lines, 10);
}

TEST_F(GraphPage, DesignGraphWithoutDataShowsTheClearedWindowAfterTheMessage) {
  testing::MessageRecorder messages;
  DesignState.GraphSource = 0;
  const RecordingCanvas canvas = draw(9);
  EXPECT_EQ(curves, 0);
  EXPECT_EQ(messages.count_titled("Graph Data ERROR"), 1);
  EXPECT_EQ(canvas.fills.size(), 1u);
  EXPECT_TRUE(canvas.lines.empty());
  EXPECT_TRUE(canvas.texts.empty());
}

TEST_F(GraphPage, PrintedSheetHasTitleAxisNamesAndTime) {
  RecordingCanvas canvas(1100, 850);
  canvas.font = graph_window_font();
  DesignState.GraphKind = 5;
  DesignState.GraphMaterial[0] = '\0';
  EXPECT_GT(draw_graph_page(canvas, graph_view(), "Thu Dec 24 00:00:00 2026"), 0);
  const auto* title = canvas.find_text("CORE LOSS vs PEAK AC FLUX DENSITY @ 1 kHZ");
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->font.height, 19);
  EXPECT_EQ(title->y, 85 - 9);
  const auto* x_name = canvas.find_text("PEAK AC FLUX DENSITY IN GAUSS");
  ASSERT_NE(x_name, nullptr);
  EXPECT_EQ(x_name->y, 765);
  EXPECT_EQ(x_name->font.height, 13);
  const auto* y_name = canvas.find_text("LOSS mW/cm3");
  ASSERT_NE(y_name, nullptr);
  // Above the plot's top left corner (106), clear of the y tick labels.
  EXPECT_EQ(y_name->x, 30);
  EXPECT_EQ(y_name->y, 106 - 19);
  EXPECT_NE(canvas.find_text("Thu Dec 24 00:00:00 2026"), nullptr);
  EXPECT_TRUE(canvas.fills.empty());
  // The paper frame: grid from y 106 down to 701, in the printer's black.
  EXPECT_EQ(canvas.lines.front().from.y, 701);
  EXPECT_EQ(canvas.lines.front().pen.color, colors::Black);
}

}  // namespace
}  // namespace kestrova
