// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli_commands.h"

#include <algorithm>

#include "cli_design.h"
#include "cli_pages.h"

namespace kestrova::cli {

namespace {

// An empty second name fills the array of a group with a single subcommand.
constexpr CommandGroup CommandGroups[] = {
    {{"catalog", "part"}, add_catalog_commands},
    {{"wire", ""}, add_wire_command},
    {{"material", "aging"}, add_material_commands},
    {{"design", ""}, add_design_command},
    {{"sweep", ""}, add_sweep_command},
    {{"analyze", ""}, add_analyze_command},
    {{"graph", ""}, add_graph_command},
    {{"open", ""}, add_open_command},
};

}  // namespace

std::span<const CommandGroup> command_groups() { return CommandGroups; }

const CommandGroup* command_group_named(std::string_view word) {
  // Without this test an empty word would equal the filler name of the wire group, the first one
  // that has it, and select that group.
  if (word.empty()) return nullptr;
  for (const CommandGroup& group : CommandGroups)
    if (std::find(group.Names.begin(), group.Names.end(), word) != group.Names.end()) return &group;
  return nullptr;
}

}  // namespace kestrova::cli
