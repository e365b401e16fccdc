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

// Lets the user tick materials in check boxes and copies the ticked ones into
// DesignState.SelectedMaterials. The constructor builds the controls from materials_layout() and
// keeps the check boxes by slot. Activation reads the design state into the boxes, and
// deactivation or OK writes them back through store_selection(), so SELECT ALL and INVERT change
// nothing but the boxes until then.
constexpr int DesignWidth = 128 + MaterialDescriptionWidth + 16;
constexpr int DesignHeight = 620;

}  // namespace

TMaterialSelector::TMaterialSelector(QWidget* parent)
    : QWidget(parent, Qt::Window), Form(static_cast<QWidget&>(*this)) {
  setObjectName("MaterialSelector");
  setWindowTitle("Kestrova Materials for Power Conversion and Line Filter Applications");
  setToolTip("Select any or all From the List");
  set_background(*this, colors::Silver);
  apply_layout_font(*this, LayoutFont{"MS Sans Serif", 14});

  controls_ = std::make_unique<Controls>(*this, materials_layout());
  // One slot number indexes boxes_, MaterialRows, MaterialSlotDesignations and SelectedMaterials,
  // so the four must keep the same order.
  for (int slot = 0; slot < SelectableMaterials; ++slot)
    boxes_[slot] = controls_->get<QCheckBox>(MaterialRows[slot].check_box);
  boxes_[5]->setToolTip(latin1(MaterialRows[5].description));

  connect(button("INVERT"), &QPushButton::clicked, this, &TMaterialSelector::INVERTClick);
  connect(button("SELECT_ALL"), &QPushButton::clicked, this, &TMaterialSelector::SELECT_ALLClick);
  connect(button("Button1"), &QPushButton::clicked, this, &TMaterialSelector::Button1Click);

  const platform::ScreenSize screen = platform::screen_size();
  // The window is 128 + 540 + 16 = 684 pixels wide, so a 1024 by 768 screen puts it at 170, 74. On
  // a smaller screen max() holds the corner at 0 instead of letting it go negative.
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
  // Every slot is written, ticked or not, so clearing a box replaces the designation stored there
  // before.
  for (int slot = 0; slot < SelectableMaterials; ++slot) {
    char* target = DesignState.SelectedMaterials[slot];
    const char* designation = boxes_[slot]->isChecked() ? MaterialSlotDesignations[slot] : "";
    // The size is that of the slot's own array, as sizeof target would give just a pointer's size.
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
