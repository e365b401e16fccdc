// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <CLI/CLI.hpp>
#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "state/messages.h"

namespace kestrova::cli {

enum class OutputFormat { Text, Csv, Json };

// Bad input from the user: one line on stderr, exit status 2.
struct UsageError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// An entry that a window's own rule rejected: printed as the message box reads,
// "TITLE: text" on one line, without the program's name, after the name of the
// option whose field the rule names ("--max-rise: TITLE: text"); exit status 2.
struct EntryRejection : UsageError {
  EntryRejection(const std::string& title, const std::string& message,
                 const std::string& option = {});
};

// A run that found nothing (no design, no such design row): one line on stderr,
// exit status 1.
struct NothingFound : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The text with every byte outside printable ASCII written as an escape (\n, \t,
// \r, \xHH), so that echoed input cannot break a line or reach the terminal as a
// control sequence.
std::string printable(const std::string& text);

// The option whose entry field a window's message names, from the field number
// in its character message ("INVALID CHARACTER ... in Parameter N.", whose N
// counts the fields from 0) or in its range message ("Parameter N. (", N from 1),
// indexed into `names`; empty when the message names no single field.
std::string option_named_in(const std::string& message, const char* const* names, int count);

// A message box text on one line: each line break, with the blanks that indent
// the next line, becomes one blank.
std::string one_line(const std::string& text);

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

// One allowed word of an option and the code it stands for.
struct Choice {
  const char* Name;
  int Value;
};

// Adds an option that takes one of the words (any case) and stores its code in
// `target` (an integer, a byte code, an enum or a std::optional of one).
template <typename Target>
CLI::Option* add_choice_option(CLI::App* command, const std::string& name, Target& target,
                               const std::vector<Choice>& choices, const std::string& help) {
  std::vector<std::string> names;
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
std::string render_csv(const TextTable& table);  // RFC 4180 quoting

// Reads a decimal number such as 12, -0.5 or 1e5; text that is not one (also
// "nan", "inf" and hexadecimal) is a UsageError naming `option`.
float parse_number(const std::string& option, const std::string& text);

// Checks that an option's text is a whole decimal number from `minimum` to `maximum`.
CLI::Validator whole_number(int minimum, int maximum);

// Rejects a value longer than the entry field it is typed into: the field would
// silently read only its first `capacity` characters.
void check_field_length(const std::string& option, const std::string& text, std::size_t capacity);

// A float as the shortest decimal that reads back to it, so JSON and CSV show
// 0.123 rather than the digits of the double nearest to the float 0.123.
double json_number(float value);
std::string float_text(float value);

// A price of the engine, whose -1 marks a material without a price row: no
// price is shown then ("n/a", JSON null).
std::string price_text(float price, const char* format);
nlohmann::json price_json(float price);

// The --shape choices toroid, ecore and composite.
void add_shape_option(CLI::App* command, std::uint8_t& shape, const std::string& help);

// A number that shares the range of a design parameter (cell of ParameterRanges),
// e.g. the temperature-rise exponent, outside whose range the models mean nothing.
float parse_parameter(const std::string& option, const std::string& text, int cell);

// Registration of every subcommand (one source file each).
void add_catalog_commands(CLI::App& app);
void add_wire_command(CLI::App& app);
void add_material_commands(CLI::App& app);

}  // namespace kestrova::cli
