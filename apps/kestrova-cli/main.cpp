// SPDX-License-Identifier: GPL-3.0-or-later
#include <clocale>
#include <cstdio>
#include <string>
#include <vector>

#include "cli_run.h"

int main(int argc, char** argv) {
  std::setlocale(LC_ALL, "C");
  const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  const kestrova::cli::CliRunResult run = kestrova::cli::run_command_line(args);
  std::fwrite(run.Err.data(), 1, run.Err.size(), stderr);
  std::fwrite(run.Out.data(), 1, run.Out.size(), stdout);
  return run.Status;
}
