// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/REQMNTS1.h"

#include <QClipboard>

#include "engine/results_list.h"
#include "state/design_state.h"
#include "support/design_setup.h"
#include "support/fuzzy.h"
#include "support/message_recorder.h"
#include "window_fixture.h"

namespace kestrova::ui {
namespace {

// Types into the requirements window and checks what it stores in DesignState, what it refuses and
// how it lays itself out for different applications. A test sets ApplicationType and shows the
// form through open, which loads that application's row of RequirementTable into the Param fields.
// Enter moves on from a field and refreshes the derived values, and OK either reports a data entry
// error or stores the entries and runs the design. The last test, outside the fixture, builds the
// window at several screen sizes and measures its geometry.
class RequirementsWindowTest : public testing::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    form = std::make_unique<TReqtForm1>();
  }
  void TearDown() override {
    form.reset();
    WindowTest::TearDown();
  }
  void open(int application) {
    // ApplicationType is set before the window is shown, because activation picks the fields,
    // captions and lists from it.
    DesignState.ApplicationType = static_cast<std::uint8_t>(application);
    show_active(*form);
  }
  std::string text(int k) const { return form->Param(k)->text().toStdString(); }
  std::string caption(const char* name) const { return form->label(name)->text().toStdString(); }
  // isVisibleTo asks whether the label would show if the form were shown, so a hidden row is told
  // apart from a form that is off screen.
  bool shown(const char* name) const { return form->label(name)->isVisibleTo(form.get()); }
  // Leaves field k for the next one, as Enter does.
  void leave(int k) { QTest::keyClick(form->Param(k), Qt::Key_Return); }

  std::unique_ptr<TReqtForm1> form;
};

TEST_F(RequirementsWindowTest, OkStoresTheEntriesAndRunsTheDesign) {
  open(DcBiased);
  testing::MessageRecorder messages;
  type_into(*form->Param(0), "100");
  leave(0);
  type_into(*form->Param(2), "5");
  leave(2);
  type_into(*form->Param(5), "12");
  leave(5);
  type_into(*form->Param(6), "5");
  leave(6);
  type_into(*form->Param(7), "100");
  QTest::keyClick(form->Param(7), Qt::Key_Return);
  QTest::keyClick(form->Param(8), Qt::Key_Return);  // Enter, Enter presses OK

  const float* cells = DesignState.RequirementTable[DcBiased];
  // The field takes microhenries and the table keeps millihenries, so 100 typed is 0.1 here, while
  // RequirementText keeps the typed characters. Current and frequency are stored as typed.
  EXPECT_TRUE(testing::fuzzy_equal(cells[0], 0.1f));
  EXPECT_EQ(cells[2], 5);
  EXPECT_EQ(cells[7], 100);
  EXPECT_TRUE(testing::fuzzy_equal(DesignState.InductanceAtMaxCurrent, 0.1f));
  EXPECT_STREQ(DesignState.RequirementText[0].Value, "100");
  EXPECT_GT(DesignState.DesignCount, 0);
  EXPECT_GT(result_at(0).Turns, 0);
  ASSERT_EQ(messages.messages().size(), 1u);
  EXPECT_EQ(messages.messages()[0].Text, testing::format_count_message(DesignState.DesignCount));
}

TEST_F(RequirementsWindowTest, RejectionShowsTheEntryMessageAndKeepsTheTexts) {
  // clang-format off
  struct Case { int field; const char* typed; const char* message; };
  const Case cases[] = {
      {2, "5A",  "INVALID CHARACTER in Parameter 2.  5A "},
      {9, "1.5", "INVALID CHARACTER in Parameter 9.  1.5 "},
      {2, "",    "SPECIFIED INDUCTANCE:  0.0 nH is beyond the 100 nH lower Limit "},  // empty reads 0
      {10, "0",  "ERROR: STACKED CORES and MIN WIRE STRANDS MUST BE GREATER THAN ZERO"},
  };
  // clang-format on
  for (const Case& c : cases) {
    // Opening again reloads the fields from the table. Without it the 5A typed by the first case
    // would still be in field 2 and could be reported in place of the later errors.
    open(DcBiased);
    testing::MessageRecorder messages;
    form->Param(c.field)->setText(c.typed);
    form->button("Button_OK")->click();
    ASSERT_EQ(messages.messages().size(), 1u) << c.typed;
    EXPECT_EQ(messages.messages()[0].Text, c.message);
    EXPECT_EQ(messages.messages()[0].Title, "DATA ENTRY ERROR");
    EXPECT_EQ(text(c.field), c.typed);
    EXPECT_EQ(DesignState.DesignCount, 0);
  }
}

