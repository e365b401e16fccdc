// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli_common.h"

#include <charconv>

namespace kestrova::cli {

void add_format_option(CLI::App* command, OutputFormat& format, bool allow_csv) {
  std::vector<Choice> choices{{"text", static_cast<int>(OutputFormat::Text)},
                              {"json", static_cast<int>(OutputFormat::Json)}};
  // Where csv is not allowed it is left out of the choices, so the parser rejects the word itself.
  if (allow_csv) choices.push_back({"csv", static_cast<int>(OutputFormat::Csv)});
  add_choice_option(command, "--format", format, choices, "Output format (default text)");
}

void add_shape_option(CLI::App* command, std::uint8_t& shape, const std::string& help) {
  add_choice_option(command, "--shape", shape, ShapeChoices, help);
}

CLI::Validator whole_number(int minimum, int maximum) {
  const std::string range = " from " + std::to_string(minimum) + " to " + std::to_string(maximum);
  return CLI::Validator(
      [minimum, maximum, range](std::string& text) -> std::string {
        int value = 0;
        const char* end = text.data() + text.size();
        // from_chars skips no blanks and takes no plus sign, so " 5" and "+5" fail. For "12x" it
        // stops at the x, which the comparison with `end` catches, and a number too large for int
        // sets ec.
        const auto result = std::from_chars(text.data(), end, value);
        if (text.empty() || result.ec != std::errc() || result.ptr != end || value < minimum ||
            value > maximum)
          return "'" + text + "' is not a whole number" + range;
        // An empty string tells the parser that the text is valid.
        return {};
      },
      "INT" + range);
}

}  // namespace kestrova::cli
