// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <CLI/CLI.hpp>
#include <string>
#include <vector>

#include "cli/cli_runner.h"
#include "cli_commands.h"

namespace kestrova {
namespace {

// A command line is parsed with only the registrar its first word names, so
// the table must name exactly what each registrar adds: a name it lacks would
// cost only time, a name no registrar adds would leave that word unparsable.
TEST(CommandGroups, NameExactlyTheSubcommandsTheirRegistrarsAdd) {
  std::vector<std::string> all;
  for (const cli::CommandGroup& group : cli::command_groups()) {
    CLI::App app;
    group.Add(app);
    std::vector<std::string> added, named;
    for (const CLI::App* command : app.get_subcommands(nullptr))
      added.push_back(command->get_name());
    for (const std::string_view name : group.Names)
      if (!name.empty()) named.emplace_back(name);
    EXPECT_EQ(added, named);
    for (const std::string& name : added) {
      EXPECT_EQ(cli::command_group_named(name), &group) << name;
      all.push_back(name);
    }
  }
  // The help still lists every subcommand.
  const auto help = testing::run_cli("--help");
  EXPECT_EQ(help.status, 0);
  for (const std::string& name : all)
    EXPECT_NE(help.out.find("  " + name + " "), std::string::npos) << name;
}

}  // namespace
}  // namespace kestrova
