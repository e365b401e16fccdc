// SPDX-License-Identifier: GPL-3.0-or-later
// The controls of the analysis window.
#include "ui/AnalysisForm.h"

namespace kestrova::ui {

namespace {

// The first row starts below the time line, which the report draws at y = 26
// across the right of the window.
constexpr int RowPitch = 25;
// Panel1 and Panel2 both start at y = 0 of the window, so a row has the same y inside a panel as
// outside it, and a caption on the window lines up with its field in Panel1. The rows must also
// fit AnalysisPanelHeight: row 8 starts at 44 + 8 * 25 = 244, Button_OK sits 2 lower at 246 and is
// 24 high, so it ends at 270 of the 272 pixels. A larger start or pitch, or a further row, needs a
// taller panel in the header.
constexpr int FirstRowTop = 44;
// Kept below RowPitch so that neighbouring rows do not overlap: row 0 covers y = 44 to 66 and row
// 1 starts at 69, which leaves 3 pixels between them. The header line and the status line take the
// same height; the header, at y = 6, ends at 28, 16 pixels above row 0.
constexpr int RowHeight = 22;

// Rows count from 0, so row_top(3) is 44 + 75 = 119. A caption, its field and its unit label line
// up because they pass the same k. That k is the line on the screen, not the field number: Param_1
// shares row 0 with Param_0, and Param_9 shares row 1 with Param_2, so Param_3 to Param_8 stand in
// rows 2 to 7, one less than their numbers.
constexpr int row_top(int k) { return FirstRowTop + k * RowPitch; }

// clang-format off
const ControlRow AnalysisLayout[] = {
    {"Header",     ControlKind::Label,      nullptr,  10,  6, 600, RowHeight, "", nullptr, nullptr, VCentred},
    {"Label0",     ControlKind::Label,      nullptr,  10, row_top(0), 300, RowHeight, "CORE PART NUMBER",      nullptr, nullptr, RightAligned | VCentred},
    {"Label2",     ControlKind::Label,      nullptr,  10, row_top(1), 300, RowHeight, "WIRE GAGE /  STRANDS",  nullptr, nullptr, RightAligned | VCentred},
    {"Label3",     ControlKind::Label,      nullptr,  10, row_top(2), 300, RowHeight, "NUMBER OF TURNS",       nullptr, nullptr, RightAligned | VCentred},
    {"Label4",     ControlKind::Label,      nullptr,  10, row_top(3), 300, RowHeight, "DC BIAS CURRENT",       nullptr, nullptr, RightAligned | VCentred},
    {"Label5",     ControlKind::Label,      nullptr,  10, row_top(4), 300, RowHeight, "PEAK INDUCTOR VOLTAGE", nullptr, nullptr, RightAligned | VCentred},
    {"Label6",     ControlKind::Label,      nullptr,  10, row_top(5), 300, RowHeight, "DC OUTPUT VOLTAGE",     nullptr, nullptr, RightAligned | VCentred},
    {"Label7",     ControlKind::Label,      nullptr,  10, row_top(6), 300, RowHeight, "FREQUENCY",             nullptr, nullptr, RightAligned | VCentred},
    {"Label8",     ControlKind::Label,      nullptr,  10, row_top(7), 300, RowHeight, "AMBIENT TEMPERATURE",   nullptr, nullptr, RightAligned | VCentred},
    {"Panel1",     ControlKind::Panel,      nullptr, 400,  0, 160, AnalysisPanelHeight, nullptr},
    {"Panel2",     ControlKind::Panel,      nullptr, 560,  0, 300, AnalysisPanelHeight, nullptr},
    // The entry fields in field-number order, which is their navigation order.
    {"Param_0",    ControlKind::EntryField, "Panel1",  4, row_top(0), 152, RowHeight, "", nullptr, nullptr, Centred},
    {"Param_1",    ControlKind::EntryField, "Panel2", 20, row_top(0),  40, RowHeight, "", nullptr, nullptr, Centred},
    {"Param_2",    ControlKind::EntryField, "Panel1",  4, row_top(1), 152, RowHeight, "", nullptr, nullptr, Centred},
    {"Param_3",    ControlKind::EntryField, "Panel1",  4, row_top(2), 152, RowHeight, "", nullptr, nullptr, RightAligned},
    {"Param_4",    ControlKind::EntryField, "Panel1",  4, row_top(3), 152, RowHeight, "", nullptr, nullptr, RightAligned},
    {"Param_5",    ControlKind::EntryField, "Panel1",  4, row_top(4), 152, RowHeight, "", nullptr, nullptr, RightAligned},
    {"Param_6",    ControlKind::EntryField, "Panel1",  4, row_top(5), 152, RowHeight, "", nullptr, nullptr, RightAligned},
    {"Param_7",    ControlKind::EntryField, "Panel1",  4, row_top(6), 152, RowHeight, "", nullptr, nullptr, RightAligned},
    {"Param_8",    ControlKind::EntryField, "Panel1",  4, row_top(7), 152, RowHeight, "", nullptr, nullptr, RightAligned},
    {"Param_9",    ControlKind::EntryField, "Panel2", 20, row_top(1),  40, RowHeight, "", nullptr, nullptr, Centred},
    {"Button_OK",  ControlKind::Button,     "Panel1",  4, row_top(8) + 2, 152, 24, "OK"},
    {"Label11a",   ControlKind::Label,      "Panel2",  4, row_top(0),  14, RowHeight, "X", nullptr, nullptr, VCentred},
    {"Label20",    ControlKind::Label,      "Panel2", 66, row_top(0), 230, RowHeight, StackCountCaption, nullptr, nullptr, VCentred},
    {"Label2a",    ControlKind::Label,      "Panel2",  4, row_top(1),  14, RowHeight, "X", nullptr, nullptr, VCentred},
    {"Label14",    ControlKind::Label,      "Panel2",  4, row_top(3), 290, RowHeight, "AMPERES",   nullptr, nullptr, VCentred},
    {"Label15",    ControlKind::Label,      "Panel2",  4, row_top(4), 290, RowHeight, "VOLTS",     nullptr, nullptr, VCentred},
    {"Label16",    ControlKind::Label,      "Panel2",  4, row_top(5), 290, RowHeight, "VOLTS",     nullptr, nullptr, VCentred},
    {"Label17",    ControlKind::Label,      "Panel2",  4, row_top(6), 290, RowHeight, "k HERTZ",   nullptr, nullptr, VCentred},
    {"Label18",    ControlKind::Label,      "Panel2",  4, row_top(7), 290, RowHeight, "DEGREES C", nullptr, nullptr, VCentred},
    {"DebugLabel", ControlKind::Label,      nullptr,   0,  0,   0,  0, "", nullptr, nullptr, Hidden},
    {"Label12",    ControlKind::Label,      nullptr,   0,  0,   0,  0, "", nullptr, nullptr, Hidden},
    {"Label13",    ControlKind::Label,      nullptr,   0,  0,   0,  0, ""},
    // Placed below the report by place_controls.
    {"Electrical",      ControlKind::Button, nullptr, 0, 0, 100, 26, "ELECTRICAL"},
    {"Mechanical",      ControlKind::Button, nullptr, 0, 0, 100, 26, "MECHANICAL"},
    {"Loss",            ControlKind::Button, nullptr, 0, 0, 100, 26, "LOSS "},
    {"PRINT",           ControlKind::Button, nullptr, 0, 0, 100, 26, "PRINT"},
    {"SPICE",           ControlKind::Button, nullptr, 0, 0, 100, 26, "SPICE"},
    {"MAS",             ControlKind::Button, nullptr, 0, 0, 100, 26, "MAS"},
    {"OpenMas",         ControlKind::Button, nullptr, 0, 0, 100, 26, "OPEN MAS"},
    {"Perm_vs_Idc",     ControlKind::Button, nullptr, 0, 0, 100, 26, "DC PERM"},
    {"Perm_vs_AC_Flux", ControlKind::Button, nullptr, 0, 0, 100, 26, "AC PERM "},
    {"L_vs_I",          ControlKind::Button, nullptr, 0, 0, 100, 26, "INDUCTANCE"},
    {"Temp_Rise",       ControlKind::Button, nullptr, 0, 0, 100, 26, "T RISE"},
    // Confirms a file written, below the buttons.
    {"StatusLine",      ControlKind::Label,  nullptr, 0, 0, 100, RowHeight, "", nullptr, nullptr, VCentred},
};
// clang-format on

}  // namespace

// The span refers to the table itself, which lives as long as the program, so callers may keep it
// and nothing is copied. Its length comes from the array, so a row added to the table needs no
// count changed elsewhere. Each panel's row stands before the rows that name it as their parent;
// keep that order when adding controls.
std::span<const ControlRow> analysis_layout() { return AnalysisLayout; }

}  // namespace kestrova::ui
