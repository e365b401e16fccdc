// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli_run.h"

#include <exception>
#include <sstream>

#include "analysis/engine_scope.h"
#include "catalog/catalog_lookup.h"
#include "cli_commands.h"
#include "cli_common.h"
#include "cli_output_files.h"
#include "engine/results_list.h"
#include "state/current_design.h"
#include "state/design_state.h"
#include "state/messages.h"

namespace kestrova::cli {

CommandAction take_action();

namespace {

// The parser reports a mistyped subcommand as a missing one; name the word instead.
std::string parse_error_text(const CLI::App& app, const std::vector<std::string>& args,
                             const CLI::ParseError& error) {
  if (args.empty() || args[0].empty() || args[0][0] == '-') return error.what();
  std::string names;
  for (const CLI::App* command : app.get_subcommands(nullptr)) {
    if (command->check_name(args[0])) return error.what();
    names += (names.empty() ? "" : ", ") + command->get_name();
  }
  return "unknown subcommand '" + args[0] + "' (one of " + names + ")";
}

int run(const std::vector<std::string>& args, std::string& out, std::string& err) {
  CLI::App app{"Kestrova Inductor Designer: designs and analyses iron-powder inductors."};
  app.name("kestrova-cli");
  app.require_subcommand(1, 1);
  // Subcommands are not reached from within each other, so a named one needs
  // only its own; help and a mistyped word get them all.
  if (const CommandGroup* named = command_group_named(args.empty() ? "" : args[0]))
    named->Add(app);
  else
    for (const CommandGroup& group : command_groups()) group.Add(app);

  try {
    // CLI11 takes the arguments last first.
    std::vector<std::string> reversed(args.rbegin(), args.rend());
    app.parse(reversed);
  } catch (const CLI::ParseError& error) {
    if (error.get_exit_code() == 0) {  // --help and its kin
      std::ostringstream help, failure;
      const int status = app.exit(error, help, failure);
      out = help.str();
      err = failure.str();
      return status;
    }
    err += "kestrova-cli: " + printable(parse_error_text(app, args, error)) + "\n";
    return 2;
  }

  CommandAction action = take_action();
  if (!action) return 0;
  try {
    return action(out);
  } catch (const OutputFailure& error) {
    err += std::string(error.what()) + "\n";
    return 1;
  } catch (const EntryRejection& error) {
    err += printable(error.what()) + "\n";
  } catch (const UsageError& error) {
    err += "kestrova-cli: " + printable(error.what()) + "\n";
  } catch (const NothingFound& error) {
    err += "kestrova-cli: " + printable(error.what()) + "\n";
    return 1;
  } catch (const std::exception& error) {
    err += "kestrova-cli: internal error: " + printable(error.what()) + "\n";
    return 3;
  }
  return 2;
}

}  // namespace

CliRunResult run_command_line(const std::vector<std::string>& args,
                              const std::function<void(const std::string&)>& stream) {
  CliRunResult result;
  set_error_output(&result.Err);
  {
    const EngineScope scope([&result](const std::string& text, const std::string& title) {
      // Each message box of the run is one line "TITLE: text", its input escaped.
      result.Err += printable(title) + ": " + printable(one_line(text)) + "\n";
    });
    discard_output_files();
    DocumentStream document = stream;
    set_document_stream(stream ? &document : nullptr);
    result.Status = run(args, result.Out, result.Err);
    set_document_stream(nullptr);
    // The command's files reach the disk only when it has succeeded.
    if (result.Status == 0) {
      const std::string failure = write_output_files();
      if (!failure.empty()) {
        result.Err += failure + "\n";
        result.Status = 1;
      }
    }
    discard_output_files();
  }
  set_error_output(nullptr);
  // A failed command prints no half document.
  if (result.Status != 0) result.Out.clear();
  return result;
}

}  // namespace kestrova::cli
