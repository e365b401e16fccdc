// SPDX-License-Identifier: GPL-3.0-or-later
#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>

#include "cli_common.h"
#include "cli_design.h"
#include "cli_pages.h"
#include "state/messages.h"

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

// Writes the document; false when it did not reach its destination (a full
// disk, a closed pipe), which stdio reports only on the flush.
bool write_output(const std::string& out) {
  const bool written = std::fwrite(out.data(), 1, out.size(), stdout) == out.size();
  return std::fflush(stdout) == 0 && written && !std::ferror(stdout);
}

int output_failure() {
  std::fprintf(stderr, "kestrova-cli: the output could not be written: %s\n", std::strerror(errno));
  return 1;
}

// Help goes to stdout as well: its write is checked like any document.
int exit_with_help(const CLI::App& app, const CLI::Error& help) {
  const int status = app.exit(help);
  return std::fflush(stdout) == 0 && !std::ferror(stdout) ? status : output_failure();
}

// Each message box of the run is one stderr line "TITLE: text", its input escaped.
void print_message(const std::string& text, const std::string& title) {
  std::fprintf(stderr, "%s: %s\n", kestrova::cli::printable(title).c_str(),
               kestrova::cli::printable(kestrova::cli::one_line(text)).c_str());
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

  kestrova::set_message_sink(print_message);
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& help) {
    return exit_with_help(app, help);
  } catch (const CLI::CallForAllHelp& help) {
    return exit_with_help(app, help);
  } catch (const CLI::ParseError& error) {
    std::fprintf(stderr, "kestrova-cli: %s\n",
                 printable(parse_error_text(app, argc, argv, error)).c_str());
    return 2;
  }

  CommandAction action = take_action();
  if (!action) return 0;
  std::string out;
  try {
    const int status = action(out);
    if (status != 0) return status;
  } catch (const EntryRejection& error) {
    std::fprintf(stderr, "%s\n", printable(error.what()).c_str());
    return 2;
  } catch (const UsageError& error) {
    std::fprintf(stderr, "kestrova-cli: %s\n", printable(error.what()).c_str());
    return 2;
  } catch (const NothingFound& error) {
    std::fprintf(stderr, "kestrova-cli: %s\n", printable(error.what()).c_str());
    return 1;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "kestrova-cli: internal error: %s\n", printable(error.what()).c_str());
    return 3;
  }
  return write_output(out) ? 0 : output_failure();
}
