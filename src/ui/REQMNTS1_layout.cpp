// SPDX-License-Identifier: GPL-3.0-or-later
// The controls of the requirements window.
#include "ui/REQMNTS1.h"

namespace kestrova::ui {

namespace {

// Describes the requirements window as one constant table, from which TReqtForm1 builds its
// controls and later finds them by name. A macro sets out the nine requirement rows, and the other
// controls are placed singly below them. The row captions and units are starting texts:
// show_layout() replaces them, and hides unused rows, whenever the application changes.
const LayoutFont HeadingFont{"Arial", 16, true};
// Used for LabelApplication alone, the label whose click moves on to the next application.
const LayoutFont ApplicationFont{"MS Sans Serif", 11, true, false, true, colors::Red};
// Rows hold the address of their font, so the fonts must be named objects that live as long as the
// table.
const LayoutFont FieldFont{"MS Sans Serif", 11, true};

// clang-format off
// Row k of the nine requirement rows: caption label, entry field, unit label.
#define REQUIREMENT_ROW(k, caption, unit)                                                  \
    {"Label" #k,  ControlKind::Label,      nullptr,  64, 55 + 24 * (k), 222, 16, caption},  \
    {"Param" #k,  ControlKind::EntryField, nullptr, 290, 52 + 24 * (k),  92, 20, "",       \
     nullptr, &FieldFont, RightAligned},                                                   \
    {"Label1" #k, ControlKind::Label,      nullptr, 400, 55 + 24 * (k), 196, 16, unit}

// Row 8 has its field at 52 + 24 * 8 = 244, ending at 264, so the shape list at 276 clears it by
// 12 pixels. The macro yields Label10 to Label18 as unit names; a tenth row would collide with
// Label9, Label19 and Param9. Labell39 is the CORE SHAPE caption, while Label39 shares the place
// of ShapeBox and starts hidden, so just one of those two may be visible at a time.
const ControlRow RequirementsLayout[] = {
    {"Label01",          ControlKind::Label,      nullptr, 144,   4, 320, 20,
     "DESIGN REQUIREMENTS", nullptr, &HeadingFont},
    {"LabelApplication", ControlKind::Label,      nullptr,  65,  28, 203, 16, "",
     "Click Here to Change the Application.", &ApplicationFont, Centred},
    REQUIREMENT_ROW(0, "INDUCTANCE AT MAX CURRENT:", "micro HENRIES"),
    REQUIREMENT_ROW(1, "MAXIMUM DC RESISTANCE", "OHMS (Optional)"),
    REQUIREMENT_ROW(2, "MAXIMUM CURRENT", "AMPERES"),
    REQUIREMENT_ROW(3, "INDUCTANCE AT MIN CURRENT:", "micro HENRIES"),
    REQUIREMENT_ROW(4, "MINIMUM CURRENT:", "AMPERES"),
    REQUIREMENT_ROW(5, "PEAK INDUCTOR VOLTAGE", "VOLTS"),
    REQUIREMENT_ROW(6, "DC OUTPUT VOLTAGE", "VOLTS"),
    REQUIREMENT_ROW(7, "FREQUENCY", "k HERTZ"),
    REQUIREMENT_ROW(8, "TEMPERATURE", "DEGREES C"),
    {"Labell39",     ControlKind::Label,      nullptr, 125, 279, 150, 16, "CORE SHAPE"},
    {"ShapeBox",     ControlKind::DropDown,   nullptr, 290, 276, 114, 21, nullptr},
    {"Label39",      ControlKind::Label,      nullptr, 290, 279, 104, 16, "COMPOSITE ",
     nullptr, nullptr, Centred | Hidden},
    {"Label38",      ControlKind::Label,      nullptr, 125, 305, 150, 16, "WINDING TYPE:"},
    {"WindgBox",     ControlKind::DropDown,   nullptr, 290, 302, 114, 21, nullptr},
    {"Label9",       ControlKind::Label,      nullptr, 408, 279, 112, 16, "STACKED CORES",
     "NUMBER OF CORES IN STACK.  MINIMUM = 1"},
    {"Param9",       ControlKind::EntryField, nullptr, 524, 276,  40, 20, "", nullptr,
     &FieldFont, Centred},
    {"Label19",      ControlKind::Label,      nullptr, 408, 305, 112, 16, "WIRE STRANDS",
     " NUMBER OF PARALLEL CONNECTED MAGNET WIRES TO USE"},
    {"Param10",      ControlKind::EntryField, nullptr, 524, 302,  40, 20, "", nullptr,
     &FieldFont, Centred},
    {"ButtonMaterial", ControlKind::Button,   nullptr,  65, 346, 110, 20, "CORE &MATERIAL",
     "PRESS TO CHANGE LIST OF CORE MATERIALS"},
    {"Button_OK",    ControlKind::Button,     nullptr, 376, 346,  90, 20, "&OK",
     "PRESS TO BEGIN DESIGN PROCESS"},
    {"ButtonCancel", ControlKind::Button,     nullptr, 480, 346,  90, 20, "&CANCEL", nullptr,
     nullptr, NoTabStop},
    {"RippleLabel",  ControlKind::Label,      nullptr,  65, 380, 500, 16, "RIPPLE CURRENT:"},
    {"InfoLabel",    ControlKind::Label,      nullptr,  65, 400, 200, 16, "Status Info",
     nullptr, nullptr, Hidden},
    {"DebugLabel",   ControlKind::Label,      nullptr, 300, 400, 200, 16, "", nullptr, nullptr,
     Hidden},
};
#undef REQUIREMENT_ROW
// clang-format on

}  // namespace

// Returns a view of the static table without copying it, so it stays valid for the whole run of
// the program.
std::span<const ControlRow> requirements_layout() { return RequirementsLayout; }

}  // namespace kestrova::ui
