// SPDX-License-Identifier: GPL-3.0-or-later
// The controls of the design parameters window.
#include "engine/parameter_captions.h"
#include "ui/DESIGN_PARAMS.h"

namespace kestrova::ui {

namespace {

// Describes the controls of the design parameters window as one constant table, which TParamsForm
// hands to Controls and then searches by name. Two macros turn each parameter into three rows: a
// caption, an entry field and a unit label. The names must match the strings in the form's code,
// which builds "Param0" to "Param8" from the index.
const LayoutFont ApplicationFont{"MS Sans Serif", 11, true, false, true, colors::Red};

// clang-format off
// Parameter row: caption, entry field and unit caption (a ParameterCaption) at
// height y.
#define CAPTIONED_ROW(name, captions, field, unit, y, flags)                                  \
    {name,  ControlKind::Label,      nullptr,  24, (y) + 3, 262, 16, (captions).Caption},       \
    {field, ControlKind::EntryField, nullptr, 290, y,        92, 20, "", nullptr, nullptr,      \
     RightAligned | (flags)},                                                                   \
    {unit,  ControlKind::Label,      nullptr, 394, (y) + 3, 190, 16, (captions).Unit, nullptr,  \
     nullptr, flags}
// The row number picks the caption and unit and must equal the number in the field's name, since
// the form uses that number as the table column.
#define PARAMETER_ROW(name, row, field, unit, y, flags)                                        \
    CAPTIONED_ROW(name, DesignParameterCaptions[row], field, unit, y, flags)

// Parameter k stands at y = 44 + 26 * k, so Param8 is at 44 + 208 = 252, with its labels 3 lower
// at 255. Param1A shares y = 70 with Param1 and starts hidden, which WireGageBoxChange reads as a
// non-metric standard.
const ControlRow ParametersLayout[] = {
    {"LabelApplication", ControlKind::Label, nullptr, 150, 12, 300, 16,
     "OUTPUT FILTER INDUCTOR", "Click Here to Change the Application.", &ApplicationFont,
     Centred},
    PARAMETER_ROW("Label0", 0, "Param0", "Label10", 44, 0),
    PARAMETER_ROW("Label1", 1, "Param1", "Label11", 70, 0),
    CAPTIONED_ROW("Label1A", CurrentDensityCaption, "Param1A", "Label11A", 70, Hidden),
    PARAMETER_ROW("Label2", 2, "Param2", "Label12", 96, 0),
    PARAMETER_ROW("Label3", 3, "Param3", "Label13", 122, 0),
    PARAMETER_ROW("Label4", 4, "Param4", "Label14", 148, 0),
    PARAMETER_ROW("Label5", 5, "Param5", "Label15", 174, 0),
    PARAMETER_ROW("Label6", 6, "Param6", "Label16", 200, 0),
    PARAMETER_ROW("Label7", 7, "Param7", "Label17", 226, 0),
    PARAMETER_ROW("Label8", 8, "Param8", "Label18", 252, 0),
    {"Label9",       ControlKind::Label,    nullptr,  24, 293, 262, 16, "MEASUREMENT UNITS"},
    {"UnitsBox",     ControlKind::DropDown, nullptr, 290, 290, 160, 22, nullptr},
    {"Label19",      ControlKind::Label,    nullptr,  24, 325, 262, 16, "WIRE GAGE STANDARD"},
    {"WireGageBox",  ControlKind::DropDown, nullptr, 290, 322, 160, 22, nullptr},
    {"Button_OK",    ControlKind::Button,   nullptr, 290, 366,  90, 24, "OK",
     "PRESS TO STORE CHANGES AND CONTINUE"},
    {"ButtonCancel", ControlKind::Button,   nullptr, 394, 366,  90, 24, "CANCEL", nullptr,
     nullptr, NoTabStop},
};
#undef PARAMETER_ROW
#undef CAPTIONED_ROW
// clang-format on

}  // namespace

// The span points into an array that lives as long as the program and takes its length from it, so
// an added row needs no count changed.
std::span<const ControlRow> parameters_layout() { return ParametersLayout; }

}  // namespace kestrova::ui
