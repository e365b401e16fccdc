// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/data_table_page.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "engine/results_list.h"
#include "state/design_state.h"
#include "support/recording_canvas.h"
#include "support/state_fixture.h"

namespace kestrova {
namespace {

using testing::RecordingCanvas;

// With the recording canvas's 13-pixel font: rows 18 apart, headings at 182 and
// 200, the first row at 227; columns 82 wide, then 54.
constexpr int FirstRowY = 227;
// Two heading rows from 182 end at 218, and half a row of gap gives the first data row: 182 + 2 x
// 18 + 9 = 227.
constexpr int RowHeight = 18;

// The tests set up the global DesignState and ResultsList, draw onto a canvas that records its
// calls, then search the recorded texts, lines and fills. The pixel numbers expected below hold
// for the canvas size each test uses, so changing a size means working them out again.
class DataTablePage : public testing::StateTest {
 protected:
  // A run of `count` designs named P00, P01 ...
  void fill_designs(int count) {
    for (int i = 0; i < count; ++i) {
      DesignResult& row = ResultsList.Designs[i];
      std::snprintf(row.PartNumber, sizeof row.PartNumber, "P%02d", i);
      std::snprintf(row.WireName, sizeof row.WireName, "# 18");
      row.Strands = 1;
      // Turns grow with the index while the other figures repeat, so a row can be told by its name
      // or its turns.
      row.Turns = 10 + i;
      row.Price = 1.5f;
      // The mechanical view, view 1, shows the first figure in column 5 and the third in column 2,
      // which is where the tests below expect 1.00 and 0.800.
      ResultsList.Dims[i] = {1.0f, 5.0f, 0.8f, 0.5f, 0.3f, 0, 0, 0};
    }
    // Rows count as designs only below this number. The first test leaves this and the inductance
    // at their reset values and gets neither part-number cells nor a highlight.
    DesignState.DesignCount = count;
    DesignState.InductanceAtMaxCurrent = 0.1f;
  }

  // The position is written to the global DesignState and not to the request, so each call
  // replaces the selection left by the one before. The canvas is 800 x 600 for either surface.
  RecordingCanvas draw(int position, PageSurface surface = PageSurface::Window) {
    RecordingCanvas canvas(800, 600);
    DataTableRequest request;
    request.Surface = surface;
    DesignState.SelectedDesign = position;
    request.ScrollBarWidth = 16;
    request.TimeText = "Thu Dec 24 00:00:00 2026";
    layout = draw_data_table(canvas, {DesignState, ResultsList}, request);
    return canvas;
  }

  // The part-number cell texts in drawing order, and the y of the bracket.
  static std::vector<std::string> first_cells(const RecordingCanvas& canvas) {
    std::vector<std::string> cells;
    // Part-number cells are picked out by their left edge at x 8 and by the band of ten rows, 227
    // up to but not including 407. A blank row of a filled table is recorded as an empty text, so
    // such a table gives ten entries even past its last design.
    for (const auto& text : canvas.texts)
      if (text.x == 8 && text.y >= FirstRowY && text.y < FirstRowY + 10 * RowHeight)
        cells.push_back(text.text);
    return cells;
  }

