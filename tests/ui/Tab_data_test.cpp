// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Tab_data.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/requirement_entry.h"
#include "engine/results_list.h"
#include "platform/screen.h"
#include "state/design_state.h"
#include "support/message_recorder.h"
#include "support/state_fixture.h"
#include "ui/DesignSpace.h"
#include "ui/Graphic2.h"
#include "ui/design_results.h"
#include "ui/forms.h"
#include "ui/page_windows_support.h"

namespace kestrova::ui {
namespace {

// Runs the results table window against a recording canvas and a recording printer, so that tests
// can look up the drawn text, lines and fonts. Rows come either from list_designs, which fills
// ResultsList by hand, or from a real design run after accept_requirements. Selection is shared
// state: the scroll bar, keys, wheel, clicks and the design space window end in
// DesignState.SelectedDesign. The graph window is registered in forms(), and so is the table
// itself in tests where a run should bring it up.
class DataFormTest : public testing::StateTest {
 protected:
  void SetUp() override {
    StateTest::SetUp();
    platform::set_screen_size_for_layout(platform::ScreenSize{1024, 768});
    graphs = std::make_unique<TGraphicsForm>();
    forms().GraphicsForm = graphs.get();
    form = std::make_unique<TDataForm1>();
    form->set_window_canvas(&window);
    form->set_print_target(&printer);
  }
  void TearDown() override {
    // The table goes first, while its canvas and the graph window still exist; then forms() is
    // cleared before the graph window it names is destroyed.
    form.reset();
    forms() = Forms{};
    graphs.reset();
    platform::set_screen_size_for_layout(std::nullopt);
  }

  // Fills rows T00-31, T01-31 and so on without running the engine. The count bounds what can be
  // selected, and the suffix after the dash names the material the graph buttons use.
  void list_designs(int count) {
    for (int i = 0; i < count; ++i) {
      DesignResult& row = ResultsList.Designs[i];
      std::snprintf(row.PartNumber, sizeof row.PartNumber, "T%02d-31", i);
      row.Turns = 20;
      row.CoreLoss = 0.5f;
    }
    DesignState.DesignCount = count;
    DesignState.InductanceAtMaxCurrent = 0.1f;
  }

