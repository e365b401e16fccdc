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
#include "cli_commands.h"
#include "cli_common.h"
#include "frontend/data_records.h"
#include "materials/aging.h"
#include "materials/material_series.h"
#include "materials/material_tables.h"
#include "state/design_state.h"
#include "state/messages.h"

namespace kestrova::cli {

namespace {

using Json = nlohmann::ordered_json;

// Implements the material and aging subcommands: each parses into a shared options object,
// registers an action, and that action calls a model or looks up tables and formats the result.
// The option structs derive from the query types, so they go to the models as they are.
// run_material picks between a curve and the table records, while run_aging has a single path. A
// failure reported by a model is printed and gives exit status 1; a wrong combination of options
// throws UsageError instead.
struct MaterialOptions : CurveQuery {
  bool Data = false;
  OutputFormat Format = OutputFormat::Text;
};

// Adds only the output format to the query, so run_aging can pass the whole object to
// run_aging_model.
struct AgingOptions : AgingQuery {
  OutputFormat Format = OutputFormat::Text;
};

// Six significant digits, with an exponent for large values: 1234567 becomes 1.23457e+06.
std::string number_text(float value) { return message_text("%.6g", value); }

// --- material --curve -------------------------------------------------------

struct CurveAxes {
  const char* X;
  const char* Y;
};

// Compares exact lower-case names, which the transform on --curve guarantees. The last return
// serves core-loss by elimination, so a new curve needs its own branch here or it gets the
// core-loss labels.
CurveAxes curve_axes(const std::string& curve) {
  if (curve == "dc-bias") return {"DC bias (Oe)", "permeability (% of initial)"};
  if (curve == "ac-flux") return {"peak AC flux (G)", "permeability (% of initial)"};
  if (curve == "ac-solved")
    return {"peak AC flux at initial permeability (G)", "permeability (% of initial)"};
  if (curve == "frequency") return {"frequency (Hz)", "effective permeability"};
  return {"peak AC flux (G)", "core loss (mW/cm3)"};
}

int run_curve(const MaterialOptions& options, std::string& out) {
  const CurveOutcome curve = material_curve_points(options);
  // An empty Failure is the sign of success. On failure `out` is left untouched and the message
  // goes to the error output.
  if (!curve.Failure.empty()) {
    print_error(curve.Failure);
    return 1;
  }
  const PlotPoint* points = curve.Points.data();
  const int count = static_cast<int>(curve.Points.size());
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
  // Linear search by exact, case-sensitive designation. The result points into the table itself,
  // so the caller must not free it; null means the material has no record there, and the first
  // match wins.
  for (int i = 0; i < count; ++i)
    if (designation == table[i].Designation) return &table[i];
  return nullptr;
}

// Reads `count` values without any check, so the caller must pass no more than the record's array
// holds.
Json coefficients_json(const float* values, int count) {
  Json array = Json::array();
  for (int i = 0; i < count; ++i) array.push_back(json_number(values[i]));
  return array;
}

// A braced list of pairs that each start with a string becomes a JSON object, not an array.
Json price_json(const PriceRow& row) {
  return {{"PriceA", json_number(row.PriceA)},
          {"PriceB", json_number(row.PriceB)},
          {"PriceC", json_number(row.PriceC)}};
}

// Every record of the material under its record name; records it lacks are left out.
Json material_records(const std::string& designation) {
  // An ordered_json keeps insertion order, so the order of the lookups below is the order of the
  // records in both the JSON and the text output.
  Json data;
  data["Designation"] = designation;
  if (const auto* r = catalog_material(designation))
    data["CatalogMaterial"] = {{"InitialPerm", json_number(r->InitialPerm)}};
  // The coefficient count is written out at each call, 11 here and 5 for the AC flux curve; it
  // must change together with the record's array.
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

// Turns one field into text for records_text. Arrays recurse item by item and are joined by
// blanks, so [1.5, 2.0, 0.25] gives "1.5 2 0.25". A null has no items and gives an empty text.
std::string value_text(const Json& value) {
  if (value.is_string()) return value.get<std::string>();
  // Must come before the is_number test, which is true for integers as well and would format them
  // with only seven significant digits.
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
    // Designation is a plain string beside the record objects, so it gets a line without a field
    // name, such as "Designation: -31", where a record gives "DensityRecord.Density: " and its
    // value.
    if (!fields.is_object()) {
      out += record + ": " + value_text(fields) + "\n";
      continue;
    }
    for (const auto& [field, value] : fields.items())
      out += record + "." + field + ": " + value_text(value) + "\n";
  }
  return out;
}

// Refuses options that have no effect on the records rather than ignoring them. CSV is refused
// because the records have differing fields and do not form one table.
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
  // The two sides are equal in just the two wrong cases: both options given (true == true) and
  // neither given (false == false). With --data alone it is true == false, and the run goes on.
  if (options.Data == !options.Curve.empty())
    throw UsageError("give exactly one of --curve and --data");
  // Stands before both paths, so neither checks the designation itself. For a name found in no
  // table, material_records would return an object with nothing but the Designation.
  require_known_material(options.Material);
  return options.Data ? run_data(options, out) : run_curve(options, out);
}

// --- aging ------------------------------------------------------------------

int run_aging(const AgingOptions& options, std::string& out) {
  const AgingOutcome aging = run_aging_model(options);
  if (!aging.Failure.empty()) {
    print_error(aging.Failure);
    return 1;
  }
  const PlotPoint* loss = aging.Loss;
  const PlotPoint* temperature = aging.Temperature;
  const float time_to_115 = aging.TimeTo115PercentLoss, life_limit = aging.LifeLimit;
  // Only JSON is singled out; every other format value falls through to the text table and its two
  // summary lines.
  if (options.Format == OutputFormat::Json) {
    out = aging_json(options.Material, aging).dump(2) + "\n";
    return 0;
  }
  TextTable table{{"age (h)", "loss increase (mW)", "core temperature (C)"}, {}};
  // Each row pairs entry i of both curves and takes the age from the loss curve alone, so the two
  // must share their ages.
  for (int i = 0; i < AgingCurvePoints; ++i)
    table.Rows.push_back(
        {number_text(loss[i].x), number_text(loss[i].y), number_text(temperature[i].y)});
  out = render_text(table);
  // The doubled percent sign prints as one. 115 % of the initial loss is the 15 % growth the help
  // text speaks of: 200 mW grown to 230 mW.
  out += message_text("time to 115 %% loss (h): %.6g\n", time_to_115);
  out += message_text("life limit (h): %.6g\n", life_limit);
  return 0;
}

// The options live in a shared_ptr because parsing and the action happen after this function has
// returned. The callback holds one copy and the stored action another, which keeps the object
// alive until the work is done.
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
  // A transform rather than a check: it replaces what was typed with the listed spelling, so
  // "DC-Bias" arrives as "dc-bias" and the exact comparison in curve_axes works.
  command
      ->add_option("--curve", options->Curve, "dc-bias, ac-flux, ac-solved, frequency or core-loss")
      ->transform(CLI::IsMember({"dc-bias", "ac-flux", "ac-solved", "frequency", "core-loss"},
                                CLI::ignore_case));
  command->add_flag("--data", options->Data, "Print the material's table records");
  command->add_option("--frequency", options->Frequency,
                      "Frequency of the core-loss curve in hertz, up to 1e8 (default 100000)");
  command
      ->add_option("--points", options->Points,
                   "Number of points spread over the whole curve, both ends included (default 60)")
      ->check(whole_number(LeastCurvePoints, MaterialSeriesPoints));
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
  // Lets the loop below register the required options from one table. The pointers lead to strings
  // inside the shared options object, so the bound references stay valid after this local array is
  // gone.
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
  // All the targets are strings, so the parser accepts any text for them; the ranges in the help
  // texts are not enforced by this registration.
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
