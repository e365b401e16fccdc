// SPDX-License-Identifier: GPL-3.0-or-later
// Printouts as files: the data table of a design run (design --pdf) and every
// graph of the graph window (graph), drawn by the same pages as the windows.
#include "cli_pages.h"

#include <charconv>
#include <cstdio>
#include <memory>
#include <string_view>

#include "catalog/catalog_lookup.h"
#include "cli_analyze_options.h"
#include "cli_common.h"
#include "cli_design_options.h"
#include "cli_output_files.h"
#include "cli_page_files.h"
#include "engine/design_driver.h"
#include "engine/results_list.h"
#include "pages/data_table_page.h"
#include "pages/design_space_page.h"
#include "pages/graph_commands.h"
#include "pages/graph_page.h"
#include "pages/page_time.h"
#include "state/current_design.h"
#include "state/design_state.h"
#include "state/messages.h"

namespace kestrova::cli {

namespace {

// A PNG of a printed graph is the sheet at this width; wider images scale up.
constexpr int SheetWidth = 1100;
constexpr int SheetHeight = 850;

// Filled in while the arguments are parsed and read only when the action runs. The options write
// into these fields by reference, so the object has to outlive the parse; add_graph_command holds
// it in a shared_ptr that its callbacks copy.
struct GraphCommand {
  int Kind = 0;
  bool Space = false;  // --kind space: the design space of a run
  SpaceMeasure Measure = SpaceMeasure::CoreVolume;
  std::optional<std::string> Png, Pdf, Size, Material;
  int Row = 0;
  DesignOptions Design;
  AnalyzeCommand Analysis;
  // Kept so that parsed() can tell, after parsing, which source was named. A null pointer counts
  // as not given.
  CLI::App* DesignSource = nullptr;
  CLI::App* AnalysisSource = nullptr;
};

struct ImageSize {
  int Width = SheetWidth;
  int Height = SheetHeight;
};

// One side of a size: decimal digits only (no sign, blank or exponent), read
// without overflow and range-checked by the caller.
bool parse_side(std::string_view text, int& side) {
  // The digit test comes first because from_chars would accept a leading minus. A number too large
  // for int comes back with an error code, so it is refused rather than wrapped.
  if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos) return false;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), side);
  return result.ec == std::errc() && result.ptr == text.data() + text.size();
}

// Splits at the first lower-case x: "1600x1000" gives 1600 and 1000, while "1600x1000x2" leaves
// "1000x2" for the height and is refused. The npos test must stay first: with no x, x + 1 wraps to
// 0, and "1600" would be read as both sides.
ImageSize parse_size(const std::string& text) {
  ImageSize size;
  const std::size_t x = text.find('x');
  const std::string_view whole(text);
  if (x == std::string::npos || !parse_side(whole.substr(0, x), size.Width) ||
      !parse_side(whole.substr(x + 1), size.Height) || size.Width < 200 || size.Height < 150 ||
      size.Width > 10000 || size.Height > 10000)
    throw UsageError("--size: '" + text +
                     "' is not WIDTHxHEIGHT in pixels (200x150 to 10000x10000), e.g. 1600x1000");
  return size;
}

// Turns a graph that did not open into an exception. A title means there is a message box text to
// pass on, which run() prints without the program's prefix; without one, the caller's reason
// becomes a usage error. Both end with status 2.
void fail_unless_open(const GraphOpening& opening, const std::string& reason) {
  if (opening.Open) return;
  if (!opening.Title.empty()) throw EntryRejection(opening.Title, opening.Message);
  throw UsageError(reason);
}

// Runs the design and selects its row, as the data table's scroll bar does.
void select_design_row(const GraphCommand& c) {
  apply_design_options(c.Design);
  run_auto_design();
  // The number of designs is known only after the run, so the option's own range check cannot
  // replace this one. A run with no designs fails here even for row 0, which keeps the later
  // result_at(c.Row) within the list.
  if (c.Row < 0 || c.Row >= DesignState.DesignCount)
    throw UsageError(message_text("--row: the run has no design row %d (it listed %d)", c.Row,
                                  DesignState.DesignCount));
  // The graph openers are handed a kind but no row, so the choice is left in the shared state.
  DesignState.SelectedDesign = c.Row;
}

