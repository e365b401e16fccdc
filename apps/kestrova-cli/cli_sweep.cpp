// SPDX-License-Identifier: GPL-3.0-or-later
// The sweep subcommand: one design run per point of a grid over one or two
// requirement or limit options, reduced to the picks an engineer compares.
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>

#include "cli_common.h"
#include "cli_design.h"
#include "cli_design_options.h"
#include "cli_output_files.h"
#include "cli_page_files.h"
#include "files/results_csv.h"
#include "pages/sweep_page.h"
#include "state/design_state.h"
#include "state/messages.h"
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
          message_text("%6.2f", total_loss(*pick)), price_text(r.Price, 6)};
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
  append_csv_line(line, cells);
  return line;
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

std::vector<std::string> csv_columns(const std::vector<SweepAxis>& axes) {
  std::vector<std::string> columns;
  columns.reserve(axes.size());
  for (const SweepAxis& axis : axes) columns.push_back(axis_name(axis));
  columns.push_back("DesignCount");
  for (const char* pick : {"First", "LowestLoss", "LowestPrice"})
    for (const char* field :
         {"PartNumber", "Turns", "WireName", "Strands", "TotalLoss", "CoreVolume", "Price"})
      columns.push_back(std::string(pick) + field);
  columns.push_back("Refusal");
  columns.push_back("Messages");
  return columns;
}

std::vector<std::string> text_columns(const std::vector<SweepAxis>& axes) {
  std::vector<std::string> columns{"#"};
  for (const SweepAxis& axis : axes) columns.push_back(axis_name(axis));
  columns.push_back("DESIGNS");
  for (const char* pick : {"FIRST", "LOWEST LOSS", "LOWEST PRICE"})
    for (const std::string& heading : {std::string(pick), std::string("TURNS"), std::string("WIRE"),
                                       std::string("LOSS W"), std::string("US$")})
      columns.push_back(heading);
  return columns;
}

std::vector<std::string> text_row(const std::vector<SweepAxis>& axes, std::size_t p,
                                  const PointOutcome& o) {
  std::vector<std::string> row{std::to_string(p + 1)};
  const std::vector<std::size_t> at = grid_indices(axes, p);
  for (std::size_t a = 0; a < axes.size(); ++a) row.push_back(axes[a].Texts[at[a]]);
  row.push_back(o.Refusal.empty() ? message_text("%3d", o.DesignCount) : "refused");
  for (const auto* pick : {&o.First, &o.LowestLoss, &o.LowestPrice})
    for (std::string& cell : pick_cells(*pick, false)) row.push_back(std::move(cell));
  return row;
}

// The sweep's document, made point by point in grid order as the points come in.
class SweepDocument {
 public:
  explicit SweepDocument(DocumentStream write) : write_(std::move(write)) {}
  virtual ~SweepDocument() = default;
  virtual void point(std::size_t p, const PointOutcome& o) = 0;
  virtual void end() {}

 protected:
  DocumentStream write_;
};

class JsonDocument : public SweepDocument {
 public:
  JsonDocument(DocumentStream write, const std::vector<SweepAxis>& axes, std::uint8_t shape)
      : SweepDocument(std::move(write)), axes_(axes), shape_(shape) {
    write_("{\n  \"Points\": [\n");
  }
  void point(std::size_t p, const PointOutcome& o) override {
    write_((p ? ",\n" : "") +
           (o.Rendered.empty() ? point_json_text(axes_, shape_, p, o) : o.Rendered));
  }
  void end() override { write_("\n  ]\n}\n"); }

 private:
  const std::vector<SweepAxis>& axes_;
  std::uint8_t shape_;
};

class CsvDocument : public SweepDocument {
 public:
  CsvDocument(DocumentStream write, const std::vector<SweepAxis>& axes)
      : SweepDocument(std::move(write)), axes_(axes) {
    write_(csv_line(csv_columns(axes)));
  }
  void point(std::size_t p, const PointOutcome& o) override {
    write_(o.Rendered.empty() ? point_csv_line(axes_, p, o) : o.Rendered);
  }

 private:
  const std::vector<SweepAxis>& axes_;
};

