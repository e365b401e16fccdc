// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>

#include "cli_design_options.h"
#include "cli_document.h"
#include "frontend/analysis_run.h"

namespace CLI {
class App;
class Option;
}  // namespace CLI

namespace kestrova::cli {

struct AnalyzeCommand : AnalysisOptions {
  CLI::Option* StackOption = nullptr;  // set when the options are added
  OutputFormat Format = OutputFormat::Text;
  std::optional<std::string> Pdf;    // the printed report instead of the document
  std::optional<std::string> Spice;  // the inductor's subcircuit, besides the document
  // With the design's options, the MAS document written besides the report;
  // without them, the MAS document whose design is analysed.
  std::optional<std::string> Mas;
  bool DesignGiven = false;  // any of --part, --gauge, --turns
};

// Every option of the analyze command except --format.
void add_analyze_options(CLI::App* command, AnalyzeCommand& options);

// The analysis window's OK on the options: the design is left in CurrentDesign.
// Returns 0, or 1 for a failed analysis, whose message is already on stderr; a
// rejected entry throws EntryRejection (exit status 2) naming the option.
int analyze_given_design(const AnalyzeCommand& options);

}  // namespace kestrova::cli
