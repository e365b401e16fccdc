// SPDX-License-Identifier: GPL-3.0-or-later
// The open subcommand: reads a design file and prints its run exactly as the
// design command printed it when the file was saved; nothing is re-run.
#include <cstdio>
#include <memory>
#include <optional>

#include "cli_common.h"
#include "cli_design.h"
#include "cli_output_files.h"
#include "cli_pages.h"
#include "files/design_file.h"
#include "state/design_state.h"

namespace kestrova::cli {

namespace {

// Reads a saved design file into the shared design state and prints the run from there, with no
// computation of its own. Loading must come first, because both render_design and the PDF pages
// draw on the state it restores. As in the other subcommands, the parser callback only stores an
// action that shares ownership of the options.
struct OpenCommand {
  std::string File;
  OutputFormat Format = OutputFormat::Text;
  std::optional<std::string> Pdf;
};

int run_open(const OpenCommand& command, std::string& out) {
  // Comes before loading, so an unusable --pdf path ends the command before the design state is
  // touched.
  check_output_path("--pdf", command.Pdf);
  const FileOutcome opened = open_design_file(command.File);
  if (!opened.Ok) {
    print_error("kestrova-cli: " + printable(opened.Message));
    // Differs from the exit status 1 of an output file that cannot be written.
    return 2;
  }
  // SelectedDesign is read after the load, so it is the selection kept in the file.
  if (command.Pdf) write_design_pages(*command.Pdf, DesignState.SelectedDesign);
  out = render_design(command.Format);
  return 0;
}

}  // namespace

void add_open_command(CLI::App& app) {
  auto command = std::make_shared<OpenCommand>();
  CLI::App* open = app.add_subcommand(
      "open",
      "Read a design file (saved by 'design --save' or the desktop program) and print its run "
      "as the design command printed it. A damaged or foreign file is refused with one line "
      "naming the file and the fault (exit 2).");
  open->add_option("file", command->File, "Design file")->required();
  add_format_option(open, command->Format, true);
  open->add_option("--pdf", command->Pdf,
                   "Also write the data table's printout to FILE (a landscape page of the "
                   "electrical and one of the dimensional view), highlighting the design the "
                   "file keeps selected");
  open->callback(
      [command] { set_action([command](std::string& out) { return run_open(*command, out); }); });
}

}  // namespace kestrova::cli
