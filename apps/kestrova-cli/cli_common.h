// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <CLI/CLI.hpp>
#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "frontend/cli_text.h"
#include "state/messages.h"

namespace kestrova::cli {

enum class OutputFormat { Text, Csv, Json };

// The work of a subcommand. It writes its whole document into `out`, which is
// printed only when the action returns 0, so a failure never leaves half a
// document on stdout. A non-zero result is the exit status.
using CommandAction = std::function<int(std::string& out)>;

// Writes one line (without its line break) to the error stream of the run:
// stderr, or the text that run_command_line captures.
void print_error(const std::string& line);
void set_error_output(std::string* target);

// Registers the action that runs once the command line has been parsed.
void set_action(CommandAction action);

// Where a command that makes its document piece by piece (a sweep of many
// points) writes it, so that the document need not be held whole: the program's
// stdout as it is made when the run has a document stream, else `out`. A piece
// that cannot be written throws OutputFailure (cli_output_files.h).
using DocumentStream = std::function<void(const std::string& piece)>;
void set_document_stream(DocumentStream* stream);
DocumentStream document_writer(std::string& out);
// True when the pieces go straight to the program's output, not into `out`.
bool document_streamed();

// Adds an option that takes one of the words (any case) and stores its code in
// `target` (an integer, a byte code, an enum or a std::optional of one).
template <typename Target>
CLI::Option* add_choice_option(CLI::App* command, const std::string& name, Target& target,
                               const std::vector<Choice>& choices, const std::string& help) {
  std::vector<std::string> names;
  names.reserve(choices.size());
  for (const Choice& choice : choices) names.push_back(choice.Name);
  auto store = [&target, choices](const std::string& text) {
    for (const Choice& choice : choices) {
      if (CLI::detail::to_lower(text) == choice.Name) {
        if constexpr (requires { typename Target::value_type; })
          target = static_cast<typename Target::value_type>(choice.Value);
        else
          target = static_cast<Target>(choice.Value);
      }
    }
  };
  return command->add_option_function<std::string>(name, store, help)
      ->check(CLI::IsMember(names, CLI::ignore_case));
}

// Adds --format with the allowed choices (text and json always, csv optionally).
void add_format_option(CLI::App* command, OutputFormat& format, bool allow_csv);

// A table of already formatted cells.
struct TextTable {
  std::vector<std::string> Columns;
  std::vector<std::vector<std::string>> Rows;
};

std::string render_text(const TextTable& table);  // aligned columns for people
// Width of each column in render_text; columns are separated by two blanks.
std::vector<std::size_t> column_widths(const TextTable& table);
// One line of render_text: each cell but the last padded to its column's width.
std::string text_table_line(const std::vector<std::string>& cells,
                            const std::vector<std::size_t>& widths);
std::string render_csv(const TextTable& table);  // RFC 4180 quoting

// Checks that an option's text is a whole decimal number from `minimum` to `maximum`.
CLI::Validator whole_number(int minimum, int maximum);

// The --shape choices toroid, ecore and composite.
void add_shape_option(CLI::App* command, std::uint8_t& shape, const std::string& help);

// Registration of every subcommand (one source file each).
void add_catalog_commands(CLI::App& app);
void add_wire_command(CLI::App& app);
void add_material_commands(CLI::App& app);

}  // namespace kestrova::cli