// Sets the graph in the design state as the window's commands would.
int prepare_graph(const GraphCommand& c) {
  // At most one of these is true, since the graph command accepts no more than one subcommand.
  // Both are false for a plain material graph.
  const bool from_design = c.DesignSource && c.DesignSource->parsed();
  const bool from_analysis = c.AnalysisSource && c.AnalysisSource->parsed();
  if (c.Kind >= 7 && !from_design && !from_analysis)
    throw UsageError(message_text(
        "graph kind %d is of one design: add 'design <design options>' (with --row) or "
        "'analyze <analyze options>'",
        c.Kind));
  // The run or analysis has to come before any graph is opened, because the code below takes its
  // part number or its curves from the results. A non-zero analysis status is returned as the exit
  // status and nothing is drawn.
  if (from_design) select_design_row(c);
  if (from_analysis)
    if (const int status = analyze_given_design(c.Analysis)) return status;

  if (c.Kind <= 6) {
    // Opened first, so that the material and kind written below replace whatever the opening left
    // in those fields.
    open_material_graph(c.Kind);
    // A design's own material, as its DATA DISPLAY graphs show it.
    const char* part = from_design     ? result_at(c.Row).PartNumber
                       : from_analysis ? CurrentDesign.PartNumber
                                       : "";
    part_material(part, DesignState.GraphMaterial, sizeof DesignState.GraphMaterial);
    DesignState.GraphKind = static_cast<std::uint8_t>(c.Kind);
    // Applied last, so --material wins over the design's own material. A designation without a
    // positive initial permeability in the catalog counts as unknown, and snprintf keeps the copy
    // terminated within the fixed buffer.
    if (c.Material) {
      if (catalog_initial_perm(c.Material->c_str()) <= 0)
        throw UsageError("--material: '" + *c.Material + "' is not a material designation");
      std::snprintf(DesignState.GraphMaterial, sizeof DesignState.GraphMaterial, "%s",
                    c.Material->c_str());
    }
    return 0;
  }
  const std::string no_turns = "the design has no turns";
  // An analysed design uses one opener for kinds 7 to 9. For a design run, kind 7 has its own
  // opener, and kinds 8 and 9 share the temperature rise one.
  if (from_analysis) {
    fail_unless_open(open_analysed_design_graph(c.Kind), no_turns);
  } else if (c.Kind == 7) {
    fail_unless_open(open_design_graph(7), no_turns);
  } else {
    fail_unless_open(open_temperature_rise_graph(c.Kind), no_turns);
  }
  return 0;
}

// Draws all designs of one run, so an 'analyze' source is refused like a missing one. It bypasses
// prepare_graph and leaves DesignState.SelectedDesign alone, passing the marked row straight to
// the view.
int run_space_graph(const GraphCommand& c) {
  if (!c.DesignSource || !c.DesignSource->parsed())
    throw UsageError("graph kind space is of one run: add 'design <design options>'");
  if (c.Material) throw UsageError("--material applies to graph kinds 1 to 6");
  apply_design_options(c.Design);
  run_auto_design();
  // Like the design graphs without data: no file, exit 1.
  if (DesignState.DesignCount == 0) {
    print_error("kestrova-cli: the run found no design to draw");
    return 1;
  }
  // Unlike the other design graphs, a row past the end is no error here: with 3 designs, --row 2
  // is passed on as 2 and --row 5 becomes -1.
  const int selected = c.Row < DesignState.DesignCount ? c.Row : -1;
  const auto draw = [&](Canvas& canvas) {
    canvas.font = graph_window_font();
    draw_design_space_page(canvas, design_space_view(c.Measure, selected));
  };
  std::string bytes;
  if (c.Pdf) {
    const std::string failure = render_landscape_pdf(
        1, [&](Canvas& canvas, int) { draw(canvas); }, bytes);
    add_rendered_file("--pdf", *c.Pdf, failure, bytes);
  } else {
    // Reaching this branch means --png was given, because the command's callback insists on one of
    // the two files; *c.Png relies on that.
    const ImageSize size = c.Size ? parse_size(*c.Size) : ImageSize{};
    add_rendered_file("--png", *c.Png, render_image_png(size.Width, size.Height, draw, bytes),
                      bytes);
  }
  return 0;
}

