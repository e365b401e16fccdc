// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>

#include "cli_common.h"

namespace kestrova::cli {

// The printed data table of a design run as a file.
struct DesignPageOptions {
  std::optional<std::string> Pdf;
  int Row = 0;  // the scroll position: the highlighted design
};

// --pdf and --row of the design command.
void add_design_page_options(CLI::App* design, DesignPageOptions& options);

// Writes the data table of the run just made as PRINT prints it: a landscape
// page of the electrical view and one of the dimensional view. Throws
// UsageError when the file cannot be written.
void write_design_pages(const DesignPageOptions& options);

// The graph command: any graph of the graph window as a PNG or PDF file.
void add_graph_command(CLI::App& app);

}  // namespace kestrova::cli