// A field keeps characters, not bytes: pasted two-byte letters are refused
// whole and quoted as they were pasted.
TEST_F(RequirementsWindowTest, PastedMultibyteTextIsRefusedLegibly) {
  open(DcBiased);
  testing::ReturnClosedMessageBoxes boxes;
  QApplication::clipboard()->setText(
      QString::fromUtf8("10\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9"));
  form->Param(0)->setFocus();
  // The paste has to replace the loaded text; without the selection it would be inserted beside it
  // and the quoted message would differ.
  form->Param(0)->selectAll();
  QTest::keyClick(form->Param(0), Qt::Key_V, Qt::ControlModifier);
  QTest::mouseClick(form->button("Button_OK"), Qt::LeftButton);
  ASSERT_EQ(boxes.count(), 1);
  // The message holds one letter fewer than the clipboard: the field cuts the paste at its length
  // limit, counted in characters, so the cut falls between two letters and not inside one.
  EXPECT_EQ(boxes.shown[0],
            QString::fromUtf8("INVALID CHARACTER in Parameter 0.  "
                              "10\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9 "));
}

TEST_F(RequirementsWindowTest, LayoutFollowsTheApplication) {
  // clang-format off
  struct Case { int app; bool row3, row5, row6; const char* unit2; const char* unit7; bool shape_list; };
  const Case cases[] = {
      {PowerlineFrequency, true,  false, false, "AMPERES RMS", "HERTZ",  true},
      {ControlledSwing,    true,  true,  true,  "AMPERES",     "kHERTZ", true},
      {WideSwing,          true,  true,  true,  "AMPERES",     "kHERTZ", false},
      {PfcBoost,           false, true,  true,  "AMPERES",     "kHERTZ", true},
      {Resonant,           false, true,  false, "AMPERES",     "kHERTZ", true},
      {DcBiased,           false, true,  true,  "AMPERES",     "kHERTZ", true},
  };
  // clang-format on
  for (const Case& c : cases) {
    // One window goes through all the cases, so rows hidden for one application must come back for
    // a later one. Label16, for example, is off for PowerlineFrequency, on for ControlledSwing,
    // off for Resonant and on again for DcBiased.
    open(c.app);
    EXPECT_EQ(shown("Label3"), c.row3) << c.app;
    EXPECT_EQ(form->Param(4)->isVisibleTo(form.get()), c.row3) << c.app;
    EXPECT_EQ(shown("Label5"), c.row5) << c.app;
    EXPECT_EQ(shown("Label16"), c.row6) << c.app;
    EXPECT_EQ(caption("Label12"), c.unit2) << c.app;
    EXPECT_EQ(caption("Label17"), c.unit7) << c.app;
    EXPECT_EQ(form->ShapeBox()->isVisibleTo(form.get()), c.shape_list) << c.app;
    EXPECT_EQ(shown("Label39"), !c.shape_list) << c.app;
    EXPECT_EQ(caption("LabelApplication"), ApplicationCaptions[c.app]);
  }
  EXPECT_EQ(caption("Label2"), "MAXIMUM CURRENT");
  open(Resonant);
  EXPECT_EQ(caption("Label2"), "PEAK CURRENT");
}

TEST_F(RequirementsWindowTest, ShapeAndWindingAreRememberedAcrossApplications) {
  open(DcBiased);
  form->ShapeBox()->setCurrentIndex(ECore);
  form->ShapeBoxChange(ECore);
  open(WideSwing);
  EXPECT_EQ(DesignState.CoreShape, Composite);
  // WideSwing forces Composite, yet the shape chosen earlier returns here, so the forced value
  // must not overwrite the remembered one.
  open(Resonant);
  EXPECT_EQ(DesignState.CoreShape, ECore);
  EXPECT_EQ(DesignState.WindingType, SingleLayer);
  EXPECT_EQ(form->WindgBox()->currentIndex(), SingleLayer);
  open(PfcBoost);
  EXPECT_EQ(DesignState.WindingType, FullWindow);
  // Activations select in the lists; they never add to them.
  EXPECT_EQ(form->ShapeBox()->count(), 3);
  EXPECT_EQ(form->WindgBox()->count(), 2);
}

TEST_F(RequirementsWindowTest, LeavingAFieldShowsRippleAndResonantFrequency) {
  open(DcBiased);
  form->Param(0)->setText("10");
  form->Param(2)->setText("10");
  form->Param(5)->setText("7");
  form->Param(6)->setText("5");
  form->Param(7)->setText("100");
  form->Param(0)->setFocus();
  leave(0);
  // The AC voltage is 2 x 7 x 5 / 12 = 5.833 V, and 5.833 / 10 / 100 x 1000 / 2 gives 2.917 A for
  // 10 uH at 100 kHz.
  EXPECT_EQ(caption("RippleLabel"), "RIPPLE CURRENT:   2.917 AMPERES  p-p");

  open(Resonant);
  form->Param(0)->setText("10");
  form->Param(2)->setText("2");
  form->Param(5)->setText("100");
  form->Param(1)->setFocus();
  leave(1);
  // Field 7 is calculated, not typed: 100 V / (2 pi x 10 uH x 2 A) is 795.8 kHz. Leaving field 1
  // is enough to fill it in.
  EXPECT_EQ(text(7), "795.8");
}

