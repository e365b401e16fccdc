// SPDX-License-Identifier: GPL-3.0-or-later
// kestrova-cli material and aging: the material-property curves, the material
// records, and the thermal aging of one wound core.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "catalog/catalog_tables.h"
#include "cli_common.h"
#include "materials/aging.h"
#include "materials/material_series.h"
#include "materials/material_tables.h"
#include "state/design_state.h"

namespace kestrova::cli {

namespace {

using Json = nlohmann::ordered_json;

constexpr float DefaultLossFrequency = 100000.0f;  // Hz
// The material data reach to 100 MHz (frequency curves) and 30 kG (AC flux).
constexpr float HighestModelFrequency = 1.0e8f;  // Hz
constexpr float HighestModelFlux = 30000.0f;     // gauss

struct MaterialOptions {
  std::string Material;
  std::string Curve;
  bool Data = false;
  std::optional<std::string> Frequency;
  std::optional<int> Points;
  OutputFormat Format = OutputFormat::Text;
};

struct AgingOptions {
  std::string Material;
  std::string Bac, Frequency, Ac, Ambient, Loss, Surface, Volume, Exponent;
  OutputFormat Format = OutputFormat::Text;
};

const CatalogMaterial* catalog_material(const std::string& designation) {
  for (const CatalogMaterial& material : CatalogMaterialTable)
    if (designation == material.Designation) return &material;
  return nullptr;
}

void require_known_material(const std::string& designation) {
  if (!catalog_material(designation)) throw UsageError("unknown material " + designation);
}

std::string number_text(float value) { return message_text("%.6g", value); }

// --- material --curve -------------------------------------------------------

struct CurveAxes {
  const char* X;
  const char* Y;
};

CurveAxes curve_axes(const std::string& curve) {
  if (curve == "dc-bias") return {"DC bias (Oe)", "permeability (% of initial)"};
  if (curve == "ac-flux") return {"peak AC flux (G)", "permeability (% of initial)"};
  if (curve == "ac-solved")
    return {"peak AC flux at initial permeability (G)", "permeability (% of initial)"};
  if (curve == "frequency") return {"frequency (Hz)", "effective permeability"};
  return {"peak AC flux (G)", "core loss (mW/cm3)"};
}

const PlotPoint* curve_series(const MaterialOptions& options, int count, float frequency) {
  const char* material = options.Material.c_str();
  const std::string& curve = options.Curve;
  if (curve == "dc-bias") return pct_perm_dc_series(material, count);
  if (curve == "ac-flux") return pct_perm_ac_series(material, false, count);
  if (curve == "ac-solved") return pct_perm_ac_series(material, true, count);
  if (curve == "frequency") return perm_vs_freq_series(material, count);
  return core_loss_series(material, frequency, count);
}

float loss_frequency(const MaterialOptions& options) {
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

Json points_json(const PlotPoint* points, int count) {
  Json array = Json::array();
  for (int i = 0; i < count; ++i)
    array.push_back({{"x", json_number(points[i].x)}, {"y", json_number(points[i].y)}});
  return array;
}

// `count` points spread over the whole series, both ends included: the series
// routines fill their grids from the low end, so asking them for fewer points
// would only cut the range short.
std::vector<PlotPoint> spread_points(const PlotPoint* series, int count) {
  std::vector<PlotPoint> points;
  for (int i = 0; i < count; ++i)
    points.push_back(series[(i * (MaterialSeriesPoints - 1) + (count - 1) / 2) / (count - 1)]);
  return points;
}

int run_curve(const MaterialOptions& options, std::string& out) {
  const float frequency = loss_frequency(options);
  const int count = options.Points.value_or(MaterialSeriesPoints);
  const PlotPoint* series = curve_series(options, MaterialSeriesPoints, frequency);
  if (!series) {
    print_error("no " + options.Curve + " curve for " + options.Material);
    return 1;
  }
  const std::vector<PlotPoint> spread = spread_points(series, count);
  const PlotPoint* points = spread.data();
  for (int i = 0; i < count; ++i) {
    if (std::isfinite(points[i].x) && std::isfinite(points[i].y)) continue;
    print_error("the " + options.Curve + " curve of " + options.Material +
                " has no finite value at point " + std::to_string(i));
    return 1;
  }
  if (options.Format == OutputFormat::Json) {
    out = points_json(points, count).dump(2) + "\n";
    return 0;
  }
  const CurveAxes axes = curve_axes(options.Curve);
  TextTable table{{axes.X, axes.Y}, {}};
  for (int i = 0; i < count; ++i)
    table.Rows.push_back({number_text(points[i].x), number_text(points[i].y)});
  out = options.Format == OutputFormat::Csv ? render_csv(table) : render_text(table);
  return 0;
}

// --- material --data --------------------------------------------------------

template <typename Record>
const Record* find_record(const Record* table, int count, const std::string& designation) {
  for (int i = 0; i < count; ++i)
    if (designation == table[i].Designation) return &table[i];
  return nullptr;
}

Json coefficients_json(const float* values, int count) {
  Json array = Json::array();
  for (int i = 0; i < count; ++i) array.push_back(json_number(values[i]));
  return array;
}

Json price_json(const PriceRow& row) {
  return {{"PriceA", json_number(row.PriceA)},
          {"PriceB", json_number(row.PriceB)},
          {"PriceC", json_number(row.PriceC)}};
}

// Every record of the material under its record name; records it lacks are left out.
Json material_records(const std::string& designation) {
  Json data;
  data["Designation"] = designation;
  if (const auto* r = catalog_material(designation))
    data["CatalogMaterial"] = {{"InitialPerm", json_number(r->InitialPerm)}};
  if (const auto* r = find_record(DcBiasCurveTable, DcBiasCurveCount, designation))
    data["DcBiasCurve"] = {{"FitForm", r->FitForm},
                           {"Coefficients", coefficients_json(r->Coefficients, 11)}};
  if (const auto* r = find_record(AcFluxCurveTable, AcFluxCurveCount, designation))
    data["AcFluxCurve"] = {{"FitForm", r->FitForm},
                           {"Coefficients", coefficients_json(r->Coefficients, 5)}};
  if (const auto* r = find_record(AcFluxLimitTable, AcFluxLimitCount, designation))
    data["AcFluxLimit"] = {{"InitialPerm", json_number(r->InitialPerm)},
                           {"TopFlux", json_number(r->TopFlux)},
                           {"TopFraction", json_number(r->TopFraction)}};
  if (const auto* r = find_record(FrequencyCurveTable, FrequencyCurveCount, designation))
    data["FrequencyCurve"] = {{"Offset", json_number(r->Offset)},
                              {"Scale", json_number(r->Scale)},
                              {"Exponent", json_number(r->Exponent)},
                              {"Floor", json_number(r->Floor)}};
  if (const auto* r = find_record(CoreLossTable, CoreLossCount, designation))
    data["CoreLossCoeffs"] = {{"A", json_number(r->A)},
                              {"B", json_number(r->B)},
                              {"C", json_number(r->C)},
                              {"D", json_number(r->D)},
                              {"FluxExponent", json_number(r->FluxExponent)}};
  if (const auto* r = find_record(AgingTable, AgingCount, designation))
    data["AgingCoeffs"] = {
        {"A", json_number(r->A)}, {"B", json_number(r->B)}, {"C", json_number(r->C)}};
  if (const auto* r = find_record(ToroidPriceTable, ToroidPriceCount, designation))
    data["ToroidPriceRow"] = price_json(*r);
  if (const auto* r = find_record(ECorePriceTable, ECorePriceCount, designation))
    data["ECorePriceRow"] = price_json(*r);
  if (const auto* r = find_record(DensityTable, DensityCount, designation))
    data["DensityRecord"] = {{"Density", json_number(r->Density)}};
  return data;
}

std::string value_text(const Json& value) {
  if (value.is_string()) return value.get<std::string>();
  if (value.is_number_integer()) return std::to_string(value.get<long long>());
  if (value.is_number()) return message_text("%.7g", value.get<double>());
  std::string text;
  for (const Json& item : value) text += (text.empty() ? "" : " ") + value_text(item);
  return text;
}

// One "Record.Field: value" line per field.
std::string records_text(const Json& data) {
  std::string out;
  for (const auto& [record, fields] : data.items()) {
    if (!fields.is_object()) {
      out += record + ": " + value_text(fields) + "\n";
      continue;
    }
    for (const auto& [field, value] : fields.items())
      out += record + "." + field + ": " + value_text(value) + "\n";
  }
  return out;
}

int run_data(const MaterialOptions& options, std::string& out) {
  if (options.Format == OutputFormat::Csv)
    throw UsageError("--format csv is not available with --data");
  if (options.Points) throw UsageError("--points applies only to --curve");
  if (options.Frequency) throw UsageError("--frequency applies only to --curve core-loss");
  const Json data = material_records(options.Material);
  out = options.Format == OutputFormat::Json ? data.dump(2) + "\n" : records_text(data);
  return 0;
}

int run_material(const MaterialOptions& options, std::string& out) {
  if (options.Data == !options.Curve.empty())
    throw UsageError("give exactly one of --curve and --data");
  require_known_material(options.Material);
  return options.Data ? run_data(options, out) : run_curve(options, out);
}

// --- aging ------------------------------------------------------------------

float checked_number(const std::string& option, const std::string& text, bool positive,
                     float highest = HUGE_VALF) {
  const float value = parse_number(option, text);
  const bool valid = std::isfinite(value) && (positive ? value > 0.0f : value >= 0.0f);
  if (!valid)
    throw UsageError(option + ": '" + text + "' must be " +
                     (positive ? "positive" : "zero or positive"));
  if (value > highest)
    throw UsageError(message_text("%s: %s is above the %g the material data cover", option.c_str(),
                                  text.c_str(), highest));
  return value;
}

int run_aging(const AgingOptions& options, std::string& out) {
  require_known_material(options.Material);
  const float Bac = checked_number("--bac", options.Bac, false, HighestModelFlux);
  const float f = checked_number("--frequency", options.Frequency, false, HighestModelFrequency);
  const float Ac = checked_number("--ac", options.Ac, false);
  const float Tamb = parse_parameter("--ambient", options.Ambient, CellAmbientTemperature);
  const float P = checked_number("--loss-mw", options.Loss, true);
  const float S = checked_number("--surface", options.Surface, true);
  const float V = checked_number("--volume", options.Volume, false);
  const float x = parse_parameter("--exponent", options.Exponent, CellTempRiseExponent);

  // Composite materials are renamed in place by the model: each call gets a copy.
  auto curve = [&](int mode, PlotPoint* points) {
    char material[16];
    std::snprintf(material, sizeof material, "%s", options.Material.c_str());
    return calc_aging_curve(mode, points, material, Bac, f, Ac, Tamb, P, S, V, x);
  };
  PlotPoint loss[AgingCurvePoints];
  PlotPoint temperature[AgingCurvePoints];
  curve(10, loss);
  curve(11, temperature);
  const float time_to_115 = curve(1, nullptr);
  const float life_limit = curve(2, nullptr);
  // Only inputs far outside a wound core's range (a surface of 1e-40 cm2) overflow
  // the model: such a core has no result.
  bool finite = std::isfinite(time_to_115) && std::isfinite(life_limit);
  for (int i = 0; i < AgingCurvePoints; ++i)
    for (float value : {loss[i].x, loss[i].y, temperature[i].x, temperature[i].y})
      finite = finite && std::isfinite(value);
  if (!finite) {
    print_error("aging: the model has no finite value for these inputs");
    return 1;
  }

  if (options.Format == OutputFormat::Json) {
    Json result;
    result["Material"] = options.Material;
    result["LossPoints"] = points_json(loss, AgingCurvePoints);
    result["TemperaturePoints"] = points_json(temperature, AgingCurvePoints);
    result["TimeTo115PercentLoss"] = json_number(time_to_115);
    result["LifeLimit"] = json_number(life_limit);
    out = result.dump(2) + "\n";
    return 0;
  }
  TextTable table{{"age (h)", "loss increase (mW)", "core temperature (C)"}, {}};
  for (int i = 0; i < AgingCurvePoints; ++i)
    table.Rows.push_back(
        {number_text(loss[i].x), number_text(loss[i].y), number_text(temperature[i].y)});
  out = render_text(table);
  out += message_text("time to 115 %% loss (h): %.6g\n", time_to_115);
  out += message_text("life limit (h): %.6g\n", life_limit);
  return 0;
}

void add_material_command(CLI::App& app) {
  auto options = std::make_shared<MaterialOptions>();
  CLI::App* command = app.add_subcommand(
      "material",
      "Print a material-property curve of MATERIAL (one point per line) or, with --data, "
      "every record the material tables hold for it. Curves: dc-bias (% of initial "
      "permeability against DC bias in oersted), ac-flux (% of initial permeability against "
      "peak AC flux in gauss), ac-solved (the same against the flux the winding would reach "
      "at initial permeability), frequency (effective permeability against frequency in "
      "hertz), core-loss (loss density in mW/cm3 against peak AC flux in gauss). A material "
      "without that curve prints \"no CURVE curve for MATERIAL\" and exits 1.");
  command->add_option("MATERIAL", options->Material, "Material designation, for example -31")
      ->required();
  command
      ->add_option("--curve", options->Curve, "dc-bias, ac-flux, ac-solved, frequency or core-loss")
      ->check(CLI::IsMember({"dc-bias", "ac-flux", "ac-solved", "frequency", "core-loss"}));
  command->add_flag("--data", options->Data, "Print the material's table records");
  command->add_option("--frequency", options->Frequency,
                      "Frequency of the core-loss curve in hertz, up to 1e8 (default 100000)");
  command
      ->add_option("--points", options->Points,
                   "Number of points spread over the whole curve, both ends included (default 60)")
      ->check(whole_number(2, MaterialSeriesPoints));
  add_format_option(command, options->Format, true);
  command->callback([options] {
    set_action([options](std::string& out) { return run_material(*options, out); });
  });
}

void add_aging_command(CLI::App& app) {
  auto options = std::make_shared<AgingOptions>();
  CLI::App* command = app.add_subcommand(
      "aging",
      "Thermal aging of a wound iron-powder core: the loss increase and the core "
      "temperature at 32 ages on a logarithmic time axis, the hours until the core loss "
      "has grown by 15 % and the life limit in hours, where the loss-temperature feedback "
      "runs away.");
  struct Required {
    const char* name;
    std::string* value;
    const char* help;
  };
  const Required required[] = {
      {"--material", &options->Material, "Material designation, for example -31"},
      {"--bac", &options->Bac, "Peak AC flux density, gauss, up to 30000"},
      {"--frequency", &options->Frequency, "Frequency, hertz, up to 1e8"},
      {"--ac", &options->Ac, "Core cross-section, cm2"},
      {"--ambient", &options->Ambient, "Ambient temperature, deg C, -200 to 250"},
      {"--loss-mw", &options->Loss, "Initial total loss (core and copper), mW; above 0"},
      {"--surface", &options->Surface, "Wound surface area, cm2"},
      {"--volume", &options->Volume, "Core volume, cm3"},
      {"--exponent", &options->Exponent,
       "Exponent of the temperature rise against loss per surface area, 0.25 to 1 (0.833 "
       "typical)"},
  };
  for (const Required& option : required)
    command->add_option(option.name, *option.value, option.help)->required();
  add_format_option(command, options->Format, false);
  command->callback(
      [options] { set_action([options](std::string& out) { return run_aging(*options, out); }); });
}

}  // namespace

void add_material_commands(CLI::App& app) {
  add_material_command(app);
  add_aging_command(app);
}

}  // namespace kestrova::cli