  DataTableLayout layout;
};

TEST_F(DataTablePage, BeforeAnyRequirementsOnlyHeadingsBlockAndStatus) {
  const RecordingCanvas canvas = draw(0);
  EXPECT_NE(canvas.find_text("CORE P/N"), nullptr);
  EXPECT_NE(canvas.find_text("Temp Rise"), nullptr);
  const auto* first_line = canvas.find_text("INDUCATANCE AT MAX CURRENT:");
  ASSERT_NE(first_line, nullptr);
  EXPECT_EQ(first_line->x, 22);              // margin 0.028 of 800
  EXPECT_EQ(first_line->y, 39 + 27);         // block top 3F + 1.5U
  EXPECT_TRUE(first_cells(canvas).empty());  // ten blank rows
  EXPECT_TRUE(canvas.lines.empty());         // and no highlight
  EXPECT_NE(canvas.find_text("  0 Designs, First CORE: "), nullptr);
  EXPECT_NE(canvas.find_text("STATUS:"), nullptr);
  EXPECT_EQ(canvas.fills.front().color, colors::Silver);
}

// One selected position with the design index expected in the top row and the row expected to
// carry the highlight.
struct ScrollCase {
  int Position;
  int FirstShown;
  int HighlightedRow;  // 0-based among the ten drawn
};

class DataTableScroll : public DataTablePage, public ::testing::WithParamInterface<ScrollCase> {};

// The view starts five rows above the selection, but not before design 0: position 3 keeps the top
// at 0 and moves the highlight to row 3, while position 6 puts design 1 on top and holds the
// highlight at row 5. Position 55 gives the same view as 40, yet the stored selection must remain
// 55.
TEST_P(DataTableScroll, RowsAroundTheSelectedDesign) {
  const ScrollCase& c = GetParam();
  fill_designs(40);
  const RecordingCanvas canvas = draw(c.Position);
  EXPECT_EQ(DesignState.SelectedDesign, c.Position) << "drawing changed the selection";
  const auto cells = first_cells(canvas);
  ASSERT_EQ(cells.size(), 10u);
  char first[8];
  std::snprintf(first, sizeof first, "P%02d", c.FirstShown);
  EXPECT_EQ(cells[0], c.FirstShown < 40 ? first : "");
  ASSERT_EQ(canvas.lines.size(), 2u);
  const int y = FirstRowY + c.HighlightedRow * RowHeight;
  // The highlight is a pair of level lines one row apart, each one pixel above the top of a row.
  // For row 5, y is 227 + 90 = 317, so they lie at 316 and 334. They run from 0 to 82 + 12 x 54 =
  // 730, the full width of the thirteen columns.
  EXPECT_EQ(canvas.lines[0].from, (Point{0, y - 1}));
  EXPECT_EQ(canvas.lines[0].to, (Point{82 + 12 * 54, y - 1}));
  EXPECT_EQ(canvas.lines[1].from.y, y + RowHeight - 1);
  EXPECT_EQ(canvas.lines[0].pen.color, colors::Red);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Positions, DataTableScroll, ::testing::Values(
    ScrollCase{0,  0,  0},
    ScrollCase{3,  0,  3},
    ScrollCase{5,  0,  5},
    ScrollCase{6,  1,  5},
    ScrollCase{40, 35, 5},
    ScrollCase{55, 35, 5}));
// clang-format on

TEST_F(DataTablePage, UnenteredFirstRequirementShowsItsCaptionWithoutStoringIt) {
  // An empty caption makes the page fall back to its own wording, which must appear in the drawing
  // without being written to the record.
  DesignState.RequirementText[0].Caption[0] = '\0';
  const DesignStateRecord before = DesignState;
  for (const PageSurface surface : {PageSurface::Window, PageSurface::Paper}) {
    // draw() stores the position it is given, so it has to be given the one already in the copy.
    // Any other value would make the comparison below fail through the test's own write.
    DesignState.SelectedDesign = before.SelectedDesign;
    const RecordingCanvas canvas = draw(before.SelectedDesign, surface);
    EXPECT_NE(canvas.find_text("INDUCATANCE AT MAX CURRENT:"), nullptr);
    // Comparing the whole record catches a write to any field, not just to the caption.
    EXPECT_EQ(std::memcmp(&before, &DesignState, sizeof before), 0);
  }
}

// The page draws what its caller hands it, not the program's records: a run
// kept aside draws the same after the records have moved on.
TEST_F(DataTablePage, DrawsTheRecordsItIsHandedNotTheProgramsOwn) {
  fill_designs(12);
  const RecordingCanvas before = draw(7);
  // The copies are taken after the first drawing, so they include selection 7, and both drawings
  // show designs 2 to 11.
  const DesignStateRecord kept_state = DesignState;
  const ResultsListRecord kept_results = ResultsList;
  reset_engine();
  // draw() always passes the global records, so the second drawing is built by hand from the
  // copies.
  RecordingCanvas after(800, 600);
  DataTableRequest request;
  request.ScrollBarWidth = 16;
  request.TimeText = "Thu Dec 24 00:00:00 2026";
  draw_data_table(after, {kept_state, kept_results}, request);
  EXPECT_EQ(first_cells(after), first_cells(before));
  EXPECT_EQ(after.texts.size(), before.texts.size());
  EXPECT_EQ(DesignState.DesignCount, 0) << "drawing wrote the program's state";
}

TEST_F(DataTablePage, PositionsPastTheListAreEmptyRows) {
  fill_designs(38);
  // The terminator goes into the slot just after the last design, index 38.
  std::snprintf(ResultsList.Designs[38].PartNumber, 20, "%s", TerminatorPartNumber);
  // Position 40 puts index 35 on top even though there are only 38 designs. Cell 2 is therefore
  // design 37, cell 3 the terminator in slot 38, and cell 5 the selected, empty position.
  const RecordingCanvas canvas = draw(40);
  const auto cells = first_cells(canvas);
  ASSERT_EQ(cells.size(), 10u);
  EXPECT_EQ(cells[2], "P37");
  EXPECT_EQ(cells[3], TerminatorPartNumber);
  EXPECT_EQ(cells[5], "");  // position 40
  // The arguments after the records are view, row and column. Past the list a number column shows
  // zero in its usual format, while the wire column, 4, stays empty.
  EXPECT_EQ(data_table_cell({DesignState, ResultsList}, 0, 44, 1), "  0.00");
  EXPECT_EQ(data_table_cell({DesignState, ResultsList}, 0, 44, 3), "   0");
  EXPECT_EQ(data_table_cell({DesignState, ResultsList}, 0, 44, 4), "");
  EXPECT_EQ(data_table_cell({DesignState, ResultsList}, 0, 44, 12), "   0.0");
}

TEST_F(DataTablePage, CellFormatsAndTheirPlaceInTheColumn) {
  fill_designs(1);
  DesignResult& row = ResultsList.Designs[0];
  row.DcResistance = 0.01234f;
  row.Strands = 3;
  // The strand count is written before the wire name only when there is more than one strand; with
  // a single strand, further down, the name stands alone.
  EXPECT_EQ(data_table_cell({DesignState, ResultsList}, 0, 0, 4), "  3 x # 18");
  EXPECT_EQ(data_table_cell({DesignState, ResultsList}, 0, 0, 6), "0.0123");
  EXPECT_EQ(data_table_cell({DesignState, ResultsList}, 1, 0, 7), "    10");
  EXPECT_EQ(data_table_cell({DesignState, ResultsList}, 1, 0, 2), " 0.800");
  // The factor is applied while the cell is formatted, so the stored dimension stays 0.8: 0.8 x
  // 25.4 = 20.320.
  DesignState.LengthFactor = 25.4f;  // millimetres
  EXPECT_EQ(data_table_cell({DesignState, ResultsList}, 1, 0, 2), "20.320");
  row.Strands = 1;
  EXPECT_EQ(data_table_cell({DesignState, ResultsList}, 0, 0, 4), "# 18");

  const RecordingCanvas canvas = draw(0);
  // Numbers end at nine tenths of their column: PRICE is column 1, 82 to 136.
  const auto* price = canvas.find_text("  1.50");
  ASSERT_NE(price, nullptr);
  // Six characters of 6 pixels take 36, and nine tenths of 54 is 48.6, so the offset is 12.6, cut
  // to 12, and the text starts at 94.
  EXPECT_EQ(price->x, 82 + static_cast<int>(0.9f * 54 - 6 * 6));
  EXPECT_EQ(price->y, FirstRowY);
}

TEST_F(DataTablePage, RowsWithoutADesignShowNoLeftoverDimensions) {
  fill_designs(3);
  // Lowering the count leaves the dimensions of rows 1 and 2 in memory. Row 2 must read as zero
  // because it is beyond the count, although its slot still holds 1.0 and 0.8.
  DesignState.DesignCount = 1;  // a later run found one design
  DesignState.DataTableView = 1;
  EXPECT_EQ(data_table_cell({DesignState, ResultsList}, 1, 0, 5), "  1.00");
  EXPECT_EQ(data_table_cell({DesignState, ResultsList}, 1, 2, 5), "  0.00");
  EXPECT_EQ(data_table_cell({DesignState, ResultsList}, 1, 2, 2), " 0.000");
}

TEST_F(DataTablePage, HeadingsFollowViewShapeGaugeAndStack) {
  // Only the shape and the stack change between the two drawings, so the differences in the
  // headings come from those two settings.
  DesignState.DataTableView = 1;
  DesignState.CoreShape = ECore;
  DesignState.StackedCores = 2;
  snprintf(DesignState.LengthUnitLabel, sizeof DesignState.LengthUnitLabel, "mm");
  RecordingCanvas canvas = draw(0);
  for (const char* heading : {"A", "B", "C", "BUILD", "W HT", "FLANGE H", "  ( # Stacked )",
                              "CORE DIMENSIONS, mm", "WOUND DIMENSIONS, mm", "AWG"})
    EXPECT_NE(canvas.find_text(heading), nullptr) << heading;
  EXPECT_EQ(canvas.find_text("OD"), nullptr);
  // MAGNETIC, cm stands half a column right of the centre of its own column.
  const auto* magnetic = canvas.find_text("MAGNETIC, cm");
  ASSERT_NE(magnetic, nullptr);
  // The heading is 12 x 6 = 72 pixels wide in a 54-pixel column, so centring gives -9 and it
  // starts left of the column before the half-column shift: 298 - 9 + 27 = 316.
  EXPECT_EQ(magnetic->x, 82 + 4 * 54 + (54 - 12 * 6) / 2 + 27);

  DesignState.CoreShape = Toroid;
  DesignState.StackedCores = 1;
  canvas = draw(0);
  EXPECT_NE(canvas.find_text("HEIGHT"), nullptr);
  EXPECT_EQ(canvas.find_text("  ( # Stacked )"), nullptr);
}

TEST_F(DataTablePage, RequirementBlockHidesLinesAndStartsItsSecondColumn) {
  DesignState.ApplicationType = PowerlineFrequency;
  for (int line = 0; line < 9; ++line)
    std::snprintf(DesignState.RequirementText[line].Caption, 32, "REQUIREMENT LINE %d", line);
  std::snprintf(DesignState.RequirementText[3].Value, 16, "42");
  const RecordingCanvas canvas = draw(0);
  EXPECT_EQ(canvas.find_text("REQUIREMENT LINE 5"), nullptr);
  EXPECT_EQ(canvas.find_text("REQUIREMENT LINE 6"), nullptr);
  const auto* line4 = canvas.find_text("REQUIREMENT LINE 4");
  ASSERT_NE(line4, nullptr);
  EXPECT_EQ(line4->x, 400);
  EXPECT_EQ(line4->y, 39 + 27);
  // Values end at the value width, 0.3 of the layout.
  EXPECT_EQ(canvas.find_text("42")->x, 22 + 240 - 12);
}

TEST_F(DataTablePage, NarrowWindowKeepsItsLayoutWidth) {
  RecordingCanvas canvas(300, 600);
  DataTableRequest request;
  request.ScrollBarWidth = 16;
  const DataTableLayout narrow = draw_data_table(canvas, {DesignState, ResultsList}, request);
  // The layout has a least width of 540 pixels, so on this 300-pixel canvas the scroll bar lies
  // beyond the right edge, at 476.
  const int layout_width = static_cast<int>(3.6f * 25 * 6);
  EXPECT_EQ(narrow.ScrollBarLeft, layout_width - 64);
  EXPECT_EQ(narrow.ScrollBarTop, 2 * RowHeight + 182);
  // The bar starts below the headings at 218 and is 189 high, so it ends at 407 with the tenth
  // row.
  EXPECT_EQ(narrow.ScrollBarHeight, static_cast<int>(10.5f * RowHeight));
}

TEST_F(DataTablePage, PaperHasTheHeaderAndNoStatus) {
  fill_designs(4);
  RecordingCanvas canvas(1100, 850);
  // A pen colour other than the highlight's red shows that paper output keeps the pen it was
  // given.
  canvas.pen.color = colors::Blue;
  DataTableRequest request;
  request.Surface = PageSurface::Paper;
  DesignState.SelectedDesign = 2;
  request.TimeText = "Thu Dec 24 00:00:00 2026";
  draw_data_table(canvas, {DesignState, ResultsList}, request);
  const auto* title = canvas.find_text("KESTROVA INDUCTORS FOR POWER FILTER APPLICATIONS");
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->font.height, 16);
  // Half a row (7) between the title's cell and the application line at 85 - 21.
  const auto* application = canvas.find_text("DC BIASED OUTPUT FILTER INDUCTOR");
  ASSERT_NE(application, nullptr);
  EXPECT_EQ(application->y, 85 - 21);
  EXPECT_EQ(title->y, 85 - 21 - 16 - 7);
  const auto* name = canvas.find_text("ELECTRICAL PROPERTIES DATA");
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(name->x, 30);
  EXPECT_EQ(name->y, 85);
  EXPECT_NE(canvas.find_text("Thu Dec 24 00:00:00 2026"), nullptr);
  EXPECT_NE(canvas.find_text("P03"), nullptr);
  EXPECT_EQ(canvas.find_text("STATUS:"), nullptr);
  EXPECT_TRUE(canvas.fills.empty());
  ASSERT_EQ(canvas.lines.size(), 2u);
  EXPECT_EQ(canvas.lines[0].pen.color, colors::Blue);  // the printer's own pen
  EXPECT_EQ(canvas.lines[0].to.x, 112 + 12 * 75);
}

TEST(DataTableButtons, PlacedFromTheWindowWidth) {
  const DataTableButtons b = data_table_buttons(1000);
  // The buttons are 180 wide and start 182 apart, which leaves 2 pixels between them: 45 + 4 x 182
  // = 773.
  EXPECT_EQ(b.Width, 180);
  EXPECT_EQ(b.Left[0], 45);
  EXPECT_EQ(b.Left[1], 227);
  EXPECT_EQ(b.Left[4], 773);
}

}  // namespace
}  // namespace kestrova
