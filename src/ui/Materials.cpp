// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Materials.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/screen.h"

namespace kestrova::ui {

namespace {

constexpr const char* GeneralPurposeAlternate =
    "Inexpensive alternate to -17 material for applications where high frequency core loss is "
    "not critical.  Good linearity at high bias.";

// The rows in slot order: check box and description label of each material.
struct MaterialRow {
  const char* check_box;
  const char* label;
  const char* description;
};

// clang-format off
const MaterialRow MaterialRows[SelectableMaterials] = {
    {"CheckBox_11", "Label_11", "Low permeability which results in low operating flux density with no additional gap loss."},
    {"CheckBox_17", "Label_17", "Low core loss and good linearity under high bias conditions.  A good high frequency material.  Highest cost. "},
    {"CheckBox_21", "Label_21", "Low permeability which results in low operating flux density with no additional gap loss."},
    {"CheckBox_23", "Label_23", "Low core loss similar to -17 with higher permeability and low cost.  Good DC saturation Characteristics"},
    {"CheckBox_31", "Label_31", "General purpose, cost effective for a wide variety of power conversion and line filter applications."},
    {"CheckBox_37", "Label_37", "Good Linearity, low cost, relatively low permeability.  Popular in large sizes for high power UPS chokes"},
    {"CheckBox_41", "Label_41", GeneralPurposeAlternate},
    {"CheckBox_43", "Label_43", GeneralPurposeAlternate},
    {"CheckBox_47", "Label_47", "A higher permeability alternate to -31 material.  A low cost material best used at line frequency."},
    {"CheckBox_51", "Label_51", "The least expensive material.  Characteristics similar to -31 material.  Popular in large sizes."},
    {"CheckBox_53", "Label_53", "The highest permeability material.  A high permeability alternate ot -57 material with slightly higher core loses."},
    {"CheckBox_57", "Label_57", "Lower core loss at high frequency and same permeability as -31 material.  Widely used for high frequency choke designs."},
    {"CheckBox_63", "Label63",  "Moderate core loss for use in high power and automotive applications.  Good linearity with DC bias.  Less expensive than -71 Material."},
    {"CheckBox_71", "Label71",  "Higher permeabililty than -63 Matrial.  Core losses are similar at highest frequencies and lower at low frequencies.  Price competitive in small sizes."},
};

const ControlRow ButtonRows[] = {
    {"INVERT",     ControlKind::Button, nullptr,  56, 576, 150, 25, "INVERT SELECTION",
     "PRESS TO DE-SELECT ALL SELECTED MATERIALS"},
    {"SELECT_ALL", ControlKind::Button, nullptr, 216, 576, 150, 25, "SELECT ALL"},
    {"Button1",    ControlKind::Button, nullptr, 376, 576, 150, 25, "OK"},
};
// clang-format on

// The descriptions are wide enough to take two lines each in the list's
// 40-pixel rows, so that no description runs into its neighbours.
constexpr int ListTop = 4;
constexpr int DescriptionWidth = 540;
constexpr int DesignWidth = 128 + DescriptionWidth + 16;
constexpr int DesignHeight = 620;

}  // namespace

TMaterialSelector::TMaterialSelector(QWidget* parent)
    : QWidget(parent, Qt::Window), Form(static_cast<QWidget&>(*this)) {
  setObjectName("MaterialSelector");
  setWindowTitle("Kestrova Materials for Power Conversion and Line Filter Applications");
  setToolTip("Select any or all From the List");
  set_background(*this, colors::Silver);
  apply_layout_font(*this, LayoutFont{"MS Sans Serif", 14});

  std::vector<ControlRow> rows;
  for (int slot = 0; slot < SelectableMaterials; ++slot) {
    const MaterialRow& material = MaterialRows[slot];
    const int top = ListTop + 40 * slot;
    rows.push_back({material.check_box, ControlKind::CheckBox, nullptr, 59, top, 62, 40,
                    MaterialSlotDesignations[slot]});
    rows.push_back({material.label, ControlKind::Label, nullptr, 128, top, DescriptionWidth, 40,
                    material.description, nullptr, nullptr, WordWrap | VCentred});
  }
  for (const ControlRow& row : ButtonRows) rows.push_back(row);
  controls_ = std::make_unique<Controls>(*this, rows);
  for (int slot = 0; slot < SelectableMaterials; ++slot)
    boxes_[slot] = controls_->get<QCheckBox>(MaterialRows[slot].check_box);
  boxes_[5]->setToolTip(latin1(MaterialRows[5].description));

  connect(button("INVERT"), &QPushButton::clicked, this, &TMaterialSelector::INVERTClick);
  connect(button("SELECT_ALL"), &QPushButton::clicked, this, &TMaterialSelector::SELECT_ALLClick);
  connect(button("Button1"), &QPushButton::clicked, this, &TMaterialSelector::Button1Click);

  const platform::ScreenSize screen = platform::screen_size();
  setGeometry(std::max(0, (screen.width - DesignWidth) / 2),
              std::max(0, (screen.height - DesignHeight) / 2), DesignWidth, DesignHeight);
  setEnabled(false);
}

TMaterialSelector::~TMaterialSelector() = default;

void TMaterialSelector::FormActivate() {
  for (int slot = 0; slot < SelectableMaterials; ++slot)
    if (std::strcmp(DesignState.SelectedMaterials[slot], MaterialSlotDesignations[slot]) == 0)
      boxes_[slot]->setChecked(true);
}

void TMaterialSelector::store_selection() {
  for (int slot = 0; slot < SelectableMaterials; ++slot) {
    char* target = DesignState.SelectedMaterials[slot];
    const char* designation = boxes_[slot]->isChecked() ? MaterialSlotDesignations[slot] : "";
    std::snprintf(target, sizeof DesignState.SelectedMaterials[slot], "%s", designation);
  }
}

void TMaterialSelector::FormDeactivate() { store_selection(); }

void TMaterialSelector::SELECT_ALLClick() {
  for (QCheckBox* box : boxes_) box->setChecked(true);
}

void TMaterialSelector::INVERTClick() {
  for (QCheckBox* box : boxes_) box->setChecked(!box->isChecked());
}

void TMaterialSelector::Button1Click() {
  store_selection();
  setEnabled(false);
  close();
}

}  // namespace kestrova::ui
