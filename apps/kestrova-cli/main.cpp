// SPDX-License-Identifier: GPL-3.0-or-later
#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "cli_output_files.h"
#include "cli_run.h"

namespace {

// Writes the document (or the help); false when it did not reach its
// destination (a full disk, a closed pipe), which stdio reports only on the
// flush.
bool write_output(const std::string& out) {
  const bool written = std::fwrite(out.data(), 1, out.size(), stdout) == out.size();
  return std::fflush(stdout) == 0 && written && !std::ferror(stdout);
}

}  // namespace

namespace {

int run_program(int argc, char** argv) {
  const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  // A long document (a sweep) goes out as it is made rather than held whole.
  const auto stream = [](const std::string& piece) {
    if (std::fwrite(piece.data(), 1, piece.size(), stdout) != piece.size() || std::ferror(stdout))
      throw kestrova::cli::OutputFailure(
          std::string("kestrova-cli: the output could not be written: ") + std::strerror(errno));
  };
  const kestrova::cli::CliRunResult run = kestrova::cli::run_command_line(args, stream);
  std::fwrite(run.Err.data(), 1, run.Err.size(), stderr);
  if (run.Status != 0) return run.Status;
  if (!write_output(run.Out)) {
    std::fprintf(stderr, "kestrova-cli: the output could not be written: %s\n",
                 std::strerror(errno));
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::setlocale(LC_ALL, "C");
  try {
    return run_program(argc, argv);
  } catch (const std::exception& error) {
    // The commands report their own faults; only running out of memory for
    // the arguments or the output reaches here.
    std::fprintf(stderr, "kestrova-cli: internal error: %s\n", error.what());
    return 3;
  }
}