// An unnamed scratch file in TMPDIR (or /tmp), gone when it is closed.
struct ScratchFile {
  FILE* File = nullptr;
  ScratchFile() {
    const char* folder = std::getenv("TMPDIR");
    std::string path = std::string(folder && *folder ? folder : "/tmp") + "/kestrova-sweep-XXXXXX";
    const int fd = mkstemp(path.data());
    if (fd >= 0) {
      ::unlink(path.c_str());
      File = fdopen(fd, "w+b");
      if (!File) ::close(fd);
    }
    if (!File)
      throw OutputFailure("kestrova-cli: the sweep's scratch file could not be made in " +
                          path.substr(0, path.rfind('/')) + ": " + std::strerror(errno));
  }
  ~ScratchFile() { std::fclose(File); }
  ScratchFile(const ScratchFile&) = delete;
  ScratchFile& operator=(const ScratchFile&) = delete;

  void put(const std::string& text) {
    if (std::fwrite(text.data(), 1, text.size(), File) != text.size())
      throw OutputFailure(
          std::string("kestrova-cli: the sweep's scratch file could not be written: ") +
          std::strerror(errno));
  }
  // Reads the file back from its start, one line (with its break) at a time.
  void each_line(const std::function<void(const std::string&)>& take) {
    if (std::fflush(File) != 0 || std::fseek(File, 0, SEEK_SET) != 0)
      throw OutputFailure(
          std::string("kestrova-cli: the sweep's scratch file could not be read: ") +
          std::strerror(errno));
    char* line = nullptr;
    std::size_t capacity = 0;
    for (ssize_t n; (n = getline(&line, &capacity, File)) > 0;)
      take(std::string(line, static_cast<std::size_t>(n)));
    std::free(line);
  }
};

// The text table aligns its columns to their widest cell, which only the last
// point settles: the rows wait in a scratch file, not in memory, until then.
class TextDocument : public SweepDocument {
 public:
  TextDocument(DocumentStream write, const std::vector<SweepAxis>& axes, std::string heading)
      : SweepDocument(std::move(write)),
        axes_(axes),
        heading_(std::move(heading)),
        columns_(text_columns(axes)),
        widths_(column_widths({columns_, {}})) {}

  void point(std::size_t p, const PointOutcome& o) override {
    const std::vector<std::string> row = text_row(axes_, p, o);
    std::string line;
    for (std::size_t c = 0; c < row.size(); ++c) {
      if (c < widths_.size()) widths_[c] = std::max(widths_[c], row[c].size());
      line += (c ? "\x1f" : "") + row[c];
    }
    rows_.put(line + "\n");
    const std::string number = message_text("%4zu  ", p + 1);
    if (!o.Refusal.empty()) notes_.put(number + o.Refusal + "\n");
    for (const SweepMessage& m : o.Messages)
      notes_.put(number + m.Title + ": " + one_line(m.Text) + "\n");
    has_notes_ = has_notes_ || !o.Refusal.empty() || !o.Messages.empty();
  }

  void end() override {
    write_(heading_);
    put_row(columns_);
    rows_.each_line([this](const std::string& line) {
      std::vector<std::string> cells;
      std::size_t start = 0;
      const std::size_t stop = line.size() - 1;  // before the line break
      for (std::size_t sep; (sep = line.find('\x1f', start)) < stop; start = sep + 1)
        cells.push_back(line.substr(start, sep - start));
      cells.push_back(line.substr(start, stop - start));
      put_row(cells);
    });
    if (!has_notes_) return;
    write_("\nREFUSALS AND MESSAGES\n");
    notes_.each_line(write_);
  }

 private:
  // Points without picks end in empty cells: no trailing blanks for them.
  void put_row(const std::vector<std::string>& cells) {
    std::string line = text_table_line(cells, widths_);
    line.pop_back();
    write_(line.erase(line.find_last_not_of(' ') + 1) + "\n");
  }

  const std::vector<SweepAxis>& axes_;
  std::string heading_;
  std::vector<std::string> columns_;
  std::vector<std::size_t> widths_;
  ScratchFile rows_, notes_;
  bool has_notes_ = false;
};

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

// The picture's frame: its title and the caption of the swept value.
SweepPlot plot_frame(const SweepCommand& command, const SweepAxis& axis, std::uint8_t shape) {
  SweepPlot plot;
  plot.Title =
      std::string(ApplicationCaptions[command.Options.Application]) + " / " + CoreShapeNames[shape];
  plot.XCaption = axis_name(axis);
  for (char& ch : plot.XCaption)
    ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  // The powerline application enters its frequency in Hz.
  const bool line_hertz =
      axis.Option == "--frequency" && command.Options.Application == PowerlineFrequency;
  const std::string unit = line_hertz ? "Hz" : axis.Unit;
  if (!unit.empty()) plot.XCaption += ", " + unit;
  return plot;
}