int run_graph(const GraphCommand& c) {
  if (c.Size && !c.Png) throw UsageError("--size applies to --png");
  // Paths are checked ahead of the design run or analysis, so a bad one is reported before that
  // work is done.
  check_output_path("--png", c.Png);
  check_output_path("--pdf", c.Pdf);
  // Must branch off before Kind is used: for space it is still 0, which prepare_graph would take
  // for a material graph.
  if (c.Space) return run_space_graph(c);
  if (c.Material && c.Kind >= 7) throw UsageError("--material applies to graph kinds 1 to 6");
  if (const int status = prepare_graph(c)) return status;

  // Set by the drawing callbacks through their reference capture, so it means something only after
  // rendering.
  int curves = 0;
  const std::string time_text = local_time_text();
  std::string bytes, failure;
  if (c.Pdf) {
    failure = render_landscape_pdf(
        1,
        [&](Canvas& canvas, int) {
          canvas.font = graph_window_font();
          curves = draw_graph_page(canvas, graph_view(), time_text);
        },
        bytes);
  } else {
    const ImageSize size = c.Size ? parse_size(*c.Size) : ImageSize{};
    failure = render_image_png(
        size.Width, size.Height,
        [&](Canvas& canvas) {
          // The font follows the width alone; a different height does not change the size of the
          // text.
          canvas.font = graph_sheet_font(size.Width);
          curves = draw_graph_page(canvas, graph_view(), time_text);
        },
        bytes);
  }
  // The failure test comes first because a render that failed may have drawn nothing, and its own
  // text should be reported instead of missing data. Material graphs (kinds 1 to 6) are written
  // even with no curves.
  if (failure.empty() && curves == 0 && c.Kind >= 7) {
    print_error("kestrova-cli: the design has no data for graph kind " + std::to_string(c.Kind));
    return 1;
  }
  add_rendered_file(c.Pdf ? "--pdf" : "--png", c.Pdf ? *c.Pdf : *c.Png, failure, bytes);
  return 0;
}

}  // namespace

void add_table_row_option(CLI::App* design, int& row) {
  design
      ->add_option("--row", row,
                   "Design row the printed table highlights (the scroll position, 0 to 40); the "
                   "ten rows around it are printed (default 0)")
      ->check(whole_number(0, DataTableScrollMax));
}

namespace {

// Row and view are not parameters: the table is drawn from DesignState, so callers set
// SelectedDesign, and DataTableView where it matters, before rendering.
void draw_printed_table(Canvas& canvas, const std::string& time_text) {
  canvas.font = data_table_paper_font();
  DataTableRequest request;
  request.Surface = PageSurface::Paper;
  request.TimeText = time_text;
  draw_data_table(canvas, {DesignState, ResultsList}, request);
}

}  // namespace

// Borrows the selection and the view in DesignState for the printout and puts both back, so that
// later steps of the command see them unchanged.
void write_design_pages(const std::string& path, int row) {
  const std::string time_text = local_time_text();
  const std::uint8_t view = DesignState.DataTableView;
  const int selected = DesignState.SelectedDesign;
  DesignState.SelectedDesign = row;
  std::string bytes;
  const std::string failure = render_landscape_pdf(
      2,
      [&](Canvas& canvas, int page) {
        // The page number serves directly as the view, which is how one callback yields two
        // different pages.
        DesignState.DataTableView = static_cast<std::uint8_t>(page);
        draw_printed_table(canvas, time_text);
      },
      bytes);
  DesignState.DataTableView = view;
  DesignState.SelectedDesign = selected;
  add_rendered_file("--pdf", path, failure, bytes);
}

