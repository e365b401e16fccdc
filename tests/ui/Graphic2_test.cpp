// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Graphic2.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "platform/screen.h"
#include "state/design_state.h"
#include "support/message_recorder.h"
#include "support/state_fixture.h"
#include "ui/page_windows_support.h"

namespace kestrova::ui {
namespace {

// Runs the graph window against a recording canvas and a recording printer, so the tests read back
// the texts and fills it drew instead of comparing pixels. DesignState chooses the graph through
// GraphKind, GraphSource and GraphMaterial, and FormActivate() draws it and sets the labels.
// Printing draws on the printer's page first and then on the window again. The form works on
// pointers to both recorders, so they are declared before it and outlive it.
class GraphFormTest : public testing::StateTest {
 protected:
  void SetUp() override {
    StateTest::SetUp();
    platform::set_screen_size_for_layout(platform::ScreenSize{1024, 768});
    // The form takes its geometry from the screen size when it is constructed, so that size has to
    // be set first.
    form = std::make_unique<TGraphicsForm>();
    form->set_window_canvas(&window);
    form->set_print_target(&printer);
    DesignState.GraphKind = 2;
    DesignState.GraphMaterial[0] = '\0';
  }
  void TearDown() override {
    form.reset();
    platform::set_screen_size_for_layout(std::nullopt);
  }

  // A drawing on the window starts with one fill, so the number of fills is the number of drawings
  // since the last clear().
  int window_drawings() const { return static_cast<int>(window.fills.size()); }

  testing::RecordingCanvas window{768, 512};
  testing::RecordingPrinter printer;
  std::unique_ptr<TGraphicsForm> form;
};

TEST_F(GraphFormTest, PlacedFromTheScreenWithThePrintButtonHidden) {
  // On 1024 x 768 this is an eighth of the width and a quarter of the height for the corner, then
  // three quarters by two thirds for the size.
  EXPECT_EQ(form->geometry(), QRect(128, 192, 768, 512));
  EXPECT_EQ(form->TitleLabel()->text(), "TITLE");
  EXPECT_FALSE(form->Button_PrintGraph()->isVisibleTo(form.get()));
}

TEST_F(GraphFormTest, DrawingSetsTheLabelsAndShowsPrintGraph) {
  form->FormActivate();
  EXPECT_EQ(form->TitleLabel()->text(), "PERCENT INITIAL PERMEABILITY vs DC BIAS");
  EXPECT_EQ(form->X_Label()->text(), "DC BIAS IN OERSTEADS");
  EXPECT_EQ(form->Y_label()->text(), "% PERM");
  EXPECT_TRUE(form->Button_PrintGraph()->isVisibleTo(form.get()));
  EXPECT_EQ(window_drawings(), 1);
  EXPECT_NE(window.find_text("-31"), nullptr);
}

TEST_F(GraphFormTest, CtrlPPrintsTheGraphOnceItIsDrawn) {
  form->show_form();
  QApplication::setActiveWindow(form.get());
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  QTest::keyClick(form.get(), Qt::Key_P, Qt::ControlModifier);
  EXPECT_EQ(printer.pages_begun, 1);
  EXPECT_NE(printer.page.find_text("PERCENT INITIAL PERMEABILITY vs DC BIAS"), nullptr);
}

TEST_F(GraphFormTest, PrintGraphDrawsOnceOnThePageThenOnTheWindow) {
  form->FormActivate();
  // Forgets the drawing made by FormActivate(), so that the single drawing counted below is the
  // one that follows the printing.
  window.clear();
  form->Button_PrintGraph()->click();
  EXPECT_EQ(printer.pages_begun, 1);
  EXPECT_EQ(printer.pages_ended, 1);
  const auto* title = printer.page.find_text("PERCENT INITIAL PERMEABILITY vs DC BIAS");
  ASSERT_NE(title, nullptr);
  // 13 x 1.5 is 19.5, and the fraction is dropped.
  EXPECT_EQ(title->font.height, 19);  // the window's 13 pixels, 1.5 times
  EXPECT_NE(printer.page.find_text("DC BIAS IN OERSTEADS"), nullptr);
  EXPECT_NE(printer.page.find_text("-31"), nullptr);
  // The page gets no background fill, unlike the window.
  EXPECT_TRUE(printer.page.fills.empty());
  EXPECT_EQ(window_drawings(), 1);
  EXPECT_FALSE(form->GraphPrintRequested());
  EXPECT_TRUE(form->Button_PrintGraph()->isVisibleTo(form.get()));
}

TEST_F(GraphFormTest, AgingDataErrorIsToldOncePerOpeningNotAtEveryPaint) {
  testing::MessageRecorder messages;
  DesignState.GraphKind = 9;  // of an empty results row: no operating data
  DesignState.GraphSource = 0;
  form->FormActivate();
  // Two drawings in a row stand for repeated paints. The message waits for the event loop, so
  // nothing is recorded until processEvents() runs, and then it appears once for both.
  form->FormActivate();
  EXPECT_TRUE(messages.messages().empty());  // never from inside a paint
  QApplication::processEvents();
  EXPECT_EQ(messages.count_titled("Graph Data ERROR"), 1);
  form->close();  // as every opener does before showing the window again
  form->FormActivate();
  QApplication::processEvents();
  // The recorder keeps counting from the start of the test, so 2 means one more message: closing
  // the window allowed the error to be told again.
  EXPECT_EQ(messages.count_titled("Graph Data ERROR"), 2);
}

TEST_F(GraphFormTest, ResizingDrawsAtTheNewSize) {
  form->show();
  QApplication::processEvents();
  window.clear();
  form->resize(900, 600);
  QApplication::processEvents();
  // One resize may lead to several paints, so only a lower bound is checked.
  EXPECT_GE(window_drawings(), 1);
  // The window's labels keep to the frame's margins at the new size.
  EXPECT_EQ(form->TitleLabel()->width(), 900);
  EXPECT_LE(form->Y_label()->geometry().bottom(), 600 / 12) << "above the plot";
}

// The y name stands on one line above the y tick labels, clear of the window's
// edge and of the centred title, for the longest names and titles and on the
// window sizes of small and large screens.
TEST_F(GraphFormTest, YAxisNameStandsOnOneLineAboveThePlotClearOfTheTitle) {
  // The last three are what the window's fractions give on screens of 1024 x 768, 1280 x 1024 and
  // 1920 x 1080; for the second, two thirds of 1024 is 682.67, rounded to 683.
  const QSize sizes[] = {{640, 480}, {768, 512}, {960, 683}, {1440, 720}};
  for (const QSize size : sizes) {
    form->resize(size);
    for (int kind : {6, 8, 9}) {
      DesignState.GraphKind = kind;
      form->FormActivate();
      const QLabel& name = *form->Y_label();
      const QLabel& title = *form->TitleLabel();
      const int name_width = name.fontMetrics().horizontalAdvance(name.text());
      // The title label spans the whole window, so its own left edge says nothing about where the
      // centred text begins; that is worked out from the text's width.
      const int title_left =
          (size.width() - title.fontMetrics().horizontalAdvance(title.text())) / 2;
      const std::string at = std::to_string(kind) + " at " + std::to_string(size.width());
      EXPECT_GE(name.x(), 8) << at;
      EXPECT_LE(name_width, name.width()) << at;
      EXPECT_LT(name.x() + name_width, title_left) << at;
      EXPECT_LE(name.geometry().bottom(), size.height() / 12) << at;
      EXPECT_GE(name.y(), 0) << at;
    }
  }
}

}  // namespace
}  // namespace kestrova::ui
