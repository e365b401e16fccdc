// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontend/cli_text.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "state/design_state.h"
#include "state/float_text.h"
#include "state/messages.h"

namespace kestrova::cli {

// Holds the words that the choice options accept, and the routines that check typed text and turn
// values and messages into output. A typed number goes through parse_number, and parse_parameter
// then holds it against the shared ParameterRanges; a failure in either is thrown as a UsageError
// that begins with the option. Messages from the entry windows take another path: option_named_in
// finds the option by its field number, and EntryRejection joins title and text on one line.
const std::vector<Choice> ApplicationChoices{
    {"dc-biased", DcBiased}, {"controlled-swing", ControlledSwing}, {"wide-swing", WideSwing},
    {"pfc-boost", PfcBoost}, {"powerline", PowerlineFrequency},     {"resonant", Resonant}};
const std::vector<Choice> ShapeChoices{
    {"toroid", Toroid}, {"ecore", ECore}, {"composite", Composite}};
const std::vector<Choice> WindingChoices{{"full", FullWindow}, {"single", SingleLayer}};
const std::vector<Choice> UnitsChoices{
    {"metric", MetricUnits}, {"english", EnglishUnits}, {"mixed", MixedEnglishUnits}};
const std::vector<Choice> GaugeStandardChoices{
    {"metric", MetricGauge}, {"awg", AwgGauge}, {"swg", SwgGauge}};

std::string float_text(float value) { return shortest_float_text(value); }

double json_number(float value) { return shortest_decimal(value); }

std::string price_text(float price, const char* format) {
  return price < 0 ? "n/a" : message_text(format, price);
}

nlohmann::json price_json(float price) {
  // Only a negative price becomes null; a price of 0 is written as a number.
  return price < 0 ? nlohmann::json() : nlohmann::json(json_number(price));
}

float parse_number(const std::string& option, const std::string& text) {
  // strtof alone would also take "nan", "infinity" and "0x1p3".
  if (text.find_first_not_of(" +-.0123456789eE") != std::string::npos)
    throw UsageError(option + ": '" + text + "' is not a number");
  const char* begin = text.c_str();
  char* end = nullptr;
  // The character check lets "e5" or "-" through, but strtof converts nothing there and leaves
  // `end` at the start.
  const float value = std::strtof(begin, &end);
  // No conversion (a blank text too): nothing was read, so nothing may be skipped.
  if (end == begin) throw UsageError(option + ": '" + text + "' is not a number");
  while (end && *end == ' ') ++end;
  // Blanks may follow the number, but nothing else: "12 " is read as 12, while "1 2" and "1e" are
  // refused.
  if (end && *end != '\0') throw UsageError(option + ": '" + text + "' is not a number");
  // A number too large for a float, such as 1e999, comes back from strtof as infinity.
  if (!std::isfinite(value)) throw UsageError(option + ": '" + text + "' is out of range");
  return value;
}

void check_field_length(const std::string& option, const std::string& text, std::size_t capacity) {
  if (text.size() > capacity)
    throw UsageError(message_text("%s: '%s' is longer than the %zu characters of its entry field",
                                  option.c_str(), text.c_str(), capacity));
}

EntryRejection::EntryRejection(const std::string& title, const std::string& message,
                               const std::string& option)
    : UsageError((option.empty() ? "" : option + ": ") + title + ": " + one_line(message)) {}

std::string printable(const std::string& text) {
  std::string shown;
  for (const char ch : text) {
    // Without the unsigned type, a byte above 0x7f could be negative and print as \xffffffc3
    // instead of \xc3.
    const auto byte = static_cast<unsigned char>(ch);
    if (byte >= 0x20 && byte < 0x7f) {
      shown += ch;
    } else if (ch == '\n') {
      shown += "\\n";
    } else if (ch == '\t') {
      shown += "\\t";
    } else if (ch == '\r') {
      shown += "\\r";
    } else {
      shown += message_text("\\x%02x", byte);
    }
  }
  return shown;
}

std::string option_named_in(const std::string& message, const char* const* names, int count) {
  int field = -1;
  const char* text = message.c_str();
  // The analysis window's character message carries the character's place first.
  if (const char* place = std::strstr(text, "INVALID CHARACTER")) {
    // This message counts from 0, so its number is the index itself. The search starts at the
    // phrase, which skips a "Parameter" that comes earlier.
    const char* parameter = std::strstr(place, "Parameter");
    if (!parameter || std::sscanf(parameter, "Parameter%d", &field) != 1) field = -1;
  } else if (const char* parameter = std::strstr(text, "Parameter")) {
    char open = 0;
    // The range message counts from 1: "Parameter 3. (" gives index 2. Without the bracket the
    // text is not that message and names no field.
    if (std::sscanf(parameter, "Parameter%d. %c", &field, &open) == 2 && open == '(')
      --field;
    else
      field = -1;
  }
  return field >= 0 && field < count ? names[field] : "";
}

std::string one_line(const std::string& text) {
  std::string line;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\n' && text[i] != '\r') {
      line += text[i];
      continue;
    }
    while (i + 1 < text.size() && std::strchr("\n\r ", text[i + 1])) ++i;
    // A break at the very start adds no blank, so the line does not begin with one; "A\n  B"
    // becomes "A B".
    if (!line.empty()) line += ' ';
  }
  return line;
}

float parse_parameter(const std::string& option, const std::string& text, int cell) {
  const float value = parse_number(option, text);
  const ParameterRange& range = ParameterRanges[cell];
  // Both limits are themselves allowed. `cell` must be a valid index into ParameterRanges.
  if (value < range.Minimum || value > range.Maximum)
    throw UsageError(message_text("%s: %s is outside %g to %g", option.c_str(), text.c_str(),
                                  range.Minimum, range.Maximum));
  return value;
}

}  // namespace kestrova::cli
