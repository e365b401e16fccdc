// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>

#include "analysis/analysis_input.h"
#include "cli_common.h"

namespace kestrova::cli {

// Writes the analysis just made as the printed report page (portrait, one page)
// to `path`, with the input rows as the analysis window holds them for the
// current application. Throws UsageError when the file cannot be written.
void write_analysis_report_pdf(const std::string& path, const AnalysisFields& fields);

// Adds --pdf FILE: the printed analysis report besides the document on stdout.
void add_report_pdf_option(CLI::App* command, std::optional<std::string>& path);

}  // namespace kestrova::cli
