// SPDX-License-Identifier: GPL-3.0-or-later
// The command line's entry rules and value texts that do not depend on its
// parser, shared with the Python module.
#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

namespace kestrova::cli {

// One allowed word of an option and the code it stands for.
struct Choice {
  const char* Name;
  int Value;
};

// The words of the choice options and their codes in the design state.
extern const std::vector<Choice> ApplicationChoices;    // dc-biased ... resonant
extern const std::vector<Choice> ShapeChoices;          // toroid, ecore, composite
extern const std::vector<Choice> WindingChoices;        // full, single
extern const std::vector<Choice> UnitsChoices;          // metric, english, mixed
extern const std::vector<Choice> GaugeStandardChoices;  // metric, awg, swg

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

// Reads a decimal number such as 12, -0.5 or 1e5; text that is not one (also
// "nan", "inf" and hexadecimal) is a UsageError naming `option`.
float parse_number(const std::string& option, const std::string& text);

// Rejects a value longer than the entry field it is typed into: the field would
// silently read only its first `capacity` characters.
void check_field_length(const std::string& option, const std::string& text, std::size_t capacity);

// A float as the shortest decimal that reads back to it, so JSON and CSV show
// 0.123 rather than the digits of the double nearest to the float 0.123.
double json_number(float value);
std::string float_text(float value);

// A price of the engine, whose -1 marks a material without a price row: no
// price is shown then ("n/a", JSON null).
std::string price_text(float price, int width);
nlohmann::json price_json(float price);

// A number that shares the range of a design parameter (cell of ParameterRanges),
// e.g. the temperature-rise exponent, outside whose range the models mean nothing.
float parse_parameter(const std::string& option, const std::string& text, int cell);

}  // namespace kestrova::cli