void write_design_png(const std::string& path, const std::optional<std::string>& size, int row) {
  // Parsed before the selection is touched, so a malformed size throws with DesignState unchanged.
  const ImageSize image = size ? parse_size(*size) : ImageSize{};
  const std::string time_text = local_time_text();
  const int selected = DesignState.SelectedDesign;
  DesignState.SelectedDesign = row;
  std::string bytes;
  // Draws whichever view DataTableView holds at the time of the call; only the selection is
  // replaced here.
  const std::string failure = render_image_png(
      image.Width, image.Height, [&](Canvas& canvas) { draw_printed_table(canvas, time_text); },
      bytes);
  DesignState.SelectedDesign = selected;
  add_rendered_file("--png", path, failure, bytes);
}

void add_graph_command(CLI::App& app) {
  auto c = std::make_shared<GraphCommand>();
  CLI::App* graph = app.add_subcommand(
      "graph",
      "Draw a graph as PRINT GRAPH prints it, into a PNG or PDF file. Kinds 1 to 6 are material "
      "properties (1 initial permeability and 2 percent permeability vs DC bias, 3 percent "
      "permeability vs AC flux, 4 effective permeability vs frequency, 5 and 6 core loss at 1 "
      "and 100 kHz) for every material or --material M; kinds 7 to 9 (inductance vs current, "
      "decay loss and core temperature vs time) are of one design, given by a design run "
      "('design' with the design command's options, and --row) or by an analysis ('analyze' "
      "with the analyze command's options).");
  // Lets options the subcommand does not know reach its parent. CLI11 subcommands inherit this
  // when they are created, so it must precede the two add_subcommand calls below; then --png may
  // also follow 'design'.
  graph->fallthrough();
  graph
      ->add_option_function<std::string>(
          "--kind",
          [c](const std::string& kind) {
            // Lower-cased to match the case-blind check below. That check runs before this
            // callback, so stoi sees only whole numbers from 1 to GraphKindCount.
            c->Space = CLI::detail::to_lower(kind) == "space";
            if (!c->Space) c->Kind = std::stoi(kind);
          },
          "Graph kind, 1 to 9, or space: the run's designs, core volume (or price, see "
          "--measure) against total loss, the --row design marked")
      ->required()
      ->check(whole_number(1, GraphKindCount) | CLI::IsMember({"space"}, CLI::ignore_case));
  add_choice_option(graph, "--measure", c->Measure,
                    {{"volume", static_cast<int>(SpaceMeasure::CoreVolume)},
                     {"price", static_cast<int>(SpaceMeasure::Price)}},
                    "Kind space: what stands against the total loss, volume (default) or price");
  CLI::Option* png = graph->add_option("--png", c->Png, "Write an antialiased PNG image");
  CLI::Option* pdf = graph->add_option("--pdf", c->Pdf, "Write a landscape vector PDF page");
  // Together with the count test in the callback this leaves exactly one output file.
  png->excludes(pdf);
  graph->add_option("--size", c->Size, "PNG size in pixels, WIDTHxHEIGHT (default 1100x850)");
  graph->add_option("--material", c->Material,
                    "Kinds 1 to 6: draw only this material, e.g. -31 (default every selected one)");
  graph->add_option("--row", c->Row, "Design row of the run whose graph is drawn (default 0)")
      ->check(whole_number(0, ResultsListSize - 1));
  graph->require_subcommand(0, 1);

  c->DesignSource = graph->add_subcommand("design", "The design run whose row is graphed");
  add_design_options(c->DesignSource, c->Design);
  c->AnalysisSource = graph->add_subcommand("analyze", "The analysed design that is graphed");
  add_analyze_options(c->AnalysisSource, c->Analysis);

  // Throwing here, still inside the parse, makes a missing file an ordinary parse error with
  // status 2. The drawing itself is only stored as an action, which run() takes once parsing is
  // over.
  graph->callback([c, png, pdf] {
    if (png->count() == 0 && pdf->count() == 0)
      throw CLI::ValidationError("graph", "--png FILE or --pdf FILE is required");
    set_action([c](std::string&) { return run_graph(*c); });
  });
}

}  // namespace kestrova::cli
