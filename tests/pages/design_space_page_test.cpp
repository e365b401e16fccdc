// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/design_space_page.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "catalog/catalog_lookup.h"
#include "state/design_state.h"
#include "support/recording_canvas.h"
#include "support/state_fixture.h"

namespace kestrova {
namespace {

using testing::RecordingCanvas;

// Layout, hit test and drawing must be given the same size, because the tests compare pixels from
// one with those from another.
constexpr int Width = 1100, Height = 850;

// Four designs: two on the front at its ends, one in the middle of it, and one
// beaten by another in both loss and volume and without a price.
class DesignSpacePageTest : public testing::StateTest {
 protected:
  // The base set-up runs first, so nothing it does can overwrite the four designs. With core and
  // copper loss added they have losses 1.0, 0.5, 2.0 and 3.0 against volumes 2, 4, 5 and 1; a
  // price of -1 stands for no price.
  void SetUp() override {
    StateTest::SetUp();
    // clang-format off
    const struct { const char* Part; float Core, Copper, Volume, Price; } rows[] = {
        {"T50-31", 0.2f, 0.8f, 2, 1},
        {"T68-57", 0.1f, 0.4f, 4, 2},
        {"T80-31", 0.5f, 1.5f, 5, -1},
        {"T37-11", 1.0f, 2.0f, 1, 0.5f},
    };
    // clang-format on
    for (int i = 0; i < 4; ++i) {
      DesignResult& r = ResultsList.Designs[i];
      std::snprintf(r.PartNumber, sizeof r.PartNumber, "%s", rows[i].Part);
      r.CoreLoss = rows[i].Core;
      r.CopperLoss = rows[i].Copper;
      r.CoreVolume = rows[i].Volume;
      r.Price = rows[i].Price;
    }
    // The page reads only as many designs as this count says.
    DesignState.DesignCount = 4;
  }
};

TEST_F(DesignSpacePageTest, AClickOnAPointFindsItsDesignAndAnUnpricedCoreHasNoPricePoint) {
  for (const SpaceMeasure measure : {SpaceMeasure::CoreVolume, SpaceMeasure::Price}) {
    // The second argument of the view is the index of the selected design, and -1 selects none.
    const SpaceLayout layout = design_space_layout(Width, Height, design_space_view(measure, -1));
    for (int i = 0; i < 4; ++i) {
      // Design 2 has no price, so it has a point by volume but none by price.
      const bool expected = !(measure == SpaceMeasure::Price && i == 2);
      ASSERT_EQ(layout.Shown[i], expected) << i;
      if (!expected) continue;
      const Point p = layout.Pixel[i];
      // The click is 3 pixels right of the point and 2 above it, so a near miss must still find
      // the design, while the page corner at 5, 5 must find none.
      EXPECT_EQ(design_space_hit(Width, Height, design_space_view(measure, -1), p.x + 3, p.y - 2),
                i)
          << i;
    }
    EXPECT_EQ(design_space_hit(Width, Height, design_space_view(measure, -1), 5, 5), -1);
  }
}

TEST_F(DesignSpacePageTest, TheFrontJoinsTheUnbeatenDesignsInOrderOfLoss) {
  RecordingCanvas canvas(Width, Height);
  draw_design_space_page(canvas, design_space_view(SpaceMeasure::CoreVolume, -1));
  const SpaceLayout layout =
      design_space_layout(Width, Height, design_space_view(SpaceMeasure::CoreVolume, -1));
  std::vector<std::pair<Point, Point>> front;
  // The front is recognised by its pen, gray and two wide. Level lines are passed over, which
  // loses no front segment here, since each step along the front trades more loss for a smaller
  // volume and so changes height.
  for (const auto& line : canvas.lines)
    if (line.pen.color == colors::Gray && line.pen.width == 2 && line.from.y != line.to.y)
      front.push_back({line.from, line.to});
  // Least loss first: T68-57, T50-31, T37-11; T80-31 is beaten by T50-31.
  const std::vector<std::pair<Point, Point>> expected{{layout.Pixel[1], layout.Pixel[0]},
                                                      {layout.Pixel[0], layout.Pixel[3]}};
  // Both the order of the segments and the direction of each one count in this comparison.
  EXPECT_EQ(front, expected);
}

TEST_F(DesignSpacePageTest, MarkersTakeTheirMaterialsColourAndLabelsNeverOverlap) {
  RecordingCanvas canvas(Width, Height);
  draw_design_space_page(canvas, design_space_view(SpaceMeasure::CoreVolume, 2));
  // The layout is made without a selection although design 2 is selected in the drawing, so this
  // also checks that selecting a design does not move its marker.
  const SpaceLayout layout =
      design_space_layout(Width, Height, design_space_view(SpaceMeasure::CoreVolume, -1));
  for (int i = 0; i < 4; ++i) {
    char material[8];
    part_material(ResultsList.Designs[i].PartNumber, material, sizeof material);
    bool found = false;
    // A marker is a fill in the material's colour whose middle lies exactly on the design's pixel;
    // one match is enough.
    for (const auto& fill : canvas.fills)
      found = found || (fill.color == material_colour(material) &&
                        (fill.left + fill.right) / 2 == layout.Pixel[i].x &&
                        (fill.top + fill.bottom) / 2 == layout.Pixel[i].y);
    EXPECT_TRUE(found) << ResultsList.Designs[i].PartNumber;
  }
  // Every two selectable materials are far apart in colour (-31 and -63 were
  // two purples).
  for (const char* a : MaterialSlotDesignations)
    for (const char* b : MaterialSlotDesignations) {
      if (a == b) continue;
      const Color x = material_colour(a), y = material_colour(b);
      // This is the straight-line distance in red, green and blue. A difference of 75 in one
      // channel alone is not enough, while 50 in all three gives about 87 and passes.
      const double distance = std::hypot(x.red - y.red, x.green - y.green, x.blue - y.blue);
      EXPECT_GT(distance, 75) << a << " " << b;
    }

  std::vector<const testing::RecordedText*> labels;
  // Part numbers start with T and contain a hyphen, which separates them from the other texts on
  // the page. The pointers stay valid because nothing is drawn on the canvas after this.
  for (const auto& text : canvas.texts)
    if (text.text.rfind("T", 0) == 0 && text.text.find('-') != std::string::npos)
      labels.push_back(&text);
  ASSERT_EQ(labels.size(), 4u);
  for (std::size_t a = 0; a < labels.size(); ++a) {
    // Only the selected design, index 2, has its label in bold.
    EXPECT_EQ(labels[a]->font.bold, labels[a]->text == "T80-31") << labels[a]->text;
    for (std::size_t b = a + 1; b < labels.size(); ++b) {
      const int wa = canvas.text_width(labels[a]->text), wb = canvas.text_width(labels[b]->text);
      const int ha = canvas.text_height(labels[a]->text), hb = canvas.text_height(labels[b]->text);
      // Two boxes are apart when one ends before the other begins, across or down. Touching edges
      // are allowed.
      const bool apart = labels[a]->x + wa <= labels[b]->x || labels[b]->x + wb <= labels[a]->x ||
                         labels[a]->y + ha <= labels[b]->y || labels[b]->y + hb <= labels[a]->y;
      EXPECT_TRUE(apart) << labels[a]->text << " / " << labels[b]->text;
    }
    // Beside the markers, never on one: a label keeps clear of every marker.
    const int w = canvas.text_width(labels[a]->text), h = canvas.text_height(labels[a]->text);
    for (const auto& fill : canvas.fills) {
      // A label is checked against its own marker as well as those of the other designs.
      if (fill.right - fill.left > 40) continue;  // the page's background, not a marker
      const bool clear = labels[a]->x + w <= fill.left || fill.right <= labels[a]->x ||
                         labels[a]->y + h <= fill.top || fill.bottom <= labels[a]->y;
      EXPECT_TRUE(clear) << labels[a]->text << " on a marker at " << fill.left << "," << fill.top;
    }
  }
}

// A run like a small DC-biased one: a steep front with other cores close
// beside it, so that a label put at the first place free of
// other labels and markers would sit across the front.
TEST_F(DesignSpacePageTest, NoLabelSitsAcrossTheFront) {
  // clang-format off
  const struct { const char* Part; float Loss, Volume; } rows[] = {
      {"T106-31B", 0.60f, 6.0f}, {"T125-31/V2", 0.68f, 5.3f}, {"T125-31", 0.66f, 5.0f},
      {"T106-31A", 0.76f, 4.6f}, {"T94-31B", 0.85f, 4.0f},   {"T114-31", 0.95f, 3.3f},
      {"T106-31", 1.10f, 3.1f},  {"T106-17B", 1.05f, 6.0f},  {"T125-17", 1.1f, 5.0f},
      {"T114-71", 0.80f, 3.6f},  {"T94-23A", 1.65f, 3.08f},  {"T106-17", 1.7f, 3.1f},
  };
  // clang-format on
  const int count = static_cast<int>(std::size(rows));
  for (int i = 0; i < count; ++i) {
    DesignResult& r = ResultsList.Designs[i];
    std::snprintf(r.PartNumber, sizeof r.PartNumber, "%s", rows[i].Part);
    // All the loss is put into copper, so the figure in the table is the design's whole loss.
    r.CoreLoss = 0;
    r.CopperLoss = rows[i].Loss;
    r.CoreVolume = rows[i].Volume;
    r.Price = 1;
  }
  DesignState.DesignCount = count;
  // The same designs are drawn on a large and a small page, since less room brings labels, markers
  // and front closer together.
  for (const auto& [width, height] : {std::pair{Width, Height}, std::pair{700, 540}}) {
    RecordingCanvas canvas(width, height);
    draw_design_space_page(canvas, design_space_view(SpaceMeasure::CoreVolume, 10));
    std::vector<std::pair<Point, Point>> front;
    for (const auto& line : canvas.lines)
      if (line.pen.color == colors::Gray && line.pen.width == 2 && line.from.y != line.to.y)
        front.push_back({line.from, line.to});
    // Seven unbeaten designs make six segments. The last one falls only from volume 3.1 to 3.08
    // and may come out level, in which case the filter drops it, so the test asks for a minimum
    // and not an exact number.
    ASSERT_GE(front.size(), 4u);
    int labelled = 0;
    for (const auto& text : canvas.texts) {
      if (text.text.rfind("T", 0) != 0 || text.text.find('-') == std::string::npos) continue;
      ++labelled;
      const int w = canvas.text_width(text.text), h = canvas.text_height(text.text);
      // Walk each segment pixel by pixel; the line is two pixels wide.
      for (const auto& [a, b] : front) {
        // The longer of the two spans sets the number of steps, so samples are at most one pixel
        // apart: 30 across and 80 down gives 80 steps. The least value of 1 prevents a division by
        // zero when both ends fall on one pixel.
        const int steps = std::max({std::abs(b.x - a.x), std::abs(b.y - a.y), 1});
        for (int s = 0; s <= steps; ++s) {
          const double x = a.x + (b.x - a.x) * double(s) / steps;
          const double y = a.y + (b.y - a.y) * double(s) / steps;
          // The label's box is widened by one pixel on each side, half the width of the line, so a
          // label that only touches the line's edge fails too.
          const bool inside =
              x > text.x - 1 && x < text.x + w + 1 && y > text.y - 1 && y < text.y + h + 1;
          // The assertion ends the test at the first crossing, so one bad label does not report
          // every pixel along it.
          ASSERT_FALSE(inside) << text.text << " at " << text.x << "," << text.y << " crosses the "
                               << "front at " << x << "," << y << " on " << width << "x" << height;
        }
      }
    }
    EXPECT_GE(labelled, count - 2) << "a crowded label may be left out, not most of them";
    // These seven are the designs no other one beats. T94-31B, for example, is missing because
    // T114-71 has less loss, 0.80 against 0.85, and less volume, 3.6 against 4.0.
    for (const char* part :
         {"T106-31B", "T125-31", "T106-31A", "T114-71", "T114-31", "T106-31", "T94-23A"})
      EXPECT_NE(canvas.find_text(part), nullptr) << "the front's " << part << " is named";
  }
}

TEST_F(DesignSpacePageTest, ARunWithoutDesignsSaysSo) {
  // The four designs from the set-up are still in the list, so the count alone must keep them off
  // the page, even with index 0 selected.
  DesignState.DesignCount = 0;
  RecordingCanvas canvas(Width, Height);
  draw_design_space_page(canvas, design_space_view(SpaceMeasure::Price, 0));
  EXPECT_NE(canvas.find_text("NO DESIGN TO SHOW"), nullptr);
  EXPECT_EQ(canvas.find_text("T50-31"), nullptr);
}

}  // namespace
}  // namespace kestrova
