// SPDX-License-Identifier: GPL-3.0-or-later
#include <clocale>
#include <cstdio>
#include <exception>
#include <string>

#include "cli_common.h"
#include "cli_design.h"
#include "cli_pages.h"

namespace kestrova::cli {
CommandAction take_action();
}

namespace {

// The parser reports a mistyped subcommand as a missing one; name the word instead.
std::string parse_error_text(const CLI::App& app, int argc, char** argv,
                             const CLI::ParseError& error) {
  if (argc < 2 || argv[1][0] == '-') return error.what();
  std::string names;
  for (const CLI::App* command : app.get_subcommands(nullptr)) {
    if (command->check_name(argv[1])) return error.what();
    names += (names.empty() ? "" : ", ") + command->get_name();
  }
  return std::string("unknown subcommand '") + argv[1] + "' (one of " + names + ")";
}

}  // namespace

int main(int argc, char** argv) {
  std::setlocale(LC_ALL, "C");
  using namespace kestrova::cli;

  CLI::App app{"Kestrova Inductor Designer: designs and analyses iron-powder inductors."};
  app.name("kestrova-cli");
  app.require_subcommand(1, 1);
  add_catalog_commands(app);
  add_wire_command(app);
  add_material_commands(app);
  add_design_command(app);
  add_sweep_command(app);
  add_analyze_command(app);
  add_graph_command(app);
  add_open_command(app);

  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& help) {
    return app.exit(help);
  } catch (const CLI::CallForAllHelp& help) {
    return app.exit(help);
  } catch (const CLI::ParseError& error) {
    std::fprintf(stderr, "kestrova-cli: %s\n", parse_error_text(app, argc, argv, error).c_str());
    return 2;
  }

  CommandAction action = take_action();
  if (!action) return 0;
  std::string out;
  try {
    const int status = action(out);
    if (status != 0) return status;
  } catch (const EntryRejection& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 2;
  } catch (const UsageError& error) {
    std::fprintf(stderr, "kestrova-cli: %s\n", error.what());
    return 2;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "kestrova-cli: internal error: %s\n", error.what());
    return 3;
  }
  std::fwrite(out.data(), 1, out.size(), stdout);
  return 0;
}
