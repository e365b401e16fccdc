// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCheckBox>
#include <QPushButton>
#include <QWidget>
#include <array>
#include <memory>
#include <vector>

#include "state/design_state.h"
#include "ui/form.h"
#include "ui/layout_table.h"

namespace kestrova::ui {

// The rows in slot order: check box and description label of each material.
struct MaterialRow {
  const char* check_box;
  const char* label;
  const char* description;
};
extern const MaterialRow MaterialRows[SelectableMaterials];

// The descriptions are wide enough to take two lines each in the list's
// 40-pixel rows, so that no description runs into its neighbours.
inline constexpr int MaterialDescriptionWidth = 540;

// The window's controls (Materials_layout.cpp): the list, then its buttons.
std::vector<ControlRow> materials_layout();

// The material-selection window: one check box and description per selectable
// material. The boxes are the working copy; the design state's
// SelectedMaterials is stored from them whenever the window stops being the
// active one, and by OK.
class TMaterialSelector : public QWidget, public Form {
 public:
  explicit TMaterialSelector(QWidget* parent = nullptr);
  ~TMaterialSelector() override;

  QCheckBox* CheckBox(int slot) const { return boxes_[slot]; }
  QPushButton* button(const char* name) const { return controls_->get<QPushButton>(name); }

  void FormActivate() override;
  void FormDeactivate() override;
  void SELECT_ALLClick();
  void INVERTClick();
  void Button1Click();

 private:
  void store_selection();

  std::unique_ptr<Controls> controls_;
  std::array<QCheckBox*, SelectableMaterials> boxes_{};
};

}  // namespace kestrova::ui
