// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli_design.h"

namespace kestrova::cli {

int run_analysis_of_design(int, OutputFormat, std::string&) {
  throw UsageError("--analyze is not available yet");
}

}  // namespace kestrova::cli
