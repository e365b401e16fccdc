// SPDX-License-Identifier: GPL-3.0-or-later
// The controls of the main window.
#include "ui/Kestro0.h"

namespace kestrova::ui {

namespace {

// Used by Label4, the big title line, and the one font here that names a colour. MainLayout stores
// the addresses of these fonts, so they are constants at namespace scope, which live as long as
// the table, and stand above it.
const LayoutFont TitleFont{"Arial", 65, false, false, false, colors::Red};
// For Label5, the line under the title. Members not listed here keep the defaults of LayoutFont.
const LayoutFont SubtitleFont{"Arial", 21, true};
// Named by the FunctionBox row alone; the labels and buttons inside the box give no font of their
// own.
const LayoutFont FunctionFont{"Arial", 12, true};
// For the GETTING STARTED button, which stands outside FunctionBox and so names its own font.
const LayoutFont GettingStartedFont{"Arial", 16, true};

// clang-format off
const ControlRow MainLayout[] = {
    {"Bevel1",           ControlKind::Bevel,    nullptr,       0,   0, 722,   2, nullptr},
    {"Toolbar",          ControlKind::Panel,    nullptr,       0,   2, 722,   3, nullptr},
    {"ToolBar1",         ControlKind::Panel,    nullptr,       0,   5, 722,  28, nullptr},
    {"Button_Catalog",   ControlKind::Button,   "ToolBar1",    0,   2, 100,  24, ""},
    {"Button_Analysis",  ControlKind::Button,   "ToolBar1",  100,   2, 100,  24, "A&NALYSIS"},
    {"Button_Design",    ControlKind::Button,   "ToolBar1",  200,   2,  92,  24, "&DESIGN"},
    {"Button_Material",  ControlKind::Button,   "ToolBar1",  292,   2,  92,  24, "&MATERIAL"},
    {"Button_DataTable", ControlKind::Button,   "ToolBar1",  384,   2,  92,  24, "DATA TA&BLE"},
    {"Button_Calculate", ControlKind::Button,   "ToolBar1",  476,   2,  92,  24, "&CALCULATE",
     "Recalculates using updated material or parameter selection"},
    {"Panel1",           ControlKind::Panel,    nullptr,       0,   0, 729,  62,
     "REQUIREMENTS DATA AREA", nullptr, nullptr, Hidden},
    {"GroupBox1",        ControlKind::GroupBox, nullptr,       0,  78, 585, 147, ""},
    {"Label4",           ControlKind::Label,    "GroupBox1",   0,   7, 474,  73, "KESTROVA",
     nullptr, &TitleFont, Centred},
    {"Label5",           ControlKind::Label,    "GroupBox1",   0,  88, 614,  24,
     "DESIGN OF INDUCTORS FOR POWER FILTER APPLICATIONS", nullptr, &SubtitleFont, Centred},
    {"FunctionBox",      ControlKind::GroupBox, nullptr,      23, 272, 498, 233, "", nullptr,
     &FunctionFont},
    {"Label1",           ControlKind::Label,    "FunctionBox", 26,  8, 131,  32,
     "AUTOMATIC DESIGN FUNCTIONS",
     "Select From The List Below. Program Will Prompt for Your Requirements", nullptr,
     Centred | WordWrap},
    {"Label2",           ControlKind::Label,    "FunctionBox", 335, 15, 121, 26, "REFERENCES",
     "Choose From The List of References Below", nullptr, Centred},
    {"DCBiased",         ControlKind::Button,   "FunctionBox", 32,  45, 130,  25, "DC BIASED",
     "Design of DC Biased Filter Inductors"},
    {"ControlledSwing",  ControlKind::Button,   "FunctionBox", 32,  76, 130,  25,
     "CONTROLLED SWING", "Design of DC Biased Controlled Swing Filter Inductors"},
    {"WideSwing",        ControlKind::Button,   "FunctionBox", 32, 106, 130,  25, "WIDE SWING",
     "Design of DC Biased Wide Swing FIlter Inductors"},
    {"PFC_Boost",        ControlKind::Button,   "FunctionBox", 32, 137, 130,  25, "PFC BOOST",
     "Design of Power Factor Correction Boost Converter Inductors"},
    {"Pwrline_freq",     ControlKind::Button,   "FunctionBox", 32, 167, 130,  25, "60 HZ",
     "Design of AC Powerline Frequency Inductors"},
    {"Resonant",         ControlKind::Button,   "FunctionBox", 32, 197, 130,  26, "RESONANT",
     "Design of  Resonant Converter Inductors"},
    {"ANALIZE",          ControlKind::Button,   "FunctionBox", 193, 15, 130,  25, "ANALYSIS",
     "Analize An Existing Inductor Design.  Calculates inductance, flux densities, losses."},
    {"CATALOG",          ControlKind::Button,   "FunctionBox", 342, 54, 130,  23, "CATALOG",
     "View the Kestrova Catalog"},
    {"MaterialsData",    ControlKind::Button,   "FunctionBox", 342, 77, 130,  24,
     "MATERIALS DATA", "View the Magnetic Properties of Kestrova Materials"},
    {"WIRE",             ControlKind::Button,   "FunctionBox", 342, 102, 130, 23, "WIRE TABLES",
     "View the Wire Table"},
    {"Sales",            ControlKind::Button,   "FunctionBox", 342, 125, 130, 23, "SALES OFFICES",
     "Listing of Sales Offices and Stocking Distributors", nullptr, Hidden},
    {"GettingStarted",   ControlKind::Button,   nullptr,      552, 291, 209,  72,
     "GETTING STARTED", "Press For A Guide To Using This Program", &GettingStartedFont},
};
// clang-format on

}  // namespace

// Returns a view of the static table without copying it, valid for the whole run. Every parent's
// row comes before the rows inside it, and positions count from the parent: MaterialsData at 342,
// 77 in a box at 23, 272 lies at 365, 349 in the window, near the 475, 360 where its pop-up opens.
// Those numbers must be changed together.  Names are looked up as text by ButtonHandlers and
// FormResize, so renaming a row means changing them too. The widths of the tool-bar buttons, 100
// or 92, are merely starting values that FormResize replaces.
std::span<const ControlRow> main_layout() { return MainLayout; }

}  // namespace kestrova::ui
