// SPDX-License-Identifier: GPL-3.0-or-later
// The data half of the graph pages: the curves are computed from the design
// state here, once, so drawing them on the window or on paper reads nothing
// else and changes nothing.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "catalog/catalog_lookup.h"
#include "engine/results_list.h"
#include "materials/aging.h"
#include "materials/material_series.h"
#include "pages/design_series.h"
#include "pages/graph_page.h"
#include "state/current_design.h"
#include "state/design_state.h"

namespace kestrova {

namespace {

// Turns the graph kind chosen in DesignState into a GraphView of points and captions. Kinds 1 to 6
// go through material_curves, which copies one series per material. Kinds 7 to 9 first gather the
// design's values into a GraphedDesign, from CurrentDesign or the results list, then build a
// single curve and its caption from them. Series arrive as pointers that may be null, and a null
// series gives no points.
constexpr int DesignCurvePoints = MaterialSeriesPoints;
// Aging points at or beyond this age are past any service life worth plotting.
constexpr float LongestPlottedAge = 1000000.0f;

// Matches the digits anywhere in the name. An empty name matches neither, so a graph of all
// selected materials keeps whole oersteds.
bool is_composite(const char* material) {
  return std::strstr(material, "181") || std::strstr(material, "187");
}

// Kinds 1 and 2 share the percent series; material_curves turns it into permeability for kind 1
// through YUnit. The default case is kind 6, the only other kind graph_view passes on.
const PlotPoint* material_series(int kind, const char* material) {
  switch (kind) {
    case 1:
    case 2:
      return pct_perm_dc_series(material, MaterialSeriesPoints);
    case 3:
      return pct_perm_ac_series(material, false, MaterialSeriesPoints);
    case 4:
      return perm_vs_freq_series(material, MaterialSeriesPoints);
    case 5:
      return core_loss_series(material, 1000.0f, MaterialSeriesPoints);
    default:
      return core_loss_series(material, 100000.0f, MaterialSeriesPoints);
  }
}

std::vector<MaterialCurve> material_curves(int kind) {
  const DesignStateRecord& s = DesignState;
  const bool one_material = s.GraphMaterial[0] != '\0';
  std::vector<MaterialCurve> curves;
  for (int slot = 0; slot < SelectableMaterials; ++slot) {
    const char* material = one_material ? s.GraphMaterial : s.SelectedMaterials[slot];
    if (material[0] != '\0') {
      const PlotPoint* series = material_series(kind, material);
      if (series) {
        MaterialCurve curve;
        curve.Material = material;
        // draw_material_graph reads MaterialSeriesPoints entries from each curve, so a shorter
        // copy would be read past its end.
        curve.Points.assign(series, series + MaterialSeriesPoints);
        // Permeability per percent: an initial permeability of 125 gives 1.25, so a point at 80
        // percent plots at 100.
        if (kind == 1) curve.YUnit = 0.01f * catalog_initial_perm(material);
        curves.push_back(std::move(curve));
      }
    }
    // Without this the one material would be added again for every slot.
    if (one_material) break;
  }
  return curves;
}

// The values of the design a design graph is about.
struct GraphedDesign {
  char PartNumber[20];
  float Ac, AL, Bac, Lm, PercentPerm, CoreTemperature, Turns;
};

GraphedDesign graphed_design() {
  const DesignStateRecord& s = DesignState;
  GraphedDesign g{};
  if (s.GraphSource == 1) {
    const CurrentDesignRecord& d = CurrentDesign;
    std::memcpy(g.PartNumber, d.PartNumber, sizeof g.PartNumber);
    g.Ac = d.Ac;
    g.AL = d.AL;
    g.Bac = d.AcFluxDensity;
    g.Lm = d.Lm;
    g.PercentPerm = d.PercentPerm;
    // The stored temperature is a rise, so the ambient is added; the listed design below takes its
    // ambient from the parameter table instead.
    g.CoreTemperature = d.TemperatureRise + s.AmbientTemperature;
    g.Turns = d.Turns;
  } else {
    const int position = s.SelectedDesign;
    const DesignResult& row = result_at(position);
    // Dims is indexed directly and needs this range check. Outside the list Ac and Lm become 0,
    // which puts every x of an inductance curve at 0.
    const bool listed = position >= 0 && position < ResultsListSize;
    std::memcpy(g.PartNumber, row.PartNumber, sizeof g.PartNumber);
    g.Ac = listed ? ResultsList.Dims[position].Ac : 0.0f;
    g.Lm = listed ? ResultsList.Dims[position].Lm : 0.0f;
    g.AL = row.AL;
    g.Bac = row.AcFluxDensity;
    g.PercentPerm = row.PercentPerm;
    g.CoreTemperature =
        row.TemperatureRise +
        s.DesignParameterTable[s.ApplicationType % ApplicationCount][CellAmbientTemperature];
    g.Turns = static_cast<float>(row.Turns);
  }
  // The copies take a fixed number of bytes, so the terminator is forced before the captions print
  // the name with %s.
  g.PartNumber[sizeof g.PartNumber - 1] = '\0';
  return g;
}

// Inductance against current: the material's permeability curve scaled by the
// winding, x from magnetizing force (or AC flux) to amperes, y from percent of
// initial permeability to microhenries.
// The operating current with one decimal where that is its value to half a percent
// (5.0, 2.5, 12.3), else with three significant digits (0.03, 0.0125, 0.125).
std::string current_text(float amperes) {
  char text[32];
  const float tenths = std::round(amperes * 10.0f) / 10.0f;
  // From 1 ampere up one decimal is used without the half percent test. Below that, 0.5 passes,
  // while 0.125 fails: 0.1 is off by 0.025 and only 0.000625 is allowed. Zero passes and prints as
  // 0.0.
  const bool one_decimal = amperes >= 1.0f || std::fabs(tenths - amperes) <= 0.005f * amperes;
  std::snprintf(text, sizeof text, one_decimal ? "%3.1f" : "%.3g", amperes);
  return text;
}

DesignCurve inductance_curve(const GraphedDesign& g) {
  const DesignStateRecord& s = DesignState;
  DesignCurve curve;
  const bool powerline = s.ApplicationType == PowerlineFrequency;
  const PlotPoint* series = nullptr;
  float current_factor = 0;
  // Both factors divide by Turns, and the powerline one by AL too; without them the series stays
  // null and no curve is drawn.
  if (g.Turns > 0 && g.AL > 0) {
    if (powerline) {
      series = pct_perm_ac_series(s.GraphMaterial, true, DesignCurvePoints);
      // Peak gauss to RMS amperes, hence the root of 2. With Ac 1, 100 turns and AL 100, 1000
      // gauss becomes about 0.707 amperes.
      current_factor = (10.0f / std::sqrt(2.0f)) * g.Ac / g.Turns / g.AL;
    } else {
      series = pct_perm_dc_series(s.GraphMaterial, DesignCurvePoints);
      // Ampere's law solved for current, 1.256636 being 0.4 pi: Lm 12.56636 and 100 turns give 0.1
      // ampere per oersted.
      current_factor = g.Lm / (g.Turns * 1.256636f);
    }
  }
  // 100 turns and AL 100 give 10 uH per percent, so 1000 uH at full initial permeability.
  const float uh_per_percent = g.Turns * g.Turns * 0.01f * g.AL * 0.001f;
  const float operating_uh = uh_per_percent * g.PercentPerm;
  curve.OperatingCurrent = powerline ? s.LineCurrent : s.MaxCurrent;
  curve.OperatingInductance = operating_uh;
  const std::string amperes = current_text(curve.OperatingCurrent);
  char caption[160];
  if (powerline)
    std::snprintf(caption, sizeof caption, "CORE:   %s: %4.0f Turns,  %4.0f uH @ %s Amperes RMS",
                  g.PartNumber, g.Turns, operating_uh, amperes.c_str());
  else
    std::snprintf(caption, sizeof caption, " CORE:  %s: %4.0f Turns,  %4.0f uH @ %s Amperes",
                  g.PartNumber, g.Turns, operating_uh, amperes.c_str());
  curve.Caption = caption;
  // The caption and operating point are already set, but draw_design_graph draws nothing for a
  // curve without points.
  if (!series) return curve;
  curve.Points.resize(DesignCurvePoints);
  for (int i = 0; i < DesignCurvePoints; ++i)
    curve.Points[i] = {current_factor * series[i].x, uh_per_percent * series[i].y};
  return curve;
}

// Loss increase or core temperature against age, up to the longest age plotted.
DesignCurve aging_curve(int kind, const GraphedDesign& g) {
  const DesignStateRecord& s = DesignState;
  DesignCurve curve;
  // Kinds 8 and 9 ask for series 10 and 11.
  const PlotPoint* points = aging_series(kind + 2, s.GraphSource == 1);
  char caption[160];
  std::snprintf(caption, sizeof caption, "CORE:  %s @ %4.0f Gauss ac, %3.0f deg C", g.PartNumber,
                g.Bac, g.CoreTemperature);
  curve.Caption = caption;
  if (!points) return curve;
  int used = 0;
  while (used < AgingCurvePoints && points[used].x < LongestPlottedAge) ++used;
  curve.Points.assign(points, points + used);
  // With no point kept, the first point's age stands in, avoiding index -1.
  const float last_age = points[used > 0 ? used - 1 : 0].x;
  // Also true for a single kept point, or when the last kept age equals the first. Only the
  // caption changes; points already kept are still drawn.
  if (used == 0 || last_age == points[0].x) {
    std::snprintf(
        caption, sizeof caption,
        "CORE:  %s: %4.0f Turns, EXHIBITS NEGLIGIBLE AGING OVER  %4.0e HOURS @%4.0f Gauss",
        g.PartNumber, g.Turns, last_age, g.Bac);
    curve.Caption = caption;
  }
  return curve;
}

}  // namespace

GraphView graph_view() {
  GraphView view;
  const int kind = DesignState.GraphKind;
  // The view keeps Kind 0, for which draw_graph only prepares the background and returns 0.
  if (kind < 1 || kind > GraphKindCount) return view;
  view.Kind = kind;
  if (kind <= 6) {
    view.TenthsOfOersted = kind == 2 && is_composite(DesignState.GraphMaterial);
    view.Materials = material_curves(kind);
  } else {
    const GraphedDesign g = graphed_design();
    view.Design = kind == 7 ? inductance_curve(g) : aging_curve(kind, g);
  }
  return view;
}

}  // namespace kestrova
