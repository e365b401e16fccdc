// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontend/data_records.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "catalog/catalog_tables.h"
#include "catalog/wire_lookup.h"
#include "frontend/cli_text.h"
#include "materials/aging.h"
#include "materials/material_series.h"
#include "state/current_design.h"
#include "state/design_state.h"
#include "state/messages.h"

namespace kestrova::cli {

namespace {

// Turns catalog rows, wires, material curves and aging results into JSON, and checks the typed
// text that asks for them. Text is matched or parsed before any lookup or model runs; a refused
// value leaves as a UsageError, while a valid request without an answer comes back as false or as
// a Failure text. look_up_wire works through the shared current design, which it resets; the curve
// and aging routines return their results by value. aging_json does not look at Failure, so a
// caller has to test it first.
const char* const LineFieldNames[10] = {
    "InitialPerm",    "AL",       "Ac",       "Lm",       "WindowArea",
    "MeanTurnLength", "CoreDim1", "CoreDim2", "CoreDim3", "EnergyCapacity"};

nlohmann::json ecore_json(const ECoreSize& core) {
  return {{"A", json_number(core.A)},   {"B", json_number(core.B)},   {"C", json_number(core.C)},
          {"D", json_number(core.D)},   {"E", json_number(core.E)},   {"F", json_number(core.F)},
          {"Lm", json_number(core.Lm)}, {"Ac", json_number(core.Ac)}, {"Ve", json_number(core.Ve)},
          {"Wa", json_number(core.Wa)}};
}

nlohmann::json bobbin_json(const BobbinRecord& b) {
  return {{"FlangeHeight", json_number(b.FlangeHeight)},
          {"FlangeWidth", json_number(b.FlangeWidth)},
          {"TubeDepth", json_number(b.TubeDepth)},
          {"TubeWidth", json_number(b.TubeWidth)},
          {"BobbinLength", json_number(b.BobbinLength)},
          {"TubeOuterWidth", json_number(b.TubeOuterWidth)},
          {"TubeOuterDepth", json_number(b.TubeOuterDepth)},
          {"FlangeThickness", json_number(b.FlangeThickness)}};
}

}  // namespace

nlohmann::json catalog_row_json(const CatalogListingRow& row) {
  nlohmann::json object{
      {"Index", row.Index}, {"PartNumber", row.PartNumber}, {"Material", row.Material}};
  // Values is positional: entry i is written under LineFieldNames[i], so both must keep the same
  // order. Values[3], for example, comes out as Lm.
  for (int i = 0; i < 10; ++i) object[LineFieldNames[i]] = row.Values[i];
  object["Price"] = price_json(row.Price);
  if (row.IsECore) {
    object["ECoreSize"] = ecore_json(row.Core);
    // An E core without a bobbin gets an explicit null, while a row that is no E core has neither
    // key, so a reader can tell the two cases apart.
    object["Bobbin"] = row.HasBobbin ? bobbin_json(row.BobbinData) : nlohmann::json();
  }
  return object;
}

namespace {

// The front ends hand over the words in lower case; any other word is refused
// here too, so that no caller can reach a silent default.
std::uint8_t standard_code(const std::string& name) {
  if (name == "metric") return MetricGauge;
  if (name == "awg") return AwgGauge;
  if (name == "swg") return SwgGauge;
  throw UsageError("--standard: '" + name + "' is not one of metric, awg, swg");
}

std::int32_t mode_code(const std::string& name) {
  if (name == "gauge") return WireByGauge;
  if (name == "area") return WireByArea;
  if (name == "diameter") return WireByDiameter;
  throw UsageError("--by: '" + name + "' is not one of gauge, area, diameter");
}

// AWG writes its heaviest sizes with zeros: 0000 is gauge -3, 000 is -2, 00 is -1.
float awg_aught_gauge(const std::string& text, bool& matched) {
  // The flag reports the match because the returned 0 is itself a gauge and could not serve as a
  // no-match mark.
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
  // For a lone # both searches return npos: this erase empties the text, and npos + 1 wraps to 0
  // in the next one. parse_value then refuses the empty result.
  text.erase(0, text.find_first_not_of(' '));
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

float parse_value(const WireQuery& options, std::uint8_t standard, std::int32_t mode) {
  const std::string text = mode == WireByGauge ? gauge_text(options.Value) : options.Value;
  // The zeros have to be recognised before number parsing, where 000 would be plain 0 instead of
  // gauge -2. This applies to AWG alone; under metric or swg the same text is parsed as a number.
  if (standard == AwgGauge && mode == WireByGauge) {
    bool matched = false;
    const float gauge = awg_aught_gauge(text, matched);
    if (matched) return gauge;
  }
  if (text.empty()) throw UsageError("VALUE: '" + options.Value + "' is not a number");
  const float value = parse_number("VALUE", text);
  // Written as a negated comparison so that NaN is refused along with zero and negatives. Gauges
  // skip the test, since AWG goes below zero.
  if (mode != WireByGauge && !(value > 0.0f))
    throw UsageError("VALUE: '" + options.Value + "' is not a positive " +
                     (mode == WireByArea ? "area" : "diameter"));
  return value;
}

// A float as JSON shows it: 7 significant digits, the precision of the wire
// table, so that a derived value such as a build of 0.0019999999 reads 0.002.
double wire_number(float value) {
  // Widening 0.002f straight to double would print as 0.0020000000949949026; going through the
  // text 0.002 and back gives the double nearest to the short decimal.
  return std::strtod(message_text("%.7g", value).c_str(), nullptr);
}

}  // namespace

nlohmann::ordered_json wire_json(const WireData& wire) {
  nlohmann::ordered_json object;
  object["StandardTag"] = std::string(wire.StandardTag);
  object["Gauge"] = wire_number(wire.Gauge);
  object["BareDiameter"] = wire_number(wire.BareDiameter);
  object["InsulationBuild"] = wire_number(wire.InsulationBuild);
  object["InsulatedDiameter"] = wire_number(wire.InsulatedDiameter);
  object["MaxInsulatedDiameter"] = wire_number(wire.MaxInsulatedDiameter);
  object["StrandArea"] = wire_number(wire.StrandArea);
  object["OhmsPerFoot"] = wire_number(wire.OhmsPerFoot);
  object["WeightPerFoot"] = wire_number(wire.WeightPerFoot);
  return object;
}

bool look_up_wire(const WireQuery& query) {
  const std::uint8_t standard = standard_code(query.StandardName);
  const std::int32_t mode = mode_code(query.ModeName);
  const float value = parse_value(query, standard, mode);
  // The words and the value are parsed first, so a UsageError leaves the current design as it was.
  // The gauge check below returns false with the design already reset.
  reset_current_design();
  // By gauge the lookup answers the table's end for a gauge past it (AWG -4 as
  // 0000, metric 18 as 8.0 mm): outside the table there is no such wire.
  if (mode == WireByGauge && !gauge_in_table(standard, value)) return false;
  return wire_lookup(standard, mode, value) != 0;
}

const CatalogMaterial* catalog_material(const std::string& designation) {
  for (const CatalogMaterial& material : CatalogMaterialTable)
    if (designation == material.Designation) return &material;
  return nullptr;
}

void require_known_material(const std::string& designation) {
  if (!catalog_material(designation)) throw UsageError("unknown material " + designation);
}

namespace {

constexpr float DefaultLossFrequency = 100000.0f;  // Hz
// The material data reach to 100 MHz (frequency curves) and 30 kG (AC flux).
constexpr float HighestModelFrequency = 1.0e8f;  // Hz
constexpr float HighestModelFlux = 30000.0f;     // gauss

// material_curve_points reads a null result as no such curve. core-loss is the fall-through case
// and the only one to use the frequency, so a new curve name needs its own test above the last
// return.
const PlotPoint* curve_series(const CurveQuery& options, int count, float frequency) {
  const char* material = options.Material.c_str();
  const std::string& curve = options.Curve;
  if (curve == "dc-bias") return pct_perm_dc_series(material, count);
  if (curve == "ac-flux") return pct_perm_ac_series(material, false, count);
  if (curve == "ac-solved") return pct_perm_ac_series(material, true, count);
  if (curve == "frequency") return perm_vs_freq_series(material, count);
  return core_loss_series(material, frequency, count);
}

float loss_frequency(const CurveQuery& options) {
  if (!options.Frequency) return DefaultLossFrequency;
  if (options.Curve != "core-loss")
    throw UsageError("--frequency applies only to --curve core-loss");
  const float frequency = parse_number("--frequency", *options.Frequency);
  if (!(frequency > 0.0f))
    throw UsageError("--frequency: '" + *options.Frequency + "' is not a positive frequency");
  if (frequency > HighestModelFrequency)
    throw UsageError(message_text("--frequency: %s is above the %g Hz the material data cover",
                                  options.Frequency->c_str(), HighestModelFrequency));
  return frequency;
}

// `count` points spread over the whole series, both ends included: the series
// routines fill their grids from the low end, so asking them for fewer points
// would only cut the range short.
std::vector<PlotPoint> spread_points(const PlotPoint* series, int count) {
  std::vector<PlotPoint> points;
  points.reserve(static_cast<std::size_t>(std::max(count, 0)));
  // The index is i * (MaterialSeriesPoints - 1) / (count - 1), rounded to nearest by adding half
  // the divisor. For a series of 11 points and a count of 4, say, the picks are 0, 3, 7 and 10.
  // The divisor needs a count of at least 2, and a count no larger than the series keeps the picks
  // distinct; material_curve_points checks both.
  for (int i = 0; i < count; ++i)
    points.push_back(series[(i * (MaterialSeriesPoints - 1) + (count - 1) / 2) / (count - 1)]);
  return points;
}

float checked_number(const std::string& option, const std::string& text, bool positive,
                     float highest = HUGE_VALF) {
  const float value = parse_number(option, text);
  // `positive` decides whether zero passes: 0 is accepted for --bac but refused for --surface. The
  // default limit of HUGE_VALF is infinite, so an option without a limit gets past the next test
  // with any finite value.
  const bool valid = std::isfinite(value) && (positive ? value > 0.0f : value >= 0.0f);
  if (!valid)
    throw UsageError(option + ": '" + text + "' must be " +
                     (positive ? "positive" : "zero or positive"));
  if (value > highest)
    throw UsageError(message_text("%s: %s is above the %g the material data cover", option.c_str(),
                                  text.c_str(), highest));
  return value;
}

}  // namespace

nlohmann::ordered_json points_json(const PlotPoint* points, int count) {
  nlohmann::ordered_json array = nlohmann::ordered_json::array();
  for (int i = 0; i < count; ++i)
    array.push_back({{"x", json_number(points[i].x)}, {"y", json_number(points[i].y)}});
  return array;
}

CurveOutcome material_curve_points(const CurveQuery& options) {
  require_known_material(options.Material);
  // A curve of one point would spread over no interval at all (a division by 0).
  const int count = options.Points.value_or(MaterialSeriesPoints);
  if (count < LeastCurvePoints || count > MaterialSeriesPoints)
    throw UsageError(message_text("--points: '%d' is not a whole number from %d to %d", count,
                                  LeastCurvePoints, MaterialSeriesPoints));
  const float frequency = loss_frequency(options);
  CurveOutcome outcome;
  const PlotPoint* series = curve_series(options, MaterialSeriesPoints, frequency);
  if (!series) {
    outcome.Failure = "no " + options.Curve + " curve for " + options.Material;
    return outcome;
  }
  outcome.Points = spread_points(series, count);
  for (int i = 0; i < count; ++i) {
    if (std::isfinite(outcome.Points[i].x) && std::isfinite(outcome.Points[i].y)) continue;
    outcome.Failure = message_text("the %s curve of %s has no finite value at point %d",
                                   options.Curve.c_str(), options.Material.c_str(), i);
    // Points and Failure exclude each other: one bad point among those picked discards them all.
    // Series points that the spread skipped are not examined, and the number in the message counts
    // picked points from 0.
    outcome.Points.clear();
    break;
  }
  return outcome;
}

AgingOutcome run_aging_model(const AgingQuery& options) {
  require_known_material(options.Material);
  const float Bac = checked_number("--bac", options.Bac, false, HighestModelFlux);
  const float f = checked_number("--frequency", options.Frequency, false, HighestModelFrequency);
  const float Ac = checked_number("--ac", options.Ac, false);
  const float Tamb = parse_parameter("--ambient", options.Ambient, CellAmbientTemperature);
  // Loss and surface must be above zero because the model divides by them; the starting
  // temperature rise is (P / S)^x. Flux, frequency, area and volume may be zero: the rate factor K
  // is then zero, which calc_aging_state takes as negligible aging.
  const float P = checked_number("--loss-mw", options.Loss, true);
  const float S = checked_number("--surface", options.Surface, true);
  const float V = checked_number("--volume", options.Volume, false);
  const float x = parse_parameter("--exponent", options.Exponent, CellTempRiseExponent);

  // Composite materials are renamed in place by the model: each call gets a copy.
  auto curve = [&](int mode, PlotPoint* points) {
    // A shared buffer would lose the volume reduction: V is passed by value, so once the first
    // call had turned -181 into -57 and taken 0.67 of the volume, the next would find -57 and use
    // the whole volume.
    char material[16];
    std::snprintf(material, sizeof material, "%s", options.Material.c_str());
    return calc_aging_curve(mode, points, material, Bac, f, Ac, Tamb, P, S, V, x);
  };
  AgingOutcome outcome;
  curve(10, outcome.Loss);
  curve(11, outcome.Temperature);
  // Hours until the loss has grown by 15 % of its initial value, which is 30 mW for a loss of 200
  // mW. If no sample gets there the last sample's age is returned, and a first 1 % step at 30000
  // hours or later gives a fixed 300000.
  outcome.TimeTo115PercentLoss = curve(1, nullptr);
  // Hours until the runaway index reaches 1, interpolated between samples, or the last sample's
  // age if it does not. An index already at 1 in the first sample gives a fixed 1e6, and
  // negligible aging a fixed 1e8.
  outcome.LifeLimit = curve(2, nullptr);
  // Only inputs far outside a wound core's range (a surface of 1e-40 cm2) overflow
  // the model: such a core has no result.
  bool finite = std::isfinite(outcome.TimeTo115PercentLoss) && std::isfinite(outcome.LifeLimit);
  for (int i = 0; i < AgingCurvePoints; ++i)
    for (float value :
         {outcome.Loss[i].x, outcome.Loss[i].y, outcome.Temperature[i].x, outcome.Temperature[i].y})
      finite = finite && std::isfinite(value);
  // The figures stay in the outcome next to the message, unlike in material_curve_points, which
  // empties its points.
  if (!finite) outcome.Failure = "aging: the model has no finite value for these inputs";
  return outcome;
}

nlohmann::ordered_json aging_json(const std::string& material, const AgingOutcome& aging) {
  nlohmann::ordered_json result;
  result["Material"] = material;
  result["LossPoints"] = points_json(aging.Loss, AgingCurvePoints);
  result["TemperaturePoints"] = points_json(aging.Temperature, AgingCurvePoints);
  result["TimeTo115PercentLoss"] = json_number(aging.TimeTo115PercentLoss);
  result["LifeLimit"] = json_number(aging.LifeLimit);
  return result;
}

}  // namespace kestrova::cli
