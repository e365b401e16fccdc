// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Materials.h"

#include <cstring>

#include "state/design_state.h"
#include "window_fixture.h"

namespace kestrova::ui {
namespace {

// Drives the material window through its check boxes and buttons and compares the result with
// DesignState.SelectedMaterials. A test shows the form with show_active, changes boxes, then
// leaves by Button1 or by activating another window. Storing happens on leaving, and showing reads
// the stored selection back, so that order of calls matters.
class MaterialWindowTest : public testing::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    form = std::make_unique<TMaterialSelector>();
  }
  void TearDown() override {
    form.reset();
    WindowTest::TearDown();
  }
  int checked_count() const {
    int count = 0;
    for (int slot = 0; slot < SelectableMaterials; ++slot)
      count += form->CheckBox(slot)->isChecked();
    return count;
  }
  std::unique_ptr<TMaterialSelector> form;
};

TEST_F(MaterialWindowTest, OpensWithEveryMaterialAndInvertTogglesAll) {
  EXPECT_FALSE(form->isEnabled());
  show_active(*form);
  EXPECT_TRUE(form->isEnabled());
  EXPECT_EQ(checked_count(), SelectableMaterials);
  form->button("INVERT")->click();
  EXPECT_EQ(checked_count(), 0);
  form->button("INVERT")->click();
  EXPECT_EQ(checked_count(), SelectableMaterials);
}

TEST_F(MaterialWindowTest, OkStoresTheSelectionAndReopeningShowsIt) {
  show_active(*form);
  QTest::mouseClick(form->CheckBox(4), Qt::LeftButton);  // -31
  form->button("Button1")->click();
  EXPECT_FALSE(form->isVisible());
  EXPECT_FALSE(form->isEnabled());
  // Each box writes to its own slot: an unchecked one leaves an empty string there and the later
  // entries do not move up, so -71 is still found at index 13.
  EXPECT_STREQ(DesignState.SelectedMaterials[4], "");
  EXPECT_STREQ(DesignState.SelectedMaterials[3], "-23");
  EXPECT_STREQ(DesignState.SelectedMaterials[13], "-71");
  EXPECT_STREQ(DesignState.SelectedMaterials[14], "");
  show_active(*form);
  EXPECT_FALSE(form->CheckBox(4)->isChecked());
  EXPECT_EQ(checked_count(), SelectableMaterials - 1);
}

TEST_F(MaterialWindowTest, LeavingTheWindowStoresTheSelection) {
  show_active(*form);
  form->button("INVERT")->click();
  form->CheckBox(0)->setChecked(true);
  elsewhere.note_activated();  // the user clicks another window of the program
  // INVERT cleared the boxes and only box 0 was set again, so one slot is filled and slots 1 to 15
  // must read empty.
  EXPECT_STREQ(DesignState.SelectedMaterials[0], "-11");
  for (int slot = 1; slot < 16; ++slot) EXPECT_STREQ(DesignState.SelectedMaterials[slot], "");
  show_active(*form);
  form->button("SELECT_ALL")->click();
  EXPECT_STREQ(DesignState.SelectedMaterials[5], "") << "nothing is stored before leaving";
  elsewhere.note_activated();
  EXPECT_STREQ(DesignState.SelectedMaterials[5], "-37");
}

}  // namespace
}  // namespace kestrova::ui
