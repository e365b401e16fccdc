// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/DESIGN_PARAMS.h"

#include "state/design_state.h"
#include "support/fuzzy.h"
#include "support/message_recorder.h"
#include "window_fixture.h"

namespace kestrova::ui {
namespace {

// Drives the parameters window through its own widgets and checks the outcome in the field texts
// and in the shared DesignState. A test opens the window with open(), edits fields or lists, and
// clicks Button_OK or ButtonCancel. An accepted OK writes to DesignState and hides the window,
// while a refused OK or a cancel leaves it open. Opening again reloads the fields from
// DesignState, which is how the tests see what was kept.
class ParamsWindowTest : public testing::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    form = std::make_unique<TParamsForm>();
  }
  void TearDown() override {
    form.reset();
    WindowTest::TearDown();
  }
  void open() { show_active(*form); }
  std::string text(const QLineEdit* field) const { return field->text().toStdString(); }
  // isVisibleTo() tells whether the widget would show if the form did, so the answer does not
  // depend on the form itself being on screen.
  bool shown(const QWidget* widget) const { return widget->isVisibleTo(form.get()); }

  std::unique_ptr<TParamsForm> form;
};

TEST_F(ParamsWindowTest, GaugeListSwitchesBetweenCopperAreaAndCurrentDensity) {
  open();
  EXPECT_TRUE(shown(form->Param(1)));
  EXPECT_FALSE(shown(form->Param1A()));
  form->WireGageBox()->setCurrentIndex(MetricGauge);
  // The two fields show one value in two ways, with a product of 197400: 197400 / 150 = 1316, and
  // going back to the AWG list turns 1316.00 into 150.00 again.
  EXPECT_EQ(text(form->Param1A()), "1316.00");
  EXPECT_TRUE(shown(form->Param1A()));
  EXPECT_FALSE(shown(form->Param(1)));
  EXPECT_TRUE(shown(form->label("Label1A")));
  form->WireGageBox()->setCurrentIndex(AwgGauge);
  EXPECT_EQ(text(form->Param(1)), "150.00");
  form->WireGageBox()->setCurrentIndex(SwgGauge);  // both take circular mils per ampere
  EXPECT_EQ(text(form->Param(1)), "150.00");
}

// The wires and their heading change together, with OK: closing the window
// after choosing another standard leaves both as they were.
TEST_F(ParamsWindowTest, TheGaugeStandardChangesOnlyWithOk) {
  open();
  form->WireGageBox()->setCurrentIndex(MetricGauge);
  EXPECT_EQ(DesignState.WireGaugeStandard, AwgGauge);
  form->close();
  EXPECT_EQ(DesignState.WireGaugeStandard, AwgGauge);
  EXPECT_STREQ(DesignState.GaugeLabel, "AWG");

  open();  // shows the standard in force again, with its field
  EXPECT_EQ(form->WireGageBox()->currentIndex(), AwgGauge);
  EXPECT_TRUE(shown(form->Param(1)));
  EXPECT_EQ(text(form->Param(1)), "150.00");
  form->WireGageBox()->setCurrentIndex(MetricGauge);
  form->button("Button_OK")->click();
  EXPECT_EQ(DesignState.WireGaugeStandard, MetricGauge);
  EXPECT_STREQ(DesignState.GaugeLabel, "mm ");
  // The field held 1316.00 when OK was clicked, and 197400 / 1316 stores 150 again, so changing
  // the standard alone does not shift the value.
  EXPECT_TRUE(testing::fuzzy_equal(DesignState.MinCopperArea, 150.0));
}

TEST_F(ParamsWindowTest, MetricDensityIsStoredAsCopperAreaAndShownBack) {
  open();
  form->WireGageBox()->setCurrentIndex(MetricGauge);
  form->UnitsBox()->setCurrentIndex(MetricUnits);
  type_into(*form->Param1A(), "500");
  form->button("Button_OK")->click();
  EXPECT_FALSE(form->isVisible());
  // A density of 500 is stored as 197400 / 500 = 394.8, both in the application's row and in
  // MinCopperArea; the reopened window divides again and shows 500.00.
  EXPECT_TRUE(testing::fuzzy_equal(DesignState.DesignParameterTable[DcBiased][1], 394.8));
  EXPECT_TRUE(testing::fuzzy_equal(DesignState.MinCopperArea, 394.8));
  EXPECT_STREQ(DesignState.LengthUnitLabel, "mm ");
  EXPECT_STREQ(DesignState.GaugeLabel, "mm ");
  open();
  EXPECT_EQ(text(form->Param1A()), "500.00");
  EXPECT_EQ(text(form->Param(6)), "0.8330");
}