  // On screen and active, as the user has it: paints reach the canvas and the
  // window's keys are live.
  void show_table() {
    form->show_form();
    QApplication::setActiveWindow(form.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  }

  // Each drawing on the window starts by filling it.
  int window_drawings() const { return static_cast<int>(window.fills.size()); }

  testing::RecordingCanvas window{972, 514};
  testing::RecordingPrinter printer;
  std::unique_ptr<TGraphicsForm> graphs;
  std::unique_ptr<TDataForm1> form;
};

TEST_F(DataFormTest, PlacedFromTheScreenWithItsFont) {
  EXPECT_EQ(form->geometry(), QRect(25, 128, 972, 514));
  EXPECT_EQ(form->font().pixelSize(), 13);  // 10 points on a 1024-pixel screen
  EXPECT_EQ(form->ScrollBar1()->maximum(), 40);
  EXPECT_EQ(form->button("PrintBtn")->text(), "PRINT");
  // Both casts cut off the fraction: a frame 972 wide gives b = 174 from 174.96, and the button
  // then starts at 747 from 747.5.
  const int b = static_cast<int>(0.18 * form->frameGeometry().width());
  EXPECT_EQ(form->button("T_RiseBtn")->x(), static_cast<int>(4.25 * b + 8));
}

TEST_F(DataFormTest, ScrollBarSelectsTheDesignAndRedraws) {
  list_designs(20);
  form->ScrollBar1()->setValue(7);
  EXPECT_EQ(DesignState.SelectedDesign, 7);
  EXPECT_EQ(window_drawings(), 1);
  // Rows from position 2; the highlighted one is the sixth drawn.
  EXPECT_NE(window.find_text("T02-31"), nullptr);
  EXPECT_EQ(window.find_text("T01-31"), nullptr);
  // The highlight is a pair of lines, the first one pixel above the y of the selected row's text.
  ASSERT_EQ(window.lines.size(), 2u);
  EXPECT_EQ(window.lines[0].from.y + 1, window.find_text("T07-31")->y);
}

// The keys move the selection whatever button has the focus; the wheel over
// the rows scrolls them and a click selects the row under it, in both views.
TEST_F(DataFormTest, KeysWheelAndClicksDriveTheSelection) {
  list_designs(20);
  show_table();
  // The steps run in order on 20 designs, rows 0 to 19. A page is ten rows: 2 goes to 12, then 22
  // is held at 19, and PageUp from 19 gives 9. Up at row 0 stays there.
  struct Step {
    Qt::Key key;
    int selected;
  };
  // clang-format off
  const Step steps[] = {
      {Qt::Key_Down, 1}, {Qt::Key_Down, 2},   {Qt::Key_PageDown, 12}, {Qt::Key_PageDown, 19},
      {Qt::Key_Up, 18},  {Qt::Key_Home, 0},   {Qt::Key_Up, 0},        {Qt::Key_End, 19},
      {Qt::Key_PageUp, 9},
  };
  // clang-format on
  for (const char* view : {"ELECTRICAL", "DIMENSIONS"}) {
    QPushButton* focused = form->button(view);
    QTest::mouseClick(focused, Qt::LeftButton);
    // The second view starts with the selection the first one left at 12, so Home sets both passes
    // to row 0 before the steps.
    QTest::keyClick(focused, Qt::Key_Home);
    for (const Step& step : steps) {
      QTest::keyClick(focused, step.key);
      EXPECT_EQ(DesignState.SelectedDesign, step.selected) << view << " key " << step.key;
      EXPECT_EQ(form->ScrollBar1()->value(), step.selected);
      EXPECT_EQ(QApplication::focusWidget(), focused) << "the key moved the focus";
    }
    // Position 9 is the sixth row drawn; the click lands inside the row of 11.
    window.clear();
    form->repaint();
    const auto* row11 = window.find_text("T11-31");
    ASSERT_NE(row11, nullptr) << view;
    QTest::mouseClick(form.get(), Qt::LeftButton, {}, QPoint(row11->x + 2, row11->y + 3));
    EXPECT_EQ(DesignState.SelectedDesign, 11) << view;

    const QPoint over_rows(row11->x + 2, row11->y + 3);
    // Qt counts 120 units for a wheel notch and negative values scroll down: from row 11, two down
    // and one up end on 12.
    for (const int notches : {-2, 1}) {
      QWheelEvent wheel(over_rows, form->mapToGlobal(over_rows), {}, {0, 120 * notches},
                        Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
      QApplication::sendEvent(form.get(), &wheel);
    }
    EXPECT_EQ(DesignState.SelectedDesign, 12) << view << ": two notches down, one up";
  }
}

// A click on a row past the run's designs selects nothing.
TEST_F(DataFormTest, AClickOnAnEmptyRowKeepsTheSelection) {
  list_designs(3);
  show_table();
  form->ScrollBar1()->setValue(1);
  const auto* last = window.find_text("T02-31");
  ASSERT_NE(last, nullptr);
  const int row_height = window.find_text("T02-31")->y - window.find_text("T01-31")->y;
  // Two row heights below the last design is where row 4 would be, past rows 0 to 2 that the run
  // holds.
  QTest::mouseClick(form.get(), Qt::LeftButton, {}, QPoint(last->x + 2, last->y + 2 * row_height));
  EXPECT_EQ(DesignState.SelectedDesign, 1);
}

// Scrolled down before, a new run's table starts at its first design.
TEST_F(DataFormTest, ANewRunStartsTheTableAtItsTop) {
  forms().DataForm1 = form.get();
  list_designs(20);
  show_table();
  form->ScrollBar1()->setValue(11);
  DesignState.ApplicationType = DcBiased;
  // The strings follow the requirement fields 0 to 10: 100 uH, 5 A, 12 V on, 5 V off, 100 kHz, and
  // one stacked core and one strand at the end. Fields 3 and 4 are left blank.
  ASSERT_TRUE(
      accept_requirements({"100", "0", "5", "", "", "12", "5", "100", "55", "1", "1"}).Accepted);
  window.clear();
  run_design_and_show_results();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
  form->repaint();
  EXPECT_EQ(form->ScrollBar1()->value(), 0);
  EXPECT_EQ(DesignState.SelectedDesign, 0);
  const auto* first = window.find_text(ResultsList.Designs[0].PartNumber);
  ASSERT_NE(first, nullptr);
  ASSERT_GE(window.lines.size(), 2u);
  // A run may draw the table more than once, so the last pair of lines is taken as the highlight
  // of the latest drawing.
  EXPECT_EQ(window.lines[window.lines.size() - 2].from.y + 1, first->y) << "highlight on row 0";
}

TEST_F(DataFormTest, DesignSpaceOpensOnTheRunAndAClickOnAPointSelectsItsDesign) {
  list_designs(5);
  for (int i = 0; i < 5; ++i) {
    ResultsList.Designs[i].CopperLoss = 0.2f * static_cast<float>(i + 1);
    ResultsList.Designs[i].CoreVolume = 1.0f + static_cast<float>(4 - i);
    ResultsList.Designs[i].Price = 0.5f + static_cast<float>(i);
  }
  form->button("DesignSpaceBtn")->click();
  TDesignSpaceForm* space = form->DesignSpaceForm();
  ASSERT_NE(space, nullptr);
  EXPECT_TRUE(space->isVisible());

  for (const SpaceMeasure measure : {SpaceMeasure::CoreVolume, SpaceMeasure::Price}) {
    // MeasureBtn switches between the two measures and its text names the one it would switch to,
    // so it is clicked only when the wanted measure is not yet shown.
    if (space->measure() != measure) space->MeasureBtn()->click();
    const SpaceLayout layout =
        design_space_layout(space->width(), space->height(), design_space_view(measure, -1));
    for (const int row : {3, 1}) {
      ASSERT_TRUE(layout.Shown[row]);
      // The click lands 2 and 1 pixels off the point, so a near hit must be enough. Row 3 comes
      // before row 1 so that each click changes the selection.
      space->PointClick(layout.Pixel[row].x + 2, layout.Pixel[row].y + 1);
      EXPECT_EQ(form->ScrollBar1()->value(), row);
      EXPECT_EQ(DesignState.SelectedDesign, row);
    }
    space->PointClick(2, 2);  // no point there: the selection stays
    EXPECT_EQ(DesignState.SelectedDesign, 1);
  }
  EXPECT_EQ(space->MeasureBtn()->text(), "SHOW VOLUME");
}

TEST_F(DataFormTest, ViewButtonsSwitchTableAndCaption) {
  form->button("DIMENSIONS")->click();
  EXPECT_EQ(DesignState.DataTableView, 1);
  EXPECT_EQ(form->windowTitle(), "DIMENSIONAL PROPERTIES DATA");
  EXPECT_NE(window.find_text("WOUND DIMENSIONS, in"), nullptr);
  window.clear();
  form->button("ELECTRICAL")->click();
  EXPECT_EQ(DesignState.DataTableView, 0);
  EXPECT_EQ(form->windowTitle(), "ELECTRICAL PROPERTIES DATA");
  EXPECT_NE(window.find_text("Core Loss"), nullptr);
}

TEST_F(DataFormTest, PrintDrawsOnceOnThePrinterThenOnTheWindow) {
  list_designs(3);
  form->button("PrintBtn")->click();
  EXPECT_EQ(printer.pages_begun, 1);
  EXPECT_EQ(printer.pages_ended, 1);
  EXPECT_NE(printer.page.find_text("KESTROVA INDUCTORS FOR POWER FILTER APPLICATIONS"), nullptr);
  EXPECT_NE(printer.page.find_text("T02-31"), nullptr);
  EXPECT_EQ(printer.page.find_text("STATUS:"), nullptr);
  // The paper font keeps the window's point size (13 screen pixels, 13 paper
  // pixels); the title is 1.25 times that, the rest 0.8 of the title's.
  EXPECT_EQ(printer.page.find_text("KESTROVA INDUCTORS FOR POWER FILTER APPLICATIONS")->font.height,
            16);
  // In whole pixels: 13 x 1.25 = 16.25 gives the title 16, and 16 x 0.8 = 12.8 gives 12, cut off
  // and not rounded.
  EXPECT_EQ(printer.page.find_text("ELECTRICAL PROPERTIES DATA")->font.height, 12);
  EXPECT_EQ(window_drawings(), 1);
  EXPECT_NE(window.find_text("STATUS:"), nullptr);
  // The request is cleared once the page is done, so later drawings go to the window again.
  EXPECT_FALSE(form->TablePrintRequested());
}

TEST_F(DataFormTest, CtrlPPrintsTheTable) {
  list_designs(3);
  show_table();
  QTest::keyClick(form->button("ELECTRICAL"), Qt::Key_P, Qt::ControlModifier);
  EXPECT_EQ(printer.pages_begun, 1);
  EXPECT_NE(printer.page.find_text("KESTROVA INDUCTORS FOR POWER FILTER APPLICATIONS"), nullptr);
}

TEST_F(DataFormTest, ADesignRunBringsTheTableWithItsRows) {
  forms().DataForm1 = form.get();
  DesignState.ApplicationType = DcBiased;
  ASSERT_TRUE(
      accept_requirements({"100", "0", "5", "", "", "12", "5", "100", "55", "1", "1"}).Accepted);
  run_design_and_show_results();
  QApplication::processEvents();  // the window paints once it is on screen
  EXPECT_TRUE(form->isVisible());
  ASSERT_GT(DesignState.DesignCount, 0);
  EXPECT_NE(window.find_text(ResultsList.Designs[0].PartNumber), nullptr);
  EXPECT_NE(window.find_text("INDUCTANCE AT MAX CURRENT:"), nullptr);
}

// The run's messages wait for its end: when one is told, the table is whole
// (its terminator row stored). This run ends at the end of the catalog with
// two designs, which it reports before it stores the terminator.
TEST_F(DataFormTest, ARunTellsItsMessagesOnceItsResultsAreWhole) {
  struct Told {
    std::string Title;
    bool Whole;
  };
  std::vector<Told> told;
  const MessageSink previous =
      set_message_sink([&told](const std::string&, const std::string& title) {
        // The size test comes first because a full list has no row left for the terminator: a
        // count equal to ResultsListSize would index past the end.
        const int count = DesignState.DesignCount;
        told.push_back(
            {title, count < ResultsListSize && std::strcmp(ResultsList.Designs[count].PartNumber,
                                                           TerminatorPartNumber) == 0});
      });
  DesignState.ApplicationType = DcBiased;
  ASSERT_TRUE(
      accept_requirements({"20000", "0", "5", "", "", "12", "5", "100", "55", "1", "1"}).Accepted);
  run_design_and_show_results();
  // The sink refers to the local told, so the previous one is put back before an ASSERT can leave
  // the test.
  set_message_sink(previous);
  ASSERT_FALSE(told.empty());
  for (const Told& t : told) EXPECT_TRUE(t.Whole) << t.Title;
}

TEST_F(DataFormTest, InductanceOpensTheGraphOnlyForADesign) {
  form->button("InductanceBtn")->click();
  EXPECT_FALSE(graphs->isVisible());
  list_designs(1);
  // The same button did nothing above with no design listed; with one, the material comes from the
  // end of its part number, T00-31.
  form->button("InductanceBtn")->click();
  EXPECT_TRUE(graphs->isVisible());
  EXPECT_EQ(DesignState.GraphKind, 7);
  EXPECT_EQ(DesignState.GraphSource, 0);
  EXPECT_STREQ(DesignState.GraphMaterial, "-31");
}

TEST_F(DataFormTest, TemperatureRiseShowsItsDataErrorInsteadOfTheGraph) {
  testing::MessageRecorder messages;
  list_designs(1);
  // The material suffix decides the outcome: -63 brings the message, and changing it back to -31
  // below lets the same button open graph kind 9.
  std::snprintf(ResultsList.Designs[0].PartNumber, 20, "T00-63");
  form->button("T_RiseBtn")->click();
  EXPECT_FALSE(graphs->isVisible());
  ASSERT_EQ(messages.count_titled(" DATA ERROR.  UNABLE TO DISPLAY AGING"), 1);
  EXPECT_EQ(messages.messages()[0].Text, " -63 and -71 MATERIALS EXHIBIT NEGLIGABLE AGING");

  std::snprintf(ResultsList.Designs[0].PartNumber, 20, "T00-31");
  form->button("T_RiseBtn")->click();
  EXPECT_TRUE(graphs->isVisible());
  EXPECT_EQ(DesignState.GraphKind, 9);
}

}  // namespace
}  // namespace kestrova::ui
