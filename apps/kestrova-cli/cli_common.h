// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The option parser's helpers shared by the subcommands' registrars.
#include <CLI/CLI.hpp>
#include <cstdint>
#include <string>
#include <vector>

#include "cli_document.h"
#include "frontend/cli_text.h"

namespace kestrova::cli {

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

// Checks that an option's text is a whole decimal number from `minimum` to `maximum`.
CLI::Validator whole_number(int minimum, int maximum);

// The --shape choices toroid, ecore and composite.
void add_shape_option(CLI::App* command, std::uint8_t& shape, const std::string& help);

}  // namespace kestrova::cli
