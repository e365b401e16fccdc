// SPDX-License-Identifier: GPL-3.0-or-later
// The controls of the design parameters window.
#include "ui/DESIGN_PARAMS.h"

namespace kestrova::ui {

namespace {

const LayoutFont ApplicationFont{"MS Sans Serif", 11, true, false, true, colors::Red};

// clang-format off
// Parameter row: caption, entry field and unit caption at height y.
#define PARAMETER_ROW(name, caption, field, unit, unit_caption, y, flags)                      \
    {name,  ControlKind::Label,      nullptr,  24, (y) + 3, 262, 16, caption},                  \
    {field, ControlKind::EntryField, nullptr, 290, y,        92, 20, "", nullptr, nullptr,      \
     RightAligned | (flags)},                                                                   \
    {unit,  ControlKind::Label,      nullptr, 394, (y) + 3, 190, 16, unit_caption, nullptr,     \
     nullptr, flags}

const ControlRow ParametersLayout[] = {
    {"LabelApplication", ControlKind::Label, nullptr, 150, 12, 300, 16,
     "OUTPUT FILTER INDUCTOR", "Click Here to Change the Application.", &ApplicationFont,
     Centred},
    PARAMETER_ROW("Label0", "MAXIMUM TEMPERATURE RISE", "Param0", "Label10", "DEGREES C", 44, 0),
    PARAMETER_ROW("Label1", "MINIMUM COPPER AREA", "Param1", "Label11", "CIR MILS PER AMPERE",
                  70, 0),
    PARAMETER_ROW("Label1A", "MAXIMUM CURRENT DENSITY", "Param1A", "Label11A", "AMPERES / Cm Sq",
                  70, Hidden),
    PARAMETER_ROW("Label2", "MAXIMUM WINDOW FILL FACTOR", "Param2", "Label12", "PERCENT", 96, 0),
    PARAMETER_ROW("Label3", "MINIMUM % PERM UNDER DC BIAS", "Param3", "Label13", "PERCENT", 122,
                  0),
    PARAMETER_ROW("Label4", "WIRE RESISTIVITY ADJUST FACTOR", "Param4", "Label14",
                  "DIMENSIONLESS", 148, 0),
    PARAMETER_ROW("Label5", "TEMPERATURE RISE FACTOR", "Param5", "Label15",
                  "DEG C  / mW / sq cm", 174, 0),
    PARAMETER_ROW("Label6", "TEMP RISE CHARACTERISTIC EXPONENT", "Param6", "Label16",
                  "DIMENSIONLESS", 200, 0),
    PARAMETER_ROW("Label7", "LEAD LENGTH ALLOWANCE", "Param7", "Label17", "INCHES, EACH", 226, 0),
    PARAMETER_ROW("Label8", "AMBIENT TEMPERATURE", "Param8", "Label18", "DEGREES C", 252, 0),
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
// clang-format on

}  // namespace

std::span<const ControlRow> parameters_layout() { return ParametersLayout; }

}  // namespace kestrova::ui
