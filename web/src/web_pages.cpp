// SPDX-License-Identifier: GPL-3.0-or-later
// The pages of the desktop's result windows, drawn on the page's canvases.
#include "web_pages.h"

#include <algorithm>
#include <cstdio>

#include "analysis/analysis_captions.h"
#include "analysis/analysis_engine.h"
#include "analysis/analysis_input.h"
#include "analysis/analysis_window_rules.h"
#include "catalog/catalog_lookup.h"
#include "engine/requirement_entry.h"
#include "engine/results_list.h"
#include "frontend/analysis_run.h"
#include "frontend/design_records.h"
#include "html_canvas.h"
#include "pages/analysis_report.h"
#include "pages/data_table_page.h"
#include "pages/design_space_page.h"
#include "pages/graph_commands.h"
#include "pages/graph_page.h"
#include "pages/page_time.h"
#include "state/current_design.h"
#include "state/design_state.h"
#include "web_messages.h"

namespace kestrova::web {

namespace {

using nlohmann::json;

// Draws the table, graphs, design space and analysis report on the page's canvases, and answers
// its clicks and entries. Each drawing call makes a canvas for the given size, picks the font and
// hands over to the shared page code, which reads the global design state. What must outlast a
// call is kept in the variables here: the analysis fields, the last table layout and the saved
// requirement text. A click on the table is therefore resolved against the last window drawing,
// and an analysis starts from the fields left by the previous call.
AnalysisFields analysis_fields;
// Set by draw_table for the window only and read by select_table_row_at, so the table has to be
// drawn before clicks on it can be resolved.
DataTableLayout table_layout;
SavedRequirementText saved_requirements;

// An opening without a title passes an empty message, which verdict leaves out, so the page shows
// no box for it.
std::string opening_verdict(const GraphOpening& opening) {
  return verdict(opening.Open, opening.Title.empty() ? "" : opening.Message, opening.Title);
}

}  // namespace

std::string draw_table(int width, int height, bool paper, int screen_width) {
  HtmlCanvas canvas(width, height, paper);
  canvas.font = paper ? data_table_paper_font() : data_table_font(screen_width);
  canvas.pen = {colors::Black, 1};
  DataTableRequest request;
  request.Surface = paper ? PageSurface::Paper : PageSurface::Window;
  request.TimeText = local_time_text();
  const DataTableLayout layout = draw_data_table(canvas, {DesignState, ResultsList}, request);
  // A paper drawing has other measures, so keeping its layout would make later clicks on the
  // window pick the wrong row.
  if (!paper) table_layout = layout;
  return json{{"rowsTop", layout.RowsTop},
              {"rowHeight", layout.RowHeight},
              {"firstPosition", layout.FirstPosition},
              {"selected", DesignState.SelectedDesign},
              {"caption", data_table_caption(DesignState.DataTableView)}}
      .dump();
}

bool select_table_row_at(int x, int y) {
  const int position = data_table_position_at(table_layout, x, y);
  // A negative position means the point is on no row; the selection then stays as it was and the
  // page learns that nothing was picked.
  if (position < 0) return false;
  select_design(position);
  return true;
}

void step_table_selection(int step) {
  DesignState.SelectedDesign =
      data_table_step(DesignState.SelectedDesign, DesignState.DesignCount, step);
}

// Only 1 selects the second view; any other number falls back to view 0.
void set_table_view(int view) { DesignState.DataTableView = view == 1 ? 1 : 0; }

std::string table_cells() {
  json views = json::array();
  // Both views are sent whatever the current one is, nested as view, then row, then column,
  // without touching DataTableView.
  for (std::uint8_t view = 0; view < 2; ++view) {
    json rows = json::array();
    for (int position = 0; position < cli::rows_to_show(); ++position) {
      json row = json::array();
      for (int column = 0; column < DataTableColumns; ++column)
        row.push_back(utf8(data_table_cell({DesignState, ResultsList}, view, position, column)));
      rows.push_back(row);
    }
    views.push_back(rows);
  }
  return views.dump();
}

std::string run_document() {
  return cli::design_document_json().dump(-1, ' ', false, json::error_handler_t::replace);
}

int design_count() { return DesignState.DesignCount; }

int selected_design() { return DesignState.SelectedDesign; }

void select_design(int position) {
  DesignState.SelectedDesign = std::clamp(position, 0, DataTableScrollMax);
}

// Source 2 graphs the analysed design and source 1 the selected design of the run. Kinds not named
// under source 1, and any other source, go on to the plain material graph below.
std::string open_graph(int kind, int source) {
  if (source == 2) return opening_verdict(open_analysed_design_graph(kind));
  if (source == 1) {
    if (kind == InductanceVsCurrent || kind == PercentPermVsDcBias || kind == PercentPermVsAcFlux)
      return opening_verdict(open_design_graph(kind));
    if (kind == DecayLossVsAge || kind == TemperatureVsAge)
      return opening_verdict(open_temperature_rise_graph(kind));
  }
  // Opened before the material is replaced, so the design's own material is the one left in the
  // state. The count is checked because without a run there is no result to take a part number
  // from.
  const std::string opened = opening_verdict(open_material_graph(kind));
  // A design's material graph shows its own material, as DATA DISPLAY does.
  if (source == 1 && DesignState.DesignCount > 0)
    part_material(result_at(DesignState.SelectedDesign).PartNumber, DesignState.GraphMaterial,
                  sizeof DesignState.GraphMaterial);
  return opened;
}

std::string graph_labels(int kind) {
  const GraphCaptions captions = graph_captions(kind);
  return json{{"title", utf8(captions.Title)},
              {"x", utf8(captions.XName)},
              {"y", utf8(captions.YName)},
              {"material", utf8(DesignState.GraphMaterial)}}
      .dump();
}

void set_graph_material(const std::string& designation) {
  // A designation too long for the buffer is cut and still ends in a zero.
  std::snprintf(DesignState.GraphMaterial, sizeof DesignState.GraphMaterial, "%s",
                designation.c_str());
}

int draw_graph_window(int width, int height) {
  // The last argument chooses a window surface here and a paper one in draw_graph_sheet, which
  // changes how lines are placed.
  HtmlCanvas canvas(width, height, false);
  canvas.font = graph_window_font();
  return draw_graph(canvas, PageSurface::Window, graph_view());
}

int draw_graph_sheet(int width, int height) {
  HtmlCanvas canvas(width, height, true);
  canvas.font = graph_sheet_font(width);
  return draw_graph_page(canvas, graph_view(), local_time_text());
}

void draw_space(int width, int height, int measure, int selected) {
  HtmlCanvas canvas(width, height, false);
  canvas.font = graph_window_font();
  draw_design_space_page(canvas, design_space_view(static_cast<SpaceMeasure>(measure), selected));
}

int space_hit(int width, int height, int measure, int x, int y) {
  // No canvas is needed to find a point, so the size and measure must be those given to
  // draw_space, or the hit will not match the picture. The -1 stands for no selected design.
  return design_space_hit(width, height, design_space_view(static_cast<SpaceMeasure>(measure), -1),
                          x, y);
}

std::string analysis_form(bool from_selected) {
  const std::uint8_t app = DesignState.ApplicationType;
  if (from_selected) {
    // The text kept from the last opening goes back before a new copy is taken. In the other
    // order, the copy would replace the kept text and the restore would change nothing. Without
    // from_selected, the fields stay as the last analysis entry left them.
    restore_requirement_text(saved_requirements);
    saved_requirements = save_requirement_text();
    analysis_fields = analysis_fields_from_results(DesignState.SelectedDesign, analysis_fields);
  }
  json rows = json::array();
  for (int row = 0; row < AnalysisInputRowCount; ++row) {
    AnalysisRowCaption caption = analysis_row_caption(app, row);
    const AnalysisRowCaption design_time = analysis_design_time_caption(row);
    // Each text falls back from the application's caption to the design-time one, then to an empty
    // text, so utf8 never gets a null pointer. Visibility comes from the application's caption
    // alone.
    rows.push_back({{"caption", utf8(caption.Caption       ? caption.Caption
                                     : design_time.Caption ? design_time.Caption
                                                           : "")},
                    {"unit", utf8(caption.Unit       ? caption.Unit
                                  : design_time.Unit ? design_time.Unit
                                                     : "")},
                    {"visible", caption.Visible}});
  }
  json fields = json::array();
  for (const std::string& text : analysis_fields) fields.push_back(utf8(text));
  return json{{"caption", utf8(std::string(AnalysisApplicationCaption[app % 6]) + " ANALYSIS")},
              {"rows", rows},
              {"stackCaption", StackCountCaption},
              {"fields", fields}}
      .dump();
}

std::string accept_analysis(const std::string& fields_json) {
  const json list = json::parse(fields_json);
  // Entries the page leaves out keep their earlier value, unlike in fields_of, which blanks them.
  // Longer texts are cut to AnalysisFieldReadLength.
  for (std::size_t k = 0; k < analysis_fields.size() && k < list.size(); ++k)
    analysis_fields[k] = list[k].get<std::string>().substr(0, AnalysisFieldReadLength);
  const EntryResult entry = accept_analysis_fields(analysis_fields);
  bool analysed = false;
  std::string message = entry.Message, title = entry.Title;
  // Analysis runs only on accepted fields. The verdict's accepted flag reports the analysis, not
  // the entry: good fields whose analysis returns 0 still give false.
  if (entry.Accepted) analysed = analyze_design(DesignState.ApplicationType) > 0;
  json fields = json::array();
  for (const std::string& text : analysis_fields) fields.push_back(utf8(text));
  // Built after the analysis, so that messages raised by it are included.
  json answer = json::parse(verdict(analysed, message, title));
  answer["fields"] = fields;
  answer["rows"] = cli::report_rows_json();
  return answer.dump(-1, ' ', false, json::error_handler_t::replace);
}

void draw_report(int width, int height, int view, int font_height, bool analysed) {
  HtmlCanvas canvas(width, height, false);
  canvas.font = {"Arial", font_height, true, false, colors::Black};
  // text_out asks for a filled background while the brush is solid, so the report's texts are
  // drawn on silver.
  canvas.brush = {colors::Silver, BrushStyle::Solid};
  // The page's inputs are fields above the canvas: the report starts under the time.
  show_analysis_report(
      canvas, {static_cast<std::uint8_t>(view), width, local_time_text(), analysed, false});
}

void print_report(int width, int height, const std::string& printout_json) {
  const json given = json::parse(printout_json);
  AnalysisPrintout printout;
  // A missing key gives the default, so the page may leave out any part and it prints as an empty
  // text.
  printout.AnalysisCaption = given.value("caption", "");
  const json rows = given.value("rows", json::array());
  // Stops at the shorter of the printout's rows and the list sent; rows beyond the list keep their
  // initial content.
  for (int row = 0; row < AnalysisInputRowCount && row < static_cast<int>(rows.size()); ++row)
    printout.Rows[row] = captured_input_row(
        rows[row].value("caption", ""), rows[row].value("field", ""), rows[row].value("unit", ""));
  printout.StackText = given.value("stack", "");
  printout.StrandsText = given.value("strands", "");
  printout.WindowFont = {"Arial", 15, true, false, colors::Black};
  printout.TimeText = local_time_text();
  HtmlCanvas canvas(width, height, true);
  print_analysis_report(canvas, printout);
}

}  // namespace kestrova::web
