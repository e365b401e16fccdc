// SPDX-License-Identifier: GPL-3.0-or-later
#include "plot/plot_primitives.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "pages/graph_page.h"
#include "support/recording_canvas.h"

namespace kestrova {
namespace {

using testing::RecordingCanvas;

// The graph window's frame on an 800 x 600 client area: plot area x 80 to 733,
// y 50 to 520, x tick labels at y 524.
PlotFrame frame_800x600() { return graph_window_frame(800, 600); }

// Texts in the order they were drawn, which the axis tests rely on.
std::vector<std::string> labels(const RecordingCanvas& canvas) { return canvas.text_strings(); }

// Removes the padding that the label formats put in front. For a text of blanks alone
// find_first_not_of gives npos, and erase then empties it.
std::vector<std::string> trimmed(std::vector<std::string> texts) {
  for (auto& text : texts) text.erase(0, text.find_first_not_of(' '));
  return texts;
}

// Pixel y grows downward, so Height is negative: a value at the top of the axis lies at 520 - 470
// = 50. Width is 733 - 80 = 653.
TEST(PlotFrame, WindowFrameOf800x600) {
  const PlotFrame f = frame_800x600();
  EXPECT_EQ(f.LabelLeft, 40);
  EXPECT_EQ(f.Right, 733);
  EXPECT_EQ(f.Top, 50);
  EXPECT_EQ(f.Base, 570);
  EXPECT_EQ(f.Left, 80.0f);
  EXPECT_EQ(f.Width, 653.0f);
  EXPECT_EQ(f.Height, -470.0f);

  RecordingCanvas canvas;
  plot_axes(canvas, f);
  // Horizontal lines span the plot area's width, vertical ones its height.
  const auto& first = canvas.lines.front();
  EXPECT_EQ(first.from, (Point{80, 520}));
  EXPECT_EQ(first.to, (Point{733, 520}));
  const auto vertical = std::find_if(canvas.lines.begin(), canvas.lines.end(),
                                     [](const auto& l) { return l.from.x == l.to.x; });
  ASSERT_NE(vertical, canvas.lines.end());
  EXPECT_EQ(vertical->from, (Point{80, 50}));
  EXPECT_EQ(vertical->to, (Point{80, 520}));
  // Looked up with its leading blanks, since find_text is given the label as drawn. It sits 4
  // pixels below the plot area's bottom at 520.
  const auto* one = canvas.find_text("  1");
  ASSERT_NE(one, nullptr);
  EXPECT_EQ(one->y, 524);
}

// One y range and the axis it must produce. Lines counts both ends: 0 to 120 in 11 lines is ten
// steps of 12, and 60 to 80 in 5 lines is four steps of 5. An empty range such as 50 to 50 still
// gives two lines, both labelled 50.
struct LinearAxisCase {
  float YMin, YMax;
  int Lines;
  std::vector<std::string> FirstLabels;
  std::string LastLabel;
};

class LinearYAxis : public ::testing::TestWithParam<LinearAxisCase> {};

TEST_P(LinearYAxis, DivisionsAndLabels) {
  const LinearAxisCase& c = GetParam();
  PlotFrame f = frame_800x600();
  f.YMin = c.YMin;
  f.YMax = c.YMax;
  RecordingCanvas canvas;
  plot_axes(canvas, f);
  const int horizontal = static_cast<int>(std::count_if(
      canvas.lines.begin(), canvas.lines.end(), [](const auto& l) { return l.from.y == l.to.y; }));
  EXPECT_EQ(horizontal, c.Lines);
  // Relies on plot_axes writing the y labels before the x labels, one per line from the bottom up.
  // The last y label is therefore at index Lines - 1.
  const auto texts = trimmed(labels(canvas));
  for (std::size_t i = 0; i < c.FirstLabels.size(); ++i) EXPECT_EQ(texts[i], c.FirstLabels[i]);
  EXPECT_EQ(texts[c.Lines - 1], c.LastLabel);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Examples, LinearYAxis, ::testing::Values(
    LinearAxisCase{0,  120, 11, {"0", "12", "24", "36"}, "120"},
    LinearAxisCase{90, 360, 28, {"90", "100", "110"},     "360"},
    LinearAxisCase{60, 80,  5,  {"60", "65", "70"},       "80"},
    LinearAxisCase{50, 50,  2,  {"50", "50"},             "50"}));
// clang-format on

TEST(LinearYAxis, LabelsCentredOnTheirLineAndKeptRightOfTheLabelColumn) {
  PlotFrame f = frame_800x600();
  f.YMax = 120;
  RecordingCanvas canvas;
  canvas.font.height = 12;  // text 12 high, 6 wide a character
  plot_axes(canvas, f);
  const auto* top = canvas.find_text("120");
  ASSERT_NE(top, nullptr);
  // Half the text height of 12 above the top line at y 50.
  EXPECT_EQ(top->y, 50 - 6);
  // "120" is 3 characters of 6, so 18 wide. The label starts five quarters of that left of the
  // plot area: 90 / 4 is 22 in integers, giving x 58, still right of LabelLeft at 40.
  EXPECT_EQ(top->x, 80 - 5 * 18 / 4);
  // Now the column edge lies right of the computed 58, so the label must start at 70 instead.
  f.LabelLeft = 70;
  canvas.clear();
  plot_axes(canvas, f);
  EXPECT_EQ(canvas.find_text("120")->x, 70);
}

// A logarithmic x axis starting at XUnit and the labels expected along it, blanks trimmed. Three
// decades from 10 show 150 and 400 but drop 1.5k and 4k; five decades keep only the 1 and 3 of
// each decade.
struct LogXCase {
  int Decades;
  float XUnit;
  std::vector<std::string> Labels;
};

class LogXAxis : public ::testing::TestWithParam<LogXCase> {};

TEST_P(LogXAxis, LabelsLeftOutWhereTheyWouldCrowd) {
  const LogXCase& c = GetParam();
  PlotFrame f = frame_800x600();
  f.XDecades = c.Decades;
  f.XUnit = c.XUnit;
  f.YMin = 0;
  f.YMax = 100;
  RecordingCanvas canvas;
  plot_axes(canvas, f);
  // The x labels are told from the y labels by their row at y 524.
  std::vector<std::string> x_labels;
  for (const auto& text : canvas.texts)
    if (text.y == 524) x_labels.push_back(text.text);
  EXPECT_EQ(trimmed(x_labels), c.Labels);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Examples, LogXAxis, ::testing::Values(
    LogXCase{3, 10, {"10", "15", "20", "30", "40", "50", "70", "100", "150", "200", "300", "400",
                     "500", "700", "1k", "2k", "3k", "5k", "7k", "10k"}},
    LogXCase{5, 1000, {"1k", "3k", "10k", "30k", "100k", "300k", "1M", "3M", "10M", "30M",
                       "100M"}},
    LogXCase{3, 0.1f, {"0.1", "0.2", "0.3", "0.5", "0.7", "1", "2", "3", "4", "5", "7", "10",
                       "20", "30", "50", "70", "100"}},
    // One decimal would read 0.0 for every line of this decade.
    LogXCase{3, 0.01f, {"0.01", "0.02", "0.03", "0.05", "0.07", "0.1", "0.2", "0.3", "0.4",
                        "0.5", "0.7", "1", "2", "3", "5", "7", "10"}}));
// clang-format on

TEST(LogYAxis, ThreeDecadesFromTenWithOneLabelPerLine) {
  PlotFrame f = frame_800x600();
  f.XUnit = 10;
  f.YUnit = 10;
  // Three decades from a YUnit of 10 run up to 10k at the top line.
  f.YDecades = 3;
  RecordingCanvas canvas;
  plot_axes(canvas, f);
  std::vector<std::string> y_labels;
  for (const auto& text : canvas.texts)
    if (text.y != 524) y_labels.push_back(text.text);
  // 1500 reads 1.5k: the "%3.0fk" of 1.5 would be a second "2k".
  const std::vector<std::string> expected{"10",  "15",  "20",  "30",  "40",  "50",  "70", "100",
                                          "150", "200", "300", "400", "500", "700", "1k", "1.5k",
                                          "2k",  "3k",  "4k",  "5k",  "7k",  "10k"};
  EXPECT_EQ(trimmed(y_labels), expected);
  const int horizontal = static_cast<int>(std::count_if(
      canvas.lines.begin(), canvas.lines.end(), [](const auto& l) { return l.from.y == l.to.y; }));
  // Ten lines for each of the three decades plus the closing one at 10k. Only 22 of them carry a
  // label.
  EXPECT_EQ(horizontal, 31);
  ASSERT_NE(canvas.find_text(" 10k"), nullptr);
  EXPECT_EQ(canvas.find_text(" 10k")->y + canvas.font.height / 2, 50);
}

TEST(LogYAxis, HalfValuesBelowATenKeepTheirDigitSoNoLabelRepeats) {
  PlotFrame f = frame_800x600();
  f.XUnit = 10;
  f.YUnit = 0.1f;
  f.YDecades = 2;
  RecordingCanvas canvas;
  plot_axes(canvas, f);
  std::vector<std::string> y_labels;
  for (const auto& text : canvas.texts)
    if (text.y != 524) y_labels.push_back(text.text);
  const std::vector<std::string> expected{"0.1", "0.15", "0.2", "0.3", "0.4", "0.5", "0.7", "1",
                                          "1.5", "2",    "3",   "4",   "5",   "7",   "10"};
  EXPECT_EQ(trimmed(y_labels), expected);
}

TEST(PlotCurve, LiftsThePenWhereTheCurveLeavesThroughTheTop) {
  PlotFrame f = frame_800x600();
  f.XDecades = 0;  // linear x: one unit per width
  f.XUnit = 4;
  // With x linear over 4 units, x 1 lands at 80 + 653 / 4 = 243, and y 90 of 100 at 520 - 423 =
  // 97. The 150 lies above the top and must break the curve in two.
  const PlotPoint points[] = {{0, 50}, {1, 90}, {2, 150}, {3, 80}, {4, 20}};
  RecordingCanvas canvas;
  plot_curve(canvas, points, 5, f);
  // Piece one: (80,285) to (243,97); piece two starts again at (570,144).
  std::vector<Point> ends;
  // Each piece opens with a dot, a line from a point to itself. Leaving the dots out keeps one
  // real segment per piece.
  for (const auto& line : canvas.lines)
    if (!(line.from == line.to)) ends.push_back(line.to);
  ASSERT_EQ(ends.size(), 2u);
  EXPECT_EQ(ends[0], (Point{243, 97}));
  EXPECT_EQ(canvas.lines[0].from, (Point{80, 285}));
  EXPECT_EQ(ends[1], (Point{733, 426}));
  // x 400 lies in the gap between the pieces, so no line may cross it.
  for (const auto& line : canvas.lines) EXPECT_FALSE(line.from.x < 400 && line.to.x > 400);
}

TEST(PlotCurve, StaysInsideTheFrameLeftAndRight) {
  const PlotFrame f = frame_800x600();  // x from 1 to 1000
  // The first and last points lie outside the axis and must add nothing beyond the frame.
  const PlotPoint points[] = {{0.5f, 50}, {2, 50}, {500, 50}, {2000, 50}};
  RecordingCanvas canvas;
  plot_curve(canvas, points, 4, f);
  for (const auto& line : canvas.lines) {
    EXPECT_GE(line.from.x, 80);
    EXPECT_LE(line.to.x, 733);
  }
  ASSERT_FALSE(canvas.lines.empty());
  // The last line ends at the point for 500, at x 667, so the curve is not carried on to the right
  // edge towards 2000. The extra 0.5 makes the integer cast round to nearest.
  EXPECT_EQ(canvas.lines.back().to.x, static_cast<int>(80.5f + 653 * std::log10(500.0f) / 3));
}

TEST(PlotCurve, SkipsPointsWithoutALogarithmicPosition) {
  PlotFrame f = frame_800x600();
  f.YDecades = 2;
  // Both axes are logarithmic here, so x -1 and y 0 have no position. They end the first piece
  // after its single dot, and the curve starts again at 30.
  const PlotPoint points[] = {{10, 5}, {-1, 5}, {20, 0}, {30, 5}, {40, 5}};
  RecordingCanvas canvas;
  plot_curve(canvas, points, 5, f);
  EXPECT_EQ(canvas.lines.size(), 3u);  // a dot, then a dot and one segment
  // A count of zero adds nothing, whatever the array holds.
  plot_curve(canvas, points, 0, f);
  EXPECT_EQ(canvas.lines.size(), 3u);
}

TEST(PlotLabel, CrossMarkerArmsFromTheFrameWidth) {
  const PlotFrame f = frame_800x600();
  RecordingCanvas canvas;
  plot_label(canvas, "SYMBOL", 10, 50, f);
  ASSERT_EQ(canvas.lines.size(), 2u);
  // x 10 is one decade of three in: 80 + 653 / 3; y 50 of 100 is halfway up.
  EXPECT_EQ(canvas.lines[0].from, (Point{298 - 8, 285}));
  EXPECT_EQ(canvas.lines[0].to, (Point{298 + 8, 285}));
  EXPECT_EQ(canvas.lines[1].from, (Point{298, 285 - 8}));
  EXPECT_EQ(canvas.lines[1].pen.width, 2);
  EXPECT_EQ(canvas.pen.width, 1);
  EXPECT_TRUE(canvas.texts.empty());
}

TEST(PlotLabel, TextCentredOnThePointAndNothingWithoutAPosition) {
  const PlotFrame f = frame_800x600();
  RecordingCanvas canvas;
  canvas.font.height = 10;
  plot_label(canvas, "-31", 10, 50, f);
  ASSERT_EQ(canvas.texts.size(), 1u);
  // Three characters at half the height of 10 are 15 wide, and half of that is 7 in integers.
  EXPECT_EQ(canvas.texts[0].x, 298 - 7);
  EXPECT_EQ(canvas.texts[0].y, 285 - 5);
  // x 0 and x -5 have no place on a logarithmic axis, so neither the text nor the marker is drawn.
  plot_label(canvas, "-31", 0, 50, f);
  plot_label(canvas, "SYMBOL", -5, 50, f);
  EXPECT_EQ(canvas.texts.size(), 1u);
  EXPECT_TRUE(canvas.lines.empty());
}

}  // namespace
}  // namespace kestrova
