// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "cli_document.h"
#include "engine/results_list.h"
#include "export/mas_document.h"
#include "frontend/design_records.h"

namespace CLI {
class App;
class Option;
}  // namespace CLI

namespace kestrova::cli {

void add_design_command(CLI::App& app);
void add_sweep_command(CLI::App& app);

// The wire cell of the data table: the gauge, with "N x " before it for strands.
std::string wire_cell(const DesignResult& row);
void add_analyze_command(CLI::App& app);
void add_open_command(CLI::App& app);

// The results of the run in the design state and results list, as the design
// command prints them.
std::string render_design(OutputFormat format);

// Analyses row `row` of the results list as the analysis window loads a selected
// design, and renders the analysis document into `out` (or writes the printed
// report page to `pdf`). Returns the exit status.
int run_analysis_of_design(int row, OutputFormat format, const std::optional<std::string>& pdf,
                           std::string& out);

// Makes the subcircuit of the design the last analysis left, to be written to
// `path` when the command succeeds. Returns the exit status (1 with a message
// on stderr when there is no model).
int write_spice_file(const std::string& path);

// Makes the design the last analysis left into a MAS document, with the
// inductance requirement from `requirement`, to be written to `path` when the
// command succeeds. Returns the exit status.
int write_mas_file(const std::string& path, MasRequirement requirement);

}  // namespace kestrova::cli
