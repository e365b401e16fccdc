// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace kestrova::cli {

// What one run of the command line printed and returned.
struct CliRunResult {
  int Status = 0;
  std::string Out;  // the document, only when Status is 0 (or help text)
  std::string Err;  // error lines and message boxes as "TITLE: text"
};

// Runs the command line on `args` (without the program name) inside this
// process as one run of the program: the design state, the working design, the
// catalog state and the results list start from their initial values, and both
// streams are captured instead of printed. With a `stream`, a command that
// makes its document piece by piece writes the pieces to it as they are made
// instead of into Out (which then stays empty); a piece the stream cannot write
// throws OutputFailure (cli_output_files.h), which ends the run with status 1.
CliRunResult run_command_line(const std::vector<std::string>& args,
                              const std::function<void(const std::string&)>& stream = {});

}  // namespace kestrova::cli
