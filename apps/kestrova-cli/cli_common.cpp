// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli_common.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "files/results_csv.h"
#include "state/design_state.h"

namespace kestrova::cli {

namespace {
CommandAction& pending_action() {
  static CommandAction action;
  return action;
}

std::string*& error_output() {
  static std::string* target = nullptr;
  return target;
}
}  // namespace

void set_error_output(std::string* target) { error_output() = target; }

void print_error(const std::string& line) {
  if (std::string* target = error_output())
    *target += line + "\n";
  else
    std::fprintf(stderr, "%s\n", line.c_str());
}

void set_action(CommandAction action) { pending_action() = std::move(action); }

CommandAction take_action() { return std::exchange(pending_action(), {}); }

void add_format_option(CLI::App* command, OutputFormat& format, bool allow_csv) {
  std::vector<Choice> choices{{"text", static_cast<int>(OutputFormat::Text)},
                              {"json", static_cast<int>(OutputFormat::Json)}};
  if (allow_csv) choices.push_back({"csv", static_cast<int>(OutputFormat::Csv)});
  add_choice_option(command, "--format", format, choices, "Output format (default text)");
}

std::vector<std::size_t> column_widths(const TextTable& table) {
  std::vector<std::size_t> widths(table.Columns.size(), 0);
  for (std::size_t c = 0; c < table.Columns.size(); ++c) widths[c] = table.Columns[c].size();
  for (const auto& row : table.Rows)
    for (std::size_t c = 0; c < row.size() && c < widths.size(); ++c)
      widths[c] = std::max(widths[c], row[c].size());
  return widths;
}

std::string render_text(const TextTable& table) {
  const std::vector<std::size_t> widths = column_widths(table);
  auto line = [&](const std::vector<std::string>& cells) {
    std::string out;
    for (std::size_t c = 0; c < cells.size(); ++c) {
      if (c) out += "  ";
      out += cells[c];
      if (c + 1 < cells.size()) out.append(widths[c] - std::min(widths[c], cells[c].size()), ' ');
    }
    out += '\n';
    return out;
  };
  std::string out = line(table.Columns);
  for (const auto& row : table.Rows) out += line(row);
  return out;
}

std::string render_csv(const TextTable& table) {
  auto line = [&](const std::vector<std::string>& cells) {
    std::string out;
    for (std::size_t c = 0; c < cells.size(); ++c) {
      if (c) out += ',';
      out += csv_field(cells[c]);
    }
    return out + "\n";
  };
  std::string out = line(table.Columns);
  for (const auto& row : table.Rows) out += line(row);
  return out;
}

std::string float_text(float value) {
  char text[32];
  const auto result = std::to_chars(text, text + sizeof text, value);
  return std::string(text, result.ptr);
}

double json_number(float value) { return std::strtod(float_text(value).c_str(), nullptr); }

std::string price_text(float price, const char* format) {
  return price < 0 ? "n/a" : message_text(format, price);
}

nlohmann::json price_json(float price) {
  return price < 0 ? nlohmann::json() : nlohmann::json(json_number(price));
}

void add_shape_option(CLI::App* command, std::uint8_t& shape, const std::string& help) {
  add_choice_option(command, "--shape", shape,
                    {{"toroid", Toroid}, {"ecore", ECore}, {"composite", Composite}}, help);
}

float parse_number(const std::string& option, const std::string& text) {
  // strtof alone would also take "nan", "infinity" and "0x1p3".
  if (text.find_first_not_of(" +-.0123456789eE") != std::string::npos)
    throw UsageError(option + ": '" + text + "' is not a number");
  const char* begin = text.c_str();
  char* end = nullptr;
  const float value = std::strtof(begin, &end);
  // No conversion (a blank text too): nothing was read, so nothing may be skipped.
  if (end == begin) throw UsageError(option + ": '" + text + "' is not a number");
  while (end && *end == ' ') ++end;
  if (end && *end != '\0') throw UsageError(option + ": '" + text + "' is not a number");
  if (!std::isfinite(value)) throw UsageError(option + ": '" + text + "' is out of range");
  return value;
}

CLI::Validator whole_number(int minimum, int maximum) {
  const std::string range = " from " + std::to_string(minimum) + " to " + std::to_string(maximum);
  return CLI::Validator(
      [minimum, maximum, range](std::string& text) -> std::string {
        int value = 0;
        const char* end = text.data() + text.size();
        const auto result = std::from_chars(text.data(), end, value);
        if (text.empty() || result.ec != std::errc() || result.ptr != end || value < minimum ||
            value > maximum)
          return "'" + text + "' is not a whole number" + range;
        return {};
      },
      "INT" + range);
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
    const char* parameter = std::strstr(place, "Parameter");
    if (!parameter || std::sscanf(parameter, "Parameter%d", &field) != 1) field = -1;
  } else if (const char* parameter = std::strstr(text, "Parameter")) {
    char open = 0;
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
    if (!line.empty()) line += ' ';
  }
  return line;
}

float parse_parameter(const std::string& option, const std::string& text, int cell) {
  const float value = parse_number(option, text);
  const ParameterRange& range = ParameterRanges[cell];
  if (value < range.Minimum || value > range.Maximum)
    throw UsageError(message_text("%s: %s is outside %g to %g", option.c_str(), text.c_str(),
                                  range.Minimum, range.Maximum));
  return value;
}

}  // namespace kestrova::cli
