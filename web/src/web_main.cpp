// SPDX-License-Identifier: GPL-3.0-or-later
// The browser edition's entry points, as the page script calls them.
#include <emscripten/bind.h>

#include "engine/requirement_entry.h"
#include "html_canvas.h"
#include "state/design_state.h"
#include "web_entry.h"
#include "web_files.h"
#include "web_messages.h"
#include "web_pages.h"
#include "web_timing.h"

namespace kestrova::web {

namespace {

// Exposes the engine's forms, pages and files to the page script under fixed names, and readies
// the shared state at start-up. The bound functions work on one global design state, so a call
// sees what earlier calls left: a run has to be accepted before its table or graphs have designs
// to show. Functions that answer with a verdict carry their messages with them; this one fetches,
// and empties, what the others left behind.
std::string messages() { return take_messages().dump(); }

}  // namespace

// The quoted names are the contract with the page script, so renaming a C++ function is harmless
// while renaming a string breaks its callers. Strings cross over as UTF-8.
EMSCRIPTEN_BINDINGS(kestrova) {
  using emscripten::function;
  function("messages", &messages);
  function("requirementsForm", &requirements_form);
  function("nextApplication", &next_application_form);
  function("setApplication", &set_application);
  function("setShape", &set_shape);
  function("setWinding", &set_winding);
  function("typedField", &typed_field);
  function("requirementFieldExit", &requirement_field_exit);
  function("acceptRequirements", &accept_requirements_and_run);
  function("parametersForm", &parameters_form);
  function("acceptParameters", &accept_parameters);
  function("convertedCopperArea", &converted_copper_area_text);
  function("materialsForm", &materials_form);
  function("selectMaterials", &select_materials);
  function("drawTable", &draw_table);
  function("setTableView", &set_table_view);
  function("selectTableRowAt", &select_table_row_at);
  function("stepTableSelection", &step_table_selection);
  function("tableCells", &table_cells);
  function("runDocument", &run_document);
  function("designCount", &design_count);
  function("selectedDesign", &selected_design);
  function("selectDesign", &select_design);
  function("openGraph", &open_graph);
  function("graphLabels", &graph_labels);
  function("setGraphMaterial", &set_graph_material);
  function("drawGraphWindow", &draw_graph_window);
  function("drawGraphSheet", &draw_graph_sheet);
  function("drawSpace", &draw_space);
  function("spaceHit", &space_hit);
  function("analysisForm", &analysis_form);
  function("acceptAnalysis", &accept_analysis);
  function("drawReport", &draw_report);
  function("printReport", &print_report);
  function("saveDesign", &save_design_text);
  function("openDesign", &open_design_text);
  function("exportCsv", &export_csv);
  function("exportSpice", &export_spice);
  function("wireTable", &wire_table_rows);
  function("catalogRows", &catalog_rows);
  function("timeDesignRuns", &time_design_runs);
}

}  // namespace kestrova::web

int main() {
  // The state is reset before the page can ask for a form, since the forms are filled from it.
  kestrova::reset_design_state();
  // From here on, engine messages are gathered for the page.
  kestrova::web::collect_messages();
  kestrova::web::install_html_canvas();
  return 0;
}