TEST_F(ParamsWindowTest, OutOfRangeOrEmptyFieldKeepsTheWindowOpen) {
  // clang-format off
  struct Case { int field; const char* typed; const char* message; };
  // The index counts from 0 and the message from 1, so field 6 is reported as parameter 7. The
  // rejected value is padded to six characters, and an empty field gives NONE padded to the same
  // width.
  const Case cases[] = {
      {6, "0.2",  "Parameter 7. (  0.20) Must Be In The Range:   0.25 To   1.00"},
      {8, "251",  "Parameter 9. (251.00) Must Be In The Range: -200.00 To 250.00"},
      {2, "",     "Parameter 3. (  NONE) Must Be In The Range:   0.10 To  99.00"},
  };
  // clang-format on
  for (const Case& c : cases) {
    // The refused case before left the window open with a bad text, so opening must reload good
    // values for this case to give a single message about its own field.
    open();
    testing::MessageRecorder messages;
    form->Param(c.field)->setText(c.typed);
    form->button("Button_OK")->click();
    ASSERT_EQ(messages.messages().size(), 1u) << c.typed;
    EXPECT_EQ(messages.messages()[0].Text, c.message);
    EXPECT_EQ(messages.messages()[0].Title, "PARAMETER OUT OF RANGE ERROR");
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(text(form->Param(c.field)), c.typed);
  }
  // Range ends are inside the range; a negative ambient is allowed.
  open();
  form->Param(6)->setText("0.25");
  form->Param(8)->setText("-40");
  form->button("Button_OK")->click();
  EXPECT_FALSE(form->isVisible());
  EXPECT_EQ(DesignState.AmbientTemperature, -40);
  EXPECT_EQ(DesignState.TempRiseExponent, 0.25f);
}

TEST_F(ParamsWindowTest, CancelRestoresTheLoadedTexts) {
  open();
  form->Param(0)->setText("77");
  form->button("ButtonCancel")->click();
  EXPECT_EQ(text(form->Param(0)), " 40.00");
  EXPECT_TRUE(form->isVisible());
}

// A refused OK accepted nothing: CANCEL then goes back to the values last
// accepted, in the fields and in the row a design run reads.
TEST_F(ParamsWindowTest, CancelAfterARefusedOkRestoresTheLastAcceptedValues) {
  open();
  // 77 is acceptable by itself, as the single message shows, but it must stay out of the table
  // because field 2 fails: OK takes all the fields or none.
  type_into(*form->Param(0), "77");
  type_into(*form->Param(2), "500");  // a window fill over 100 percent
  testing::MessageRecorder messages;
  QTest::mouseClick(form->button("Button_OK"), Qt::LeftButton);
  ASSERT_EQ(messages.count_titled("PARAMETER OUT OF RANGE ERROR"), 1);
  QTest::mouseClick(form->button("ButtonCancel"), Qt::LeftButton);
  EXPECT_EQ(text(form->Param(0)), " 40.00");
  EXPECT_EQ(text(form->Param(2)), " 40.00");
  EXPECT_EQ(DesignState.DesignParameterTable[DcBiased][0], 40);

  // After an accepted OK, CANCEL shows what that OK took.
  open();
  type_into(*form->Param(0), "65");
  QTest::mouseClick(form->button("Button_OK"), Qt::LeftButton);
  ASSERT_FALSE(form->isVisible());
  open();
  type_into(*form->Param(0), "12");
  QTest::mouseClick(form->button("ButtonCancel"), Qt::LeftButton);
  EXPECT_EQ(text(form->Param(0)), " 65.00");
}

TEST_F(ParamsWindowTest, ApplicationCaptionClickShowsTheNextApplicationsRow) {
  DesignState.ApplicationType = Resonant;
  // The row gets 65 in place of the starting 40, so the text below proves that the click loaded
  // this row.
  DesignState.DesignParameterTable[DcBiased][0] = 65;
  open();
  QTest::mouseClick(form->label("LabelApplication"), Qt::LeftButton);
  EXPECT_EQ(DesignState.ApplicationType, DcBiased);
  EXPECT_EQ(text(form->Param(0)), " 65.00");
}

}  // namespace
}  // namespace kestrova::ui
