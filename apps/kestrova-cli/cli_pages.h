// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>

#include "cli_document.h"

namespace CLI {
class App;
class Option;
}  // namespace CLI

namespace kestrova::cli {

// --row of the design command: the scroll position of the printed table, the
// design it highlights.
void add_table_row_option(CLI::App* design, int& row);

// Writes the data table of the run just made as PRINT prints it with the scroll
// bar at `row`: a landscape page of the electrical view and one of the
// dimensional view, to be written to `path` when the command succeeds.
void write_design_pages(const std::string& path, int row);

// The electrical page of that printout as a PNG of --size pixels (WIDTHxHEIGHT,
// default 1100x850), to be written to `path` as above.
void write_design_png(const std::string& path, const std::optional<std::string>& size, int row);

// The graph command: any graph of the graph window as a PNG or PDF file.
void add_graph_command(CLI::App& app);

}  // namespace kestrova::cli
