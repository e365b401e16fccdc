// SPDX-License-Identifier: GPL-3.0-or-later
// The catalog rows, wires, material curves and aging results as the command
// line's JSON writes them, and the entry checks of their values.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "catalog/catalog_listing.h"
#include "catalog/catalog_tables.h"
#include "materials/aging.h"
#include "plot/plot_point.h"
#include "state/current_design.h"

namespace kestrova::cli {

nlohmann::json catalog_row_json(const CatalogListingRow& row);

// A wire lookup as typed: the standard (metric, awg, swg) and the mode (gauge,
// area, diameter) in lower case, and the value's text.
struct WireQuery {
  std::string StandardName;
  std::string ModeName;
  std::string Value;
};

// Looks the wire up into CurrentDesign.Wire; false when no wire qualifies. A
// value that is no gauge, area or diameter is a UsageError.
bool look_up_wire(const WireQuery& query);
nlohmann::ordered_json wire_json(const WireData& wire);

const CatalogMaterial* catalog_material(const std::string& designation);
// A UsageError for a designation the catalog does not know.
void require_known_material(const std::string& designation);

// Fewest points a curve is spread over: both ends.
constexpr int LeastCurvePoints = 2;

// A material-property curve as asked for: dc-bias, ac-flux, ac-solved,
// frequency or core-loss (the last at Frequency hertz), with Points points.
struct CurveQuery {
  std::string Material;
  std::string Curve;
  std::optional<std::string> Frequency;
  std::optional<int> Points;
};

// The points, or the reason there are none (no such curve for the material,
// or a point without a finite value). Refused values are UsageErrors.
struct CurveOutcome {
  std::vector<PlotPoint> Points;
  std::string Failure;
};
CurveOutcome material_curve_points(const CurveQuery& query);
nlohmann::ordered_json points_json(const PlotPoint* points, int count);

// The aging options as typed.
struct AgingQuery {
  std::string Material;
  std::string Bac, Frequency, Ac, Ambient, Loss, Surface, Volume, Exponent;
};

struct AgingOutcome {
  PlotPoint Loss[AgingCurvePoints];
  PlotPoint Temperature[AgingCurvePoints];
  float TimeTo115PercentLoss = 0;
  float LifeLimit = 0;
  std::string Failure;  // set when the model has no finite result
};
AgingOutcome run_aging_model(const AgingQuery& query);
nlohmann::ordered_json aging_json(const std::string& material, const AgingOutcome& aging);

}  // namespace kestrova::cli
