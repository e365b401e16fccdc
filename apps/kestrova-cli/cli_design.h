// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "cli_common.h"

namespace kestrova::cli {

void add_design_command(CLI::App& app);
void add_analyze_command(CLI::App& app);

// Analyses row `row` of the results list as the analysis window loads a selected
// design, and renders the analysis document into `out`. Returns the exit status.
int run_analysis_of_design(int row, OutputFormat format, std::string& out);

// Writes the subcircuit of the design the last analysis left to `path`.
// Returns the exit status (1 with a message on stderr when there is no model
// or the file cannot be written).
int write_spice_file(const std::string& path);

}  // namespace kestrova::cli
