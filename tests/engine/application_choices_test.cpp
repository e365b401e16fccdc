// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/application_choices.h"

#include <gtest/gtest.h>

#include "support/state_fixture.h"

namespace kestrova {
namespace {

// Plays a user who picks a shape and a winding while moving between applications. One choices_
// object lives through a whole test, because what is given back on a later switch depends on the
// choices made before it.
class ApplicationChoicesTest : public testing::StateTest {
 protected:
  void enter(std::uint8_t application) {
    DesignState.ApplicationType = application;
    enter_application(choices_);
  }
  ApplicationChoices choices_;
};

TEST_F(ApplicationChoicesTest, AnApplicationsOwnShapeAndWindingGiveTheUsersChoiceBack) {
  choose_shape(choices_, ECore);
  choose_winding(choices_, SingleLayer);
  enter(PfcBoost);
  EXPECT_EQ(DesignState.CoreShape, ECore) << "other applications keep the user's shape";
  EXPECT_EQ(DesignState.WindingType, SingleLayer) << "and the user's winding";
  enter(WideSwing);
  EXPECT_EQ(DesignState.CoreShape, Composite);
  enter(Resonant);
  EXPECT_EQ(DesignState.CoreShape, ECore);
  EXPECT_EQ(DesignState.WindingType, SingleLayer);
  choose_winding(choices_, FullWindow);  // allowed, but not remembered past resonant
  enter(DcBiased);
  EXPECT_EQ(DesignState.WindingType, SingleLayer);
}

TEST_F(ApplicationChoicesTest, CompositeCoresStayWithTheSwingApplications) {
  choose_shape(choices_, Toroid);
  enter(ControlledSwing);
  choose_shape(choices_, Composite);
  enter(DcBiased);
  // The composite choice was made under a swing application, yet leaving for DcBiased drops it.
  // Going back to ControlledSwing then shows the toroid, so the dropped choice does not return.
  EXPECT_EQ(DesignState.CoreShape, Toroid);
  enter(ControlledSwing);
  EXPECT_EQ(DesignState.CoreShape, Toroid);
}

}  // namespace
}  // namespace kestrova
