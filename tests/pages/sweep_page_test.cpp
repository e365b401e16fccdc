// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/sweep_page.h"

#include <gtest/gtest.h>

#include "support/recording_canvas.h"

namespace kestrova {
namespace {

using testing::RecordingCanvas;

// Checks the sweep page by counting the curve segments recorded on a canvas, told apart by pick
// colour and by panel. The test draws one plot and counts each pick in the left and right halves.
// A segment counts only if it lies wholly within the given x range, so one crossing the middle
// would count in neither half.
int segments_in(const RecordingCanvas& canvas, Color colour, int left, int right) {
  int count = 0;
  for (const auto& line : canvas.lines)
    // Inside the panels: the legend's strokes stand below them.
    if (line.pen.color == colour && line.from.y < 640 && line.to.y < 640 && line.from.x >= left &&
        line.to.x <= right && line.from != line.to)
      ++count;
  return count;
}

TEST(SweepPage, EachPickIsACurveInBothPanelsWithAGapWhereAPointHasNoPick) {
  SweepPlot plot;
  plot.Title = "TEST";
  plot.XCaption = "FREQUENCY, kHz";
  plot.X = {10, 20, 50, 100};
  // The zero at 20 kHz, in both quantities, removes the segments on either side of it, 10 to 20
  // and 20 to 50.
  plot.TotalLoss = {std::vector<float>{1, 0, 2, 3}, {0.5f, 0.6f, 0.7f, 0.8f}, {1, 1, 1, 1}};
  plot.CoreVolume = {std::vector<float>{1, 0, 2, 3}, {4, 5, 6, 7}, {1, 2, 3, 4}};
  RecordingCanvas canvas(1280, 800);
  draw_sweep_page(canvas, plot);
  const int middle = 1280 / 2;
  // The first pick lacks the second point: only the segment from 50 to 100 is drawn.
  EXPECT_EQ(segments_in(canvas, SweepPickColours[0], 0, middle), 1);
  EXPECT_EQ(segments_in(canvas, SweepPickColours[0], middle, 1280), 1);
  for (int pick = 1; pick < SweepPickCount; ++pick) {
    // Four points without a gap give three segments.
    EXPECT_EQ(segments_in(canvas, SweepPickColours[pick], 0, middle), 3) << pick;
    EXPECT_EQ(segments_in(canvas, SweepPickColours[pick], middle, 1280), 3) << pick;
  }
  for (const char* text : {"TOTAL LOSS, W", "CORE VOLUME, cm3", "LOWEST PRICE"})
    EXPECT_NE(canvas.find_text(text), nullptr) << text;
}

}  // namespace
}  // namespace kestrova
