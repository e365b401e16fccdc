// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <span>
#include <string_view>

namespace CLI {
class App;
}

namespace kestrova::cli {

// One registrar and the subcommands it adds. A command line that starts with
// one of these names is parsed with that registrar's subcommands alone: setting
// up the options of every subcommand took a one-shot command more time than
// its design run.
struct CommandGroup {
  std::array<std::string_view, 2> Names;
  void (*Add)(CLI::App& app);
};

// Registrars of the reference subcommands (one source file each).
void add_catalog_commands(CLI::App& app);
void add_wire_command(CLI::App& app);
void add_material_commands(CLI::App& app);

// Every registrar, in the order the help lists their subcommands.
std::span<const CommandGroup> command_groups();

// The group one of whose subcommands is named `word`, or null.
const CommandGroup* command_group_named(std::string_view word);

}  // namespace kestrova::cli
