// SPDX-License-Identifier: GPL-3.0-or-later
// The sweep subcommand: one design run per point of a grid over one or two
// requirement or limit options, reduced to the picks an engineer compares.
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>

#include "cli_design.h"
#include "cli_design_options.h"
#include "cli_output_files.h"
#include "cli_page_files.h"
#include "files/results_csv.h"
#include "pages/sweep_page.h"
#include "state/design_state.h"
#include "sweep_grid.h"
#include "sweep_progress.h"
#include "sweep_runner.h"

namespace kestrova::cli {

namespace {

// The sweep picture as a PNG; the PDF is a landscape US-letter page.
constexpr int PictureWidth = 1280, PictureHeight = 800;

struct SweepCommand {
  DesignOptions Options;
  OutputFormat Format = OutputFormat::Text;
  std::optional<int> Jobs;
  std::optional<std::string> Png, Pdf;
  std::vector<std::string> Order;  // option names in command-line order
};

struct SweepResult {
  std::vector<SweepAxis> Axes;
  std::vector<PointOutcome> Points;
  std::uint8_t Shape = Toroid;
};

std::string axis_name(const SweepAxis& axis) { return axis.Option.substr(2); }

float total_loss(const SweepPick& pick) { return pick.Result.CoreLoss + pick.Result.CopperLoss; }

// A swept value as a JSON number: counts and whole values as integers, others
// as the shortest decimal of the float the entry field read.
nlohmann::json value_json(double value) {
  if (value == std::floor(value) && std::fabs(value) < 1e15)
    return static_cast<std::int64_t>(value);
  return json_number(static_cast<float>(value));
}

nlohmann::json pick_json(const std::optional<SweepPick>& pick, std::uint8_t shape) {
  if (!pick) return nullptr;
  return design_record_json(pick->Result, pick->Wire, pick->Dims, shape);
}

nlohmann::json point_json(const std::vector<SweepAxis>& axes, std::uint8_t shape, std::size_t p,
                          const PointOutcome& o) {
  nlohmann::json point;
  const std::vector<std::size_t> at = grid_indices(axes, p);
  for (std::size_t a = 0; a < axes.size(); ++a)
    point[axis_name(axes[a])] = value_json(axes[a].Values[at[a]]);
  point["DesignCount"] = o.DesignCount;
  point["First"] = pick_json(o.First, shape);
  point["LowestLoss"] = pick_json(o.LowestLoss, shape);
  point["LowestPrice"] = pick_json(o.LowestPrice, shape);
  if (!o.Refusal.empty()) point["Refusal"] = o.Refusal;
  nlohmann::json messages = nlohmann::json::array();
  for (const SweepMessage& m : o.Messages)
    messages.push_back({{"Title", m.Title}, {"Text", m.Text}});
  point["Messages"] = messages;
  return point;
}

// A point's object as it stands inside {"Points": [...]} printed with an indent
// of 2: the same text as dumping the whole document, made point by point.
std::string point_json_text(const std::vector<SweepAxis>& axes, std::uint8_t shape, std::size_t p,
                            const PointOutcome& o) {
  const std::string text = point_json(axes, shape, p, o).dump(2);
  std::string indented = "    ";
  for (const char ch : text) {
    indented += ch;
    if (ch == '\n') indented += "    ";
  }
  return indented;
}

std::string render_sweep_json(const SweepResult& sweep) {
  std::string out = "{\n  \"Points\": [\n";
  for (std::size_t p = 0; p < sweep.Points.size(); ++p) {
    const PointOutcome& o = sweep.Points[p];
    out += o.Rendered.empty() ? point_json_text(sweep.Axes, sweep.Shape, p, o) : o.Rendered;
    out += p + 1 < sweep.Points.size() ? ",\n" : "\n";
  }
  return out + "  ]\n}\n";
}

// The cells of one pick: part number, turns, wire (with strands), total loss,
// core volume and price.
std::vector<std::string> pick_cells(const std::optional<SweepPick>& pick, bool csv) {
  if (!pick) return std::vector<std::string>(csv ? 7 : 5);
  const DesignResult& r = pick->Result;
  if (csv)
    return {r.PartNumber,
            std::to_string(r.Turns),
            r.WireName,
            std::to_string(r.Strands),
            float_text(total_loss(*pick)),
            float_text(r.CoreVolume),
            r.Price < 0 ? "" : float_text(r.Price)};  // an unpriced material
  return {r.PartNumber, message_text("%4d", r.Turns), wire_cell(r),
          message_text("%6.2f", total_loss(*pick)), price_text(r.Price, "%6.2f")};
}

std::string messages_line(const PointOutcome& o) {
  std::string line;
  for (const SweepMessage& m : o.Messages)
    line += (line.empty() ? "" : " | ") + m.Title + ": " + one_line(m.Text);
  return line;
}

// One CSV line of cells, quoted as the other tables are.
std::string csv_line(const std::vector<std::string>& cells) {
  std::string line;
  for (std::size_t c = 0; c < cells.size(); ++c) line += (c ? "," : "") + csv_field(cells[c]);
  return line + "\n";
}

std::string point_csv_line(const std::vector<SweepAxis>& axes, std::size_t p,
                           const PointOutcome& o) {
  std::vector<std::string> row;
  const std::vector<std::size_t> at = grid_indices(axes, p);
  for (std::size_t a = 0; a < axes.size(); ++a) row.push_back(axes[a].Texts[at[a]]);
  row.push_back(std::to_string(o.DesignCount));
  for (const auto* pick : {&o.First, &o.LowestLoss, &o.LowestPrice})
    for (std::string& cell : pick_cells(*pick, true)) row.push_back(std::move(cell));
  row.push_back(o.Refusal);
  row.push_back(messages_line(o));
  return csv_line(row);
}

std::string render_sweep_csv(const SweepResult& sweep) {
  std::vector<std::string> columns;
  for (const SweepAxis& axis : sweep.Axes) columns.push_back(axis_name(axis));
  columns.push_back("DesignCount");
  for (const char* pick : {"First", "LowestLoss", "LowestPrice"})
    for (const char* field :
         {"PartNumber", "Turns", "WireName", "Strands", "TotalLoss", "CoreVolume", "Price"})
      columns.push_back(std::string(pick) + field);
  columns.push_back("Refusal");
  columns.push_back("Messages");
  std::string out = csv_line(columns);
  for (std::size_t p = 0; p < sweep.Points.size(); ++p) {
    const PointOutcome& o = sweep.Points[p];
    out += o.Rendered.empty() ? point_csv_line(sweep.Axes, p, o) : o.Rendered;
  }
  return out;
}

std::string render_sweep_text(const SweepResult& sweep) {
  std::string out = std::string(ApplicationCaptions[DesignState.ApplicationType]) + " / " +
                    CoreShapeNames[sweep.Shape] +
                    message_text(", SWEEP OF %zu POINTS\n\n", sweep.Points.size());
  TextTable table;
  table.Columns.push_back("#");
  for (const SweepAxis& axis : sweep.Axes) table.Columns.push_back(axis_name(axis));
  table.Columns.push_back("DESIGNS");
  for (const char* pick : {"FIRST", "LOWEST LOSS", "LOWEST PRICE"})
    for (const std::string& heading : {std::string(pick), std::string("TURNS"), std::string("WIRE"),
                                       std::string("LOSS W"), std::string("US$")})
      table.Columns.push_back(heading);
  std::string notes;
  for (std::size_t p = 0; p < sweep.Points.size(); ++p) {
    const PointOutcome& o = sweep.Points[p];
    std::vector<std::string> row{std::to_string(p + 1)};
    const std::vector<std::size_t> at = grid_indices(sweep.Axes, p);
    for (std::size_t a = 0; a < sweep.Axes.size(); ++a) row.push_back(sweep.Axes[a].Texts[at[a]]);
    row.push_back(o.Refusal.empty() ? message_text("%3d", o.DesignCount) : "refused");
    for (const auto* pick : {&o.First, &o.LowestLoss, &o.LowestPrice})
      for (std::string& cell : pick_cells(*pick, false)) row.push_back(std::move(cell));
    table.Rows.push_back(std::move(row));
    const std::string number = message_text("%4zu  ", p + 1);
    if (!o.Refusal.empty()) notes += number + o.Refusal + "\n";
    for (const SweepMessage& m : o.Messages)
      notes += number + m.Title + ": " + one_line(m.Text) + "\n";
  }
  // Points without picks end in empty cells: no trailing blanks for them.
  std::istringstream lines(render_text(table));
  for (std::string line; std::getline(lines, line);)
    out += line.erase(line.find_last_not_of(' ') + 1) + "\n";
  if (!notes.empty()) out += "\nREFUSALS AND MESSAGES\n" + notes;
  return out;
}

SweepResult run_sweep(const SweepCommand& command) {
  SweepResult sweep;
  sweep.Axes = sweep_axes(command.Options, command.Order);
  sweep.Shape = design_shape(command.Options);
  const std::size_t count = grid_size(sweep.Axes);
  const int workers = command.Jobs.value_or(available_cores());
  // Each worker writes its own points' part of a JSON or CSV document, so that
  // writing it is as parallel as the runs.
  PointFinisher finish;
  if (command.Format == OutputFormat::Json)
    finish = [&sweep](std::size_t point, PointOutcome& outcome) {
      outcome.Rendered = point_json_text(sweep.Axes, sweep.Shape, point, outcome);
    };
  if (command.Format == OutputFormat::Csv)
    finish = [&sweep](std::size_t point, PointOutcome& outcome) {
      outcome.Rendered = point_csv_line(sweep.Axes, point, outcome);
    };
  SweepProgress progress(count);
  sweep.Points = run_points(
      count, [&](std::size_t point) { return point_options(command.Options, sweep.Axes, point); },
      workers, finish, [&progress](std::size_t done) { progress.update(done); });
  progress.finish();
  // The heading names the application as the points ran it.
  DesignState.ApplicationType = command.Options.Application;
  return sweep;
}

// The picture draws against one swept value on a logarithmic axis.
void check_picture_grid(const SweepCommand& command) {
  if (!command.Png && !command.Pdf) return;
  // A file that cannot be written is told before the sweep, not after it.
  check_output_path("--png", command.Png);
  check_output_path("--pdf", command.Pdf);
  const std::vector<SweepAxis> axes = sweep_axes(command.Options, command.Order);
  if (axes.size() != 1)
    throw UsageError("--png/--pdf: the picture draws a sweep of one option, not of two");
  for (const double value : axes[0].Values)
    if (!(value > 0))
      throw UsageError("--png/--pdf: the picture's axis is logarithmic, so every value of " +
                       axes[0].Option + " must be positive");
}

SweepPlot sweep_plot(const SweepResult& sweep) {
  SweepPlot plot;
  plot.Title = std::string(ApplicationCaptions[DesignState.ApplicationType]) + " / " +
               CoreShapeNames[sweep.Shape];
  plot.XCaption = axis_name(sweep.Axes[0]);
  for (char& ch : plot.XCaption)
    ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  // The powerline application enters its frequency in Hz.
  const bool line_hertz =
      sweep.Axes[0].Option == "--frequency" && DesignState.ApplicationType == PowerlineFrequency;
  const std::string unit = line_hertz ? "Hz" : sweep.Axes[0].Unit;
  if (!unit.empty()) plot.XCaption += ", " + unit;
  for (std::size_t p = 0; p < sweep.Points.size(); ++p) {
    const PointOutcome& o = sweep.Points[p];
    plot.X.push_back(static_cast<float>(sweep.Axes[0].Values[p]));
    const std::optional<SweepPick>* picks[SweepPickCount] = {&o.First, &o.LowestLoss,
                                                             &o.LowestPrice};
    for (int k = 0; k < SweepPickCount; ++k) {
      plot.TotalLoss[k].push_back(*picks[k] ? total_loss(**picks[k]) : 0.0f);
      plot.CoreVolume[k].push_back(*picks[k] ? (*picks[k])->Result.CoreVolume : 0.0f);
    }
  }
  return plot;
}

int run_sweep_command(const SweepCommand& command, std::string& out) {
  check_picture_grid(command);
  const SweepResult sweep = run_sweep(command);
  if (command.Png || command.Pdf) {
    const SweepPlot plot = sweep_plot(sweep);
    const auto draw = [&plot](Canvas& canvas) { draw_sweep_page(canvas, plot); };
    std::string png, pdf;
    if (command.Png)
      add_rendered_file("--png", *command.Png,
                        render_image_png(PictureWidth, PictureHeight, draw, png), png);
    if (command.Pdf)
      add_rendered_file("--pdf", *command.Pdf,
                        render_landscape_pdf(
                            1, [&draw](Canvas& canvas, int) { draw(canvas); }, pdf),
                        pdf);
  }
  switch (command.Format) {
    case OutputFormat::Json:
      out = render_sweep_json(sweep);
      break;
    case OutputFormat::Csv:
      out = render_sweep_csv(sweep);
      break;
    default:
      out = render_sweep_text(sweep);
  }
  return 0;
}

}  // namespace

void add_sweep_command(CLI::App& app) {
  auto command = std::make_shared<SweepCommand>();
  CLI::App* sweep = app.add_subcommand(
      "sweep",
      "Run one design per point of a grid: the options of design, where one or two of "
      "--frequency, --inductance, --peak-voltage, --output-voltage, --current, --max-rise, "
      "--ambient, --stack and --strands take a range start:stop:step (e.g. 50:500:25) or a "
      "list a,b,c (e.g. 50,100,220). For each point it prints the number of designs and three "
      "picks: the first (smallest core), the lowest total loss and the lowest price; a point "
      "whose entries are refused shows the refusal. The first swept option varies slowest. "
      "Points run in parallel on every core; run messages are kept with their point.");
  add_design_options(sweep, command->Options);
  add_format_option(sweep, command->Format, true);
  sweep->add_option("--jobs", command->Jobs, "Worker processes (default: every core)")
      ->check(whole_number(1, 1024));
  sweep->add_option("--png", command->Png,
                    "Also draw the three picks' total loss and core volume against the swept "
                    "value (one swept option) into a PNG FILE");
  sweep->add_option("--pdf", command->Pdf, "The same picture as a landscape US-letter PDF FILE");
  sweep->callback([command, sweep] {
    command->Order.clear();
    for (const CLI::Option* option : sweep->parse_order())
      command->Order.push_back(option->get_name());
    set_action([command](std::string& out) { return run_sweep_command(*command, out); });
  });
}

}  // namespace kestrova::cli
