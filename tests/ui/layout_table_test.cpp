// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/layout_table.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <stdexcept>

namespace kestrova::ui {
namespace {

// Builds widgets from rows that name their parent, then looks them up by name and widget type; a
// wrong name, type or row order must throw std::logic_error.
const ControlRow Rows[] = {
    {"Group", ControlKind::GroupBox, nullptr, 0, 0, 200, 100, "GROUP"},
    {"Caption", ControlKind::Label, "Group", 10, 20, 80, 16, "CAPTION"},
    {"Go", ControlKind::Button, nullptr, 10, 120, 80, 24, "GO"},
};

TEST(LayoutTable, LooksControlsUpByNameAndKindAndFailsLoudlyOnAMiss) {
  QWidget client;
  const Controls controls(client, Rows);
  QLabel* caption = controls.get<QLabel>("Caption");
  EXPECT_EQ(caption->text(), "CAPTION");
  EXPECT_EQ(caption->parentWidget(), controls.widget("Group"));
  EXPECT_EQ(controls.get<QPushButton>("Go")->parentWidget(), &client);
  // The trailing space alone makes this another name: lookup is exact.
  EXPECT_THROW(controls.widget("Caption "), std::logic_error) << "misspelt";
  EXPECT_THROW(controls.get<QPushButton>("Caption"), std::logic_error) << "another kind";
}

TEST(LayoutTable, AParentNotBuiltBeforeItsChildIsRefused) {
  // The first two rows of the table above, swapped: Caption names Group as its parent while Group
  // does not exist yet, so the constructor itself throws.
  const ControlRow rows[] = {
      {"Caption", ControlKind::Label, "Group", 10, 20, 80, 16, "CAPTION"},
      {"Group", ControlKind::GroupBox, nullptr, 0, 0, 200, 100, "GROUP"},
  };
  QWidget client;
  EXPECT_THROW(Controls(client, rows), std::logic_error);
}

}  // namespace
}  // namespace kestrova::ui
