// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cli_document.h"
#include "frontend/design_options.h"

namespace CLI {
class App;
class Option;
}  // namespace CLI

namespace kestrova::cli {

void add_application_option(CLI::App* command, std::uint8_t& application);
void add_winding_option(CLI::App* command, std::optional<std::uint8_t>& winding);
void add_units_options(CLI::App* command, DesignOptions& options);
// Every option of the design command except --format and --analyze.
void add_design_options(CLI::App* command, DesignOptions& options);

}  // namespace kestrova::cli
