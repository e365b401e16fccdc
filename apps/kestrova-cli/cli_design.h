// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "cli_common.h"
#include "core/design_records.h"
#include "engine/results_list.h"
#include "export/mas_document.h"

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

// Writes the subcircuit of the design the last analysis left to `path`.
// Returns the exit status (1 with a message on stderr when there is no model
// or the file cannot be written).
int write_spice_file(const std::string& path);

// Writes the design the last analysis left as a MAS document to `path`, with
// the inductance requirement from `requirement`. Returns the exit status (1
// with a message on stderr when the file cannot be written).
int write_mas_file(const std::string& path, MasRequirement requirement);

}  // namespace kestrova::cli
