// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>

#include "analysis/analysis_input.h"
#include "cli_document.h"

namespace CLI {
class App;
class Option;
}  // namespace CLI

namespace kestrova::cli {

// Makes the analysis just made into the printed report page (portrait, one
// page) with the input rows as the analysis window holds them for the current
// application, to be written to `path` when the command succeeds.
void write_analysis_report_pdf(const std::string& path, const AnalysisFields& fields);

// Adds --pdf FILE: the printed analysis report besides the document on stdout.
void add_report_pdf_option(CLI::App* command, std::optional<std::string>& path);

}  // namespace kestrova::cli
