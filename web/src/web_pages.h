// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace kestrova::web {

// Every drawing call draws on the page's current surface (kestrovaSurface) of
// width x height CSS pixels; `paper` draws the printed page instead of the window.

// The data table around the selected design; returns where its rows stand.
// `screen_width` picks the window font as the desktop's screen width does.
std::string draw_table(int width, int height, bool paper, int screen_width);
// A click at (x, y) of the table last drawn on the window selects the row
// there; false off the rows. The keys step the selection as the desktop's do.
bool select_table_row_at(int x, int y);
void step_table_selection(int step);
void set_table_view(int view);
// Every row of the last run as the table shows it, in both views.
std::string table_cells();
// The run as kestrova-cli design --format json writes it.
std::string run_document();
int design_count();
// The selected design, which a design file keeps and the table's scroll
// position sets.
int selected_design();
void select_design(int position);

// Graphs: source 0 the materials (kinds 1 to 6), 1 the selected design, 2
// the design last analysed.
std::string open_graph(int kind, int source);
// Title and axis names of a graph kind, which the window shows as its labels.
std::string graph_labels(int kind);
void set_graph_material(const std::string& designation);
int draw_graph_window(int width, int height);
int draw_graph_sheet(int width, int height);

void draw_space(int width, int height, int measure, int selected);
int space_hit(int width, int height, int measure, int x, int y);

// The analysis window: its captions and the fields of the selected design,
// its OK with the analysis, and the report.
std::string analysis_form(bool from_selected);
std::string accept_analysis(const std::string& fields_json);
// The report band of the analysis window; until OK has analysed the fields
// shown it says so instead of showing another design's rows.
void draw_report(int width, int height, int view, int font_height, bool analysed);
void print_report(int width, int height, const std::string& printout_json);

}  // namespace kestrova::web
