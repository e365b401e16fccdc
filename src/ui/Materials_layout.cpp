// SPDX-License-Identifier: GPL-3.0-or-later
// The controls of the material-selection window.
#include <vector>

#include "ui/Materials.h"

namespace kestrova::ui {

namespace {

// Holds the texts and positions of the material-selection window and turns them into the rows its
// controls are built from. MaterialRows is indexed by slot, and materials_layout() makes a check
// box and a description label from each entry before it appends the fixed buttons. The names in
// the tables are also the keys by which TMaterialSelector finds its controls, so a name must
// change in both places.
constexpr const char* GeneralPurposeAlternate =
    "Inexpensive alternate to -17 material for applications where high frequency core loss is "
    "not critical.  Good linearity at high bias.";

}  // namespace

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

namespace {

// The fourteen list rows end at 4 + 40 * 14 = 564, so the buttons at 576 clear them by 12 pixels
// and end at 601, inside the window's height of 620. One more material would end at 604 and run
// into the buttons.
const ControlRow ButtonRows[] = {
    {"INVERT",     ControlKind::Button, nullptr,  56, 576, 150, 25, "INVERT SELECTION",
     "PRESS TO DE-SELECT ALL SELECTED MATERIALS"},
    {"SELECT_ALL", ControlKind::Button, nullptr, 216, 576, 150, 25, "SELECT ALL"},
    {"Button1",    ControlKind::Button, nullptr, 376, 576, 150, 25, "OK"},
};
// clang-format on

// The list's top; the descriptions' rows are 40 pixels apart.
constexpr int ListTop = 4;

}  // namespace

std::vector<ControlRow> materials_layout() {
  std::vector<ControlRow> rows;
  for (int slot = 0; slot < SelectableMaterials; ++slot) {
    const MaterialRow& material = MaterialRows[slot];
    // Slot 3, for example, starts at 4 + 40 * 3 = 124.
    const int top = ListTop + 40 * slot;
    // The box covers 59 to 121 and the description starts at 128, so the two never overlap.
    rows.push_back({material.check_box, ControlKind::CheckBox, nullptr, 59, top, 62, 40,
                    MaterialSlotDesignations[slot]});
    // The label fills the row's 40 pixels and centres its text vertically, which keeps one-line
    // and two-line descriptions level with their check box.
    rows.push_back({material.label, ControlKind::Label, nullptr, 128, top, MaterialDescriptionWidth,
                    40, material.description, nullptr, nullptr, WordWrap | VCentred});
  }
  for (const ControlRow& row : ButtonRows) rows.push_back(row);
  return rows;
}

}  // namespace kestrova::ui
