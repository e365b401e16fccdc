// SPDX-License-Identifier: GPL-3.0-or-later
// kestrova-cli wire: looks up one wire of a gauge standard by gauge, area or diameter.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "catalog/wire_lookup.h"
#include "cli_common.h"
#include "state/current_design.h"
#include "state/design_state.h"

namespace kestrova::cli {

namespace {

struct WireOptions {
  std::string StandardName;  // as matched: lower case after the ignore-case check
  std::string ModeName;
  std::string Value;
  OutputFormat Format = OutputFormat::Text;
};

std::uint8_t standard_code(const std::string& name) {
  if (name == "metric") return MetricGauge;
  if (name == "swg") return SwgGauge;
  return AwgGauge;
}

std::int32_t mode_code(const std::string& name) {
  if (name == "area") return WireByArea;
  if (name == "diameter") return WireByDiameter;
  return WireByGauge;
}

// AWG writes its heaviest sizes with zeros: 0000 is gauge -3, 000 is -2, 00 is -1.
float awg_aught_gauge(const std::string& text, bool& matched) {
  matched = true;
  if (text == "0000") return -3.0f;
  if (text == "000") return -2.0f;
  if (text == "00") return -1.0f;
  matched = false;
  return 0.0f;
}

// A gauge may be written as the tables and the analysis show it, "# 18" or "# 000".
std::string gauge_text(const std::string& value) {
  const std::size_t hash = value.find_first_not_of(' ');
  if (hash == std::string::npos || value[hash] != '#') return value;
  std::string text = value.substr(hash + 1);
  text.erase(0, text.find_first_not_of(' '));
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

float parse_value(const WireOptions& options, std::uint8_t standard, std::int32_t mode) {
  const std::string text = mode == WireByGauge ? gauge_text(options.Value) : options.Value;
  if (standard == AwgGauge && mode == WireByGauge) {
    bool matched = false;
    const float gauge = awg_aught_gauge(text, matched);
    if (matched) return gauge;
  }
  if (text.empty()) throw UsageError("VALUE: '" + options.Value + "' is not a number");
  const float value = parse_number("VALUE", text);
  if (mode != WireByGauge && !(value > 0.0f))
    throw UsageError("VALUE: '" + options.Value + "' is not a positive " +
                     (mode == WireByArea ? "area" : "diameter"));
  return value;
}

std::string trimmed(const char* text) {
  std::string result = text;
  result.erase(0, result.find_first_not_of(' '));
  result.erase(result.find_last_not_of(' ') + 1);
  return result;
}

// A float as JSON shows it: 7 significant digits, the precision of the wire
// table, so that a derived value such as a build of 0.0019999999 reads 0.002.
double json_number(float value) {
  return std::strtod(message_text("%.7g", value).c_str(), nullptr);
}

std::string render_wire_text(const WireData& wire) {
  std::string out;
  out += message_text("StandardTag: %s\n", trimmed(wire.StandardTag).c_str());
  out += message_text("Gauge: %g\n", wire.Gauge);
  out += message_text("BareDiameter: %.6g\n", wire.BareDiameter);
  out += message_text("InsulationBuild: %.6g\n", wire.InsulationBuild);
  out += message_text("InsulatedDiameter: %.6g\n", wire.InsulatedDiameter);
  out += message_text("MaxInsulatedDiameter: %.6g\n", wire.MaxInsulatedDiameter);
  out += message_text("StrandArea: %.2f\n", wire.StrandArea);
  out += message_text("OhmsPerFoot: %.6g\n", wire.OhmsPerFoot);
  out += message_text("WeightPerFoot: %.6g\n", wire.WeightPerFoot);
  return out;
}

std::string render_wire_json(const WireData& wire) {
  nlohmann::ordered_json object;
  object["StandardTag"] = std::string(wire.StandardTag);
  object["Gauge"] = json_number(wire.Gauge);
  object["BareDiameter"] = json_number(wire.BareDiameter);
  object["InsulationBuild"] = json_number(wire.InsulationBuild);
  object["InsulatedDiameter"] = json_number(wire.InsulatedDiameter);
  object["MaxInsulatedDiameter"] = json_number(wire.MaxInsulatedDiameter);
  object["StrandArea"] = json_number(wire.StrandArea);
  object["OhmsPerFoot"] = json_number(wire.OhmsPerFoot);
  object["WeightPerFoot"] = json_number(wire.WeightPerFoot);
  return object.dump(2) + "\n";
}

int run_wire(const WireOptions& options, std::string& out) {
  const std::uint8_t standard = standard_code(options.StandardName);
  const std::int32_t mode = mode_code(options.ModeName);
  const float value = parse_value(options, standard, mode);
  reset_current_design();
  // By gauge the lookup answers the table's end for a gauge past it (AWG -4 as
  // 0000, metric 18 as 8.0 mm): outside the table there is no such wire.
  if ((mode == WireByGauge && !gauge_in_table(standard, value)) ||
      wire_lookup(standard, mode, value) == 0) {
    print_error("no wire");
    return 1;
  }
  const WireData& wire = CurrentDesign.Wire;
  out = options.Format == OutputFormat::Json ? render_wire_json(wire) : render_wire_text(wire);
  return 0;
}

}  // namespace

void add_wire_command(CLI::App& app) {
  auto options = std::make_shared<WireOptions>();
  CLI::App* command = app.add_subcommand(
      "wire",
      "Look up a magnet wire by gauge, strand area or insulated diameter. Diameters and "
      "build are in inches, areas in circular mils, resistance in ohms per foot and weight "
      "in pounds per foot of one strand at 20 deg C. Prints \"no wire\" and exits 1 when "
      "no wire qualifies.");

  command
      ->add_option("--standard", options->StandardName,
                   "Gauge standard: metric (gauge is the nominal diameter in mm), awg or swg")
      ->required()
      ->check(CLI::IsMember({"metric", "awg", "swg"}, CLI::ignore_case));
  command
      ->add_option("--by", options->ModeName,
                   "What VALUE is: gauge (that gauge), area (largest wire of at most VALUE "
                   "cmil) or diameter (largest wire of at most VALUE inches over the enamel)")
      ->required()
      ->check(CLI::IsMember({"gauge", "area", "diameter"}, CLI::ignore_case));
  command
      ->add_option(
          "VALUE", options->Value,
          "Gauge number, also written \"# 18\" (AWG also 00, 000, 0000; metric the nominal "
          "diameter in mm), "
          "strand area in cmil, or insulated diameter in inches")
      ->required();

  add_format_option(command, options->Format, false);

  command->callback(
      [options] { set_action([options](std::string& out) { return run_wire(*options, out); }); });
}

}  // namespace kestrova::cli
