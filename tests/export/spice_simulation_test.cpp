// SPDX-License-Identifier: GPL-3.0-or-later
// The exported inductor model in a real simulator: an ideal buck converter at
// the requirement's operating point must show the ripple the analysis predicts,
// and a small-signal sweep at the DC current the analysis's inductance.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <string>

#include "cli/cli_runner.h"
#include "support/test_files.h"

namespace kestrova {
namespace {

using testing::read_file;
using testing::run_cli;
using testing::TempDir;

bool ngspice_present() { return std::system("command -v ngspice >/dev/null 2>&1") == 0; }

// The value of `NAME = number` lines that ngspice prints for print and meas.
std::map<std::string, double> printed_values(const std::string& output) {
  std::map<std::string, double> values;
  const std::regex line(R"(^\s*([a-z_0-9]+)\s*=\s*([-+0-9.eE]+))");
  std::istringstream stream(output);
  for (std::string text; std::getline(stream, text);) {
    std::smatch match;
    if (std::regex_search(text, match, line)) values[match[1]] = std::stod(match[2]);
  }
  return values;
}

// The model's element value on the line that starts with `element`.
double element_value(const std::string& model, const std::string& element) {
  const std::regex line("\n" + element + R"( \S+ \S+ ([-+0-9.eE]+))");
  std::smatch match;
  if (!std::regex_search(model, match, line)) return 0;
  return std::stod(match[1]);
}

std::string subcircuit_name(const std::string& model) {
  std::smatch match;
  std::regex_search(model, match, std::regex(R"(\n\.subckt (\S+) )"));
  return match[1];
}

struct Operating {
  double on_voltage, off_voltage, frequency_khz, current;
};

// X1 in an ideal buck: the switch node swings so that the inductance sees the
// ON voltage for D = OFF / (ON + OFF) of the period and minus the OFF voltage
// for the rest, with the winding's own drop at the DC current added, so the
// mean current stays put. The operating point at time 0 starts X1 at the bottom
// of its ripple, at the start of an ON time. X2 carries the DC current from a
// current source for the small-signal sweep.
std::string test_bench(const std::string& model_path, const std::string& name, const Operating& op,
                       double resistance, double predicted_ripple) {
  const double period = 1e-3 / op.frequency_khz;
  const double on_time = period * op.off_voltage / (op.on_voltage + op.off_voltage);
  const double drop = op.current * resistance;
  const double low = drop, high = op.on_voltage + op.off_voltage + drop;
  const double start = op.off_voltage + (op.current - predicted_ripple / 2) * resistance;
  const double edge = period * 1e-4;
  char text[2048];
  std::snprintf(text, sizeof text,
                "buck converter with the exported inductor\n"
                ".include %s\n"
                "Vsw sw 0 pwl(0 %.9g %.9g %.9g %.9g %.9g %.9g %.9g %.9g %.9g %.9g %.9g) r=%.9g\n"
                "X1 sw out %s\n"
                "Vout out 0 %.9g\n"
                "Ibias 0 ac %.9g ac 1\n"
                "X2 ac 0 %s\n"
                ".control\n"
                "tran %.9g %.9g 0 %.9g\n"
                "meas tran top max i(v.x1.vsense) from=%.9g to=%.9g\n"
                "meas tran bottom min i(v.x1.vsense) from=%.9g to=%.9g\n"
                "meas tran mean avg i(v.x1.vsense) from=%.9g to=%.9g\n"
                "let across = v(x1.3) - v(out)\n"
                "let across_square = across * across\n"
                "meas tran square avg across_square from=%.9g to=%.9g\n"
                "ac lin 1 1k 1k\n"
                "let small_signal = imag(v(ac)) / (2 * pi * 1000)\n"
                "print small_signal\n"
                ".endc\n"
                ".end\n",
                model_path.c_str(), start, edge, high, on_time, high, on_time + edge, low, period,
                low, period + edge, high, edge, name.c_str(), op.off_voltage, op.current,
                name.c_str(), period / 2000, 3 * period, period / 2000, 2 * period, 3 * period,
                2 * period, 3 * period, 2 * period, 3 * period, 2 * period, 3 * period);
  return text;
}

struct Case {
  const char* name;
  const char* command;  // kestrova-cli arguments giving an analysis, without --format
  Operating op;
};

TEST(SpiceSimulation, BuckRippleAndSmallSignalInductanceMatchTheAnalysis) {
  if (!ngspice_present()) GTEST_SKIP() << "ngspice is not installed; scripts/deps.sh installs it";
  // clang-format off
  const Case cases[] = {
      {"toroid row of a design run, 41 % permeability",
       "design --app dc-biased --inductance 100 --current 5 --peak-voltage 12 "
       "--output-voltage 5 --frequency 100 --analyze 8",
       {12, 5, 100, 5}},
      {"stacked E-core, larger ripple",
       "analyze --app dc-biased --part 'E125-57 x2' --gauge 16 --turns 17 --current 8 "
       "--peak-voltage 24 --output-voltage 12 --frequency 50 --ambient 55",
       {24, 12, 50, 8}},
  };
  // clang-format on
  const TempDir temp;
  const std::string& dir = temp.path();
  ASSERT_FALSE(dir.empty());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string model_path = dir + "/model.cir";
    const auto result =
        run_cli(std::string(c.command) + " --format json --spice '" + model_path + "'");
    ASSERT_EQ(result.status, 0) << result.err;
    const auto rows = nlohmann::json::parse(result.out);
    const double inductance_uh = rows.at(0).at("Value").get<double>();
    const double predicted_ripple = rows.at(3).at("Value").get<double>();
    const double core_loss = rows.at(8).at("Value").get<double>();
    ASSERT_GT(predicted_ripple, 0);

    const std::string model = read_file(model_path);
    const double resistance = element_value(model, "Rwinding");
    const double core_resistance = element_value(model, "Rcore");
    ASSERT_GT(resistance, 0) << model;
    ASSERT_GT(core_resistance, 0) << model;
    const std::string bench_path = dir + "/bench.cir";
    std::ofstream(bench_path) << test_bench(model_path, subcircuit_name(model), c.op, resistance,
                                            predicted_ripple);

    const std::string output = [&] {
      std::string text;
      if (FILE* pipe = popen(("ngspice -b '" + bench_path + "' 2>&1").c_str(), "r")) {
        char buffer[4096];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
          text.append(buffer, n);
        pclose(pipe);
      }
      return text;
    }();
    auto values = printed_values(output);
    ASSERT_TRUE(values.count("top") && values.count("bottom") && values.count("small_signal"))
        << output;
    const double simulated_ripple = values["top"] - values["bottom"];
    const double small_signal_uh = values["small_signal"] * 1e6;
    std::printf(
        "%s: ripple simulated %.4f A, predicted %.4f A; small-signal %.3f uH, "
        "analysis %.3f uH\n",
        c.name, simulated_ripple, predicted_ripple, small_signal_uh, inductance_uh);
    EXPECT_NEAR(simulated_ripple, predicted_ripple, 0.05 * predicted_ripple);
    EXPECT_NEAR(small_signal_uh, inductance_uh, 0.02 * inductance_uh);
    EXPECT_NEAR(values["mean"], c.op.current, 0.02 * c.op.current);
    // The core-loss resistor dissipates the predicted loss at this operating point.
    EXPECT_NEAR(values["square"] / core_resistance, core_loss, 0.03 * core_loss);
  }
}

}  // namespace
}  // namespace kestrova
