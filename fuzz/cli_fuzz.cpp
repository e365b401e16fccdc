// SPDX-License-Identifier: GPL-3.0-or-later
// kestrova-cli on any argument list, run in-process: every subcommand with any
// option values.
//
// Input: a subcommand byte (one of the subcommands, or 0xff: the first line is
// the first argument), then one argument per line.

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>

#include "cli_common.h"
#include "cli_run.h"
#include "fuzz_support.h"

namespace {

const char* const Subcommands[] = {"catalog", "part",   "wire",   "material",
                                   "aging",   "design", "analyze"};
constexpr std::size_t MaxArguments = 24;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kestrova;
  fuzz::InputReader input(data, size);
  std::vector<std::string> args;
  const std::uint8_t pick = input.byte();
  if (pick < std::size(Subcommands)) args.push_back(Subcommands[pick]);
  while (!input.done() && args.size() < MaxArguments) args.push_back(input.text(48));

  // Files are another target's business (design_file_fuzz): no option that
  // reads or writes one is run here, so the fuzzer never touches the disk.
  // sweep forks worker processes, which a fuzzing process must not; its
  // options are the design command's, fuzzed there.
  for (const std::string& arg : args)
    for (const char* skipped : {"--save", "--pdf", "--png", "--spice", "open", "graph", "sweep"})
      if (arg.rfind(skipped, 0) == 0) return 0;

  const cli::CliRunResult run = cli::run_command_line(args);
  std::string shown;
  for (const std::string& arg : args) shown += "'" + arg + "' ";
  FUZZ_CHECK(run.Status == 0 || run.Status == 1 || run.Status == 2,
             shown + "-> " + std::to_string(run.Status) + " " + run.Err);
  FUZZ_CHECK(!fuzz::shows_non_finite(run.Out), shown + "\n" + run.Out);
  if (run.Status != 0) {
    // A refused run's one line quotes what it refuses (any part of any
    // argument), so only its shape is checked.
    FUZZ_CHECK(run.Out.empty() && !run.Err.empty(), shown);
    return 0;
  }
  // The messages of a run that went through are the program's own, with the
  // arguments they quote taken out where they stand as whole words (escaped
  // as the program prints them).
  std::string own_words = run.Err;
  std::vector<std::string> longest_first;
  for (const std::string& arg : args) longest_first.push_back(cli::printable(arg));
  std::sort(longest_first.begin(), longest_first.end(),
            [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
  const auto word_edge = [&own_words](std::size_t at) {
    return at >= own_words.size() || !std::isalnum(static_cast<unsigned char>(own_words[at]));
  };
  for (const std::string& arg : longest_first) {
    for (std::size_t at = 0; !arg.empty() && (at = own_words.find(arg, at)) != std::string::npos;) {
      if ((at == 0 || word_edge(at - 1)) && word_edge(at + arg.size()))
        own_words.erase(at, arg.size());
      else
        ++at;
    }
  }
  FUZZ_CHECK(!fuzz::shows_non_finite(own_words), shown + "\n" + run.Err);
  FUZZ_CHECK(!run.Out.empty(), shown);
  if (run.Out[0] == '{' || run.Out[0] == '[')
    FUZZ_CHECK(nlohmann::json::accept(run.Out), shown + "\n" + run.Out.substr(0, 400));
  return 0;
}