// The ripple line belongs to the application shown: 100 uH, 5 A, 12 V on,
// 5 V off at 100 kHz give an AC voltage of 2 x 12 x 5 / 17 V and
// 7.059 / 100 / 100 x 1000 / 2 = 0.353 A p-p; the resonant rows give none.
TEST_F(RequirementsWindowTest, ApplicationChangeRefreshesTheRippleLine) {
  // The DcBiased row is filled directly in the table, so its values reach the fields only when the
  // caption click switches to that application.
  float* dc = DesignState.RequirementTable[DcBiased];
  dc[0] = 0.1f, dc[2] = 5, dc[5] = 12, dc[6] = 5, dc[7] = 100;
  open(Resonant);
  form->Param(0)->setText("10");
  form->Param(2)->setText("2");
  form->Param(5)->setText("100");
  form->Param(0)->setFocus();
  leave(0);
  EXPECT_EQ(caption("RippleLabel"), "RIPPLE CURRENT:   0.000 AMPERES  p-p");
  QTest::mouseClick(form->label("LabelApplication"), Qt::LeftButton);
  ASSERT_EQ(DesignState.ApplicationType, DcBiased);
  EXPECT_EQ(caption("RippleLabel"), "RIPPLE CURRENT:   0.353 AMPERES  p-p");
}

TEST_F(RequirementsWindowTest, CancelPutsBackTheLastLoadedTexts) {
  DesignState.RequirementTable[DcBiased][2] = 4;
  open(DcBiased);
  form->Param(2)->setText("9");
  form->button("ButtonCancel")->click();
  // The 4 from the table was loaded as six characters with two decimals, and Cancel restores that
  // text with its leading spaces.
  EXPECT_EQ(text(2), "  4.00");
}

TEST_F(RequirementsWindowTest, ApplicationCaptionClickAdvancesTheApplication) {
  open(Resonant);
  QTest::mouseClick(form->label("LabelApplication"), Qt::LeftButton);
  EXPECT_EQ(DesignState.ApplicationType, DcBiased);
  EXPECT_EQ(caption("LabelApplication"), ApplicationCaptions[DcBiased]);
}

}  // namespace
}  // namespace kestrova::ui

namespace kestrova::ui {
namespace {

// The shape and winding lists show their longest names whole at each screen's
// window font (10 point up to 768 pixels high), and the stack and strand rows
// beside them neither overlap them nor leave the window.
TEST(RequirementsWindowLayout, ListsShowTheirNamesBesideTheStackAndStrandRows) {
  const platform::ScreenSize screens[] = {{800, 600}, {1024, 768}, {1280, 1024}, {1920, 1080}};
  for (const platform::ScreenSize screen : screens) {
    platform::set_screen_size_for_layout(screen);
    TReqtForm1 window;
    const std::string at = std::to_string(screen.width) + "x" + std::to_string(screen.height);
    for (QComboBox* list : {window.ShapeBox(), window.WindgBox()}) {
      EXPECT_GE(list->width(), list->sizeHint().width()) << at;
      // QRect::right() is x + width - 1, so a right edge below the label's x leaves no shared
      // pixel column.
      EXPECT_LT(list->geometry().right(), window.label("Label9")->x()) << at;
    }
    for (const char* name : {"Label9", "Label19"}) {
      const QLabel& label = *window.label(name);
      EXPECT_LE(label.fontMetrics().horizontalAdvance(label.text()), label.width()) << name << at;
    }
    EXPECT_LE(window.label("Label9")->geometry().right(), window.Param(9)->x()) << at;
    EXPECT_LE(window.label("Label19")->geometry().right(), window.Param(10)->x()) << at;
    EXPECT_LE(window.Param(10)->geometry().right(), window.width()) << at;
    const QPushButton& material = *window.button("ButtonMaterial");
    EXPECT_GE(material.width(), material.sizeHint().width()) << at;
    EXPECT_LT(material.geometry().right(), window.button("Button_OK")->x()) << at;
  }
  // EXPECT failures do not end the test, so the screen size override is removed here even when a
  // check fails, and later tests do not inherit it.
  platform::set_screen_size_for_layout(std::nullopt);
}

}  // namespace
}  // namespace kestrova::ui