void add_plot_point(SweepPlot& plot, double x, const PointOutcome& o) {
  plot.X.push_back(static_cast<float>(x));
  const std::optional<SweepPick>* picks[SweepPickCount] = {&o.First, &o.LowestLoss, &o.LowestPrice};
  for (int k = 0; k < SweepPickCount; ++k) {
    plot.TotalLoss[k].push_back(*picks[k] ? total_loss(**picks[k]) : 0.0f);
    plot.CoreVolume[k].push_back(*picks[k] ? (*picks[k])->Result.CoreVolume : 0.0f);
  }
}

// The pictures reach their files with the command's other files, when it succeeds.
void add_pictures(const SweepCommand& command, const SweepPlot& plot) {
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

std::unique_ptr<SweepDocument> sweep_document(const SweepCommand& command,
                                              const std::vector<SweepAxis>& axes,
                                              std::uint8_t shape, DocumentStream write) {
  switch (command.Format) {
    case OutputFormat::Json:
      return std::make_unique<JsonDocument>(std::move(write), axes, shape);
    case OutputFormat::Csv:
      return std::make_unique<CsvDocument>(std::move(write), axes);
    default:
      return std::make_unique<TextDocument>(
          std::move(write), axes,
          std::string(ApplicationCaptions[command.Options.Application]) + " / " +
              CoreShapeNames[shape] + message_text(", SWEEP OF %zu POINTS\n\n", grid_size(axes)));
  }
}

int run_sweep_command(const SweepCommand& command, std::string& out) {
  check_picture_grid(command);
  const std::vector<SweepAxis> axes = sweep_axes(command.Options, command.Order);
  const std::uint8_t shape = design_shape(command.Options);
  const std::size_t count = grid_size(axes);
  const int workers = command.Jobs.value_or(available_cores());
  std::optional<SweepPlot> plot;
  if (command.Png || command.Pdf) plot = plot_frame(command, axes[0], shape);
  // Each worker writes its own points' part of a JSON or CSV document, so that
  // writing it is as parallel as the runs.
  PointFinisher finish;
  if (command.Format == OutputFormat::Json)
    finish = [&axes, shape](std::size_t point, PointOutcome& outcome) {
      outcome.Rendered = point_json_text(axes, shape, point, outcome);
    };
  if (command.Format == OutputFormat::Csv)
    finish = [&axes](std::size_t point, PointOutcome& outcome) {
      outcome.Rendered = point_csv_line(axes, point, outcome);
    };
  // With pictures the document waits in a scratch file until they are written,
  // so that a picture that fails leaves no document on stdout either.
  std::optional<ScratchFile> held;
  if (plot) held.emplace();
  const std::unique_ptr<SweepDocument> document =
      sweep_document(command, axes, shape,
                     held ? DocumentStream([&held](const std::string& piece) { held->put(piece); })
                          : document_writer(out));
  // Rows streaming to the same terminal would run into the bar.
  SweepProgress progress(count, !(document_streamed() && command.Format != OutputFormat::Text &&
                                  isatty(STDOUT_FILENO) == 1));
  const std::vector<std::string> losses = run_points(
      count, [&](std::size_t point) { return point_options(command.Options, axes, point); },
      workers, finish,
      [&](std::size_t point, PointOutcome& outcome) {
        if (plot) add_plot_point(*plot, axes[0].Values[point], outcome);
        document->point(point, outcome);
      },
      [&progress](std::size_t done) { progress.update(done); });
  progress.finish();
  // What runs after the sweep sees the application as the points ran it.
  DesignState.ApplicationType = command.Options.Application;
  document->end();
  for (const std::string& loss : losses) print_error("kestrova-cli: " + loss);
  // A sweep that lost a worker fails, and a failed command writes no file.
  if (plot && losses.empty()) {
    add_pictures(command, *plot);
    const std::string failure = write_output_files();
    if (!failure.empty()) throw OutputFailure(failure);
  }
  if (held) held->each_line(document_writer(out));
  return losses.empty() ? 0 : 1;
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
      "Points run in parallel on every core; run messages are kept with their point. The "
      "document is written point by point as the points finish, in grid order. A worker that "
      "dies, or finishes no point for 60 s (KESTROVA_SWEEP_WORKER_TIMEOUT seconds), is ended "
      "and replaced and its point runs again; the sweep then names it on stderr and exits 1.");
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
