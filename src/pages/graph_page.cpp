// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/graph_page.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "catalog/catalog_lookup.h"
#include "engine/results_list.h"
#include "materials/aging.h"
#include "materials/material_series.h"
#include "pages/design_series.h"
#include "pages/material_style.h"
#include "plot/plot_primitives.h"
#include "state/current_design.h"
#include "state/design_state.h"

namespace kestrova {

namespace {

// What differs between the graph kinds: captions, the frame's scales (the rest
// of the frame is 3 decades of x from 1, a linear y from 0 to 100), and for the
// material graphs the point each curve is labelled at.
struct GraphKindRow {
  GraphCaptions Captions;
  int XDecades;
  float XUnit;
  float YUnit;
  float YMin;
  float YMax;
  int YDecades;
  int LabelPoint;
  float LabelRaise;
};

// clang-format off
constexpr GraphKindRow GraphKinds[GraphKindCount] = {
    {{"INITIAL PERMEABILITY vs DC BIAS", "DC BIAS IN OERSTEADS", "INIT PERM"},
     3, 1, 1, 0, 120, 0, 5, 0},
    {{"PERCENT INITIAL PERMEABILITY vs DC BIAS", "DC BIAS IN OERSTEADS", "% PERM"},
     3, 1, 1, 0, 100, 0, 30, 0},
    {{"PERCENT PERMEABILITY vs AC FLUX DENSITY", "PEAK AC FLUX DENSITY IN GAUSS", "% PERM"},
     3, 10, 1, 90, 360, 0, 52, 10},
    {{"EFFECTIVE PERMEABILITY vs FREQUENCY", "FREQUENCY in HERTZ", "PERM"},
     5, 1000, 1, 0, 120, 0, 20, 2},
    {{"CORE LOSS vs PEAK AC FLUX DENSITY @ 1 kHZ", "PEAK AC FLUX DENSITY IN GAUSS", "LOSS mW/cm3"},
     3, 10, 10, 0, 100, 3, 50, 0},
    {{"CORE LOSS vs PEAK AC FLUX DENSITY @ 100 kHZ", "PEAK AC FLUX DENSITY IN GAUSS", "LOSS mW/cm3"},
     3, 10, 10, 0, 100, 3, 30, 0},
    {{"INDUCTANCE vs CURRENT", "CURRENT IN AMPERES", " L, uH"}, 3, 1, 1, 0, 100, 0, 0, 0},
    {{"DECAY LOSS vs TIME", "TIME IN HOURS", "DECAY LOSS, mW"}, 4, 1, 1, 0, 100, 0, 0, 0},
    {{"CORE TEMPERATURE vs TIME", "TIME IN HOURS", "TEMP, DEG C"}, 4, 1, 1, 0, 100, 0, 0, 0},
};
// clang-format on

constexpr int DesignCurvePoints = MaterialSeriesPoints;
// Aging points at or beyond this age are past any service life worth plotting.
constexpr float LongestPlottedAge = 1000000.0f;

const GraphKindRow* kind_row(int kind) {
  return kind >= 1 && kind <= GraphKindCount ? &GraphKinds[kind - 1] : nullptr;
}

bool is_composite(const char* material) {
  return std::strstr(material, "181") || std::strstr(material, "187");
}

void apply_kind_scales(PlotFrame& frame, const GraphKindRow& row) {
  frame.XDecades = row.XDecades;
  frame.XUnit = row.XUnit;
  frame.YUnit = row.YUnit;
  frame.YMin = row.YMin;
  frame.YMax = row.YMax;
  frame.YDecades = row.YDecades;
}

void default_scales(PlotFrame& frame) {
  frame.XDecades = 3;
  frame.YDecades = 0;
  frame.XUnit = 1;
  frame.YUnit = 1;
  frame.YMin = 0;
  frame.YMax = 100;
}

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

// Where several curves meet, their material labels would print over each
// other. Labels that would overlap are stacked into a column in the order of
// their curves, centred on where they would stand, so each stays beside its
// own curve, legible, and in the same order as the curve ends.
class MaterialLabels {
 public:
  void add(Canvas& canvas, const char* text, float x, float y, const PlotFrame& frame,
           const Pen& pen) {
    int px = 0;
    int py = 0;
    if (count_ == SelectableMaterials || !plot_x_pixel(frame, x, px) || !plot_y_pixel(frame, y, py))
      return;
    Label& label = labels_[count_++];
    label.Text = text;
    label.Curve = pen;
    label.Width = canvas.text_width(text);
    label.Height = canvas.text_height(text);
    label.Left = px - label.Width / 2;
    label.Wanted = py - label.Height / 2;
    label.Top = label.Wanted;
  }

  // Each label is written in its curve's colour; with `samples` (paper) a
  // short stretch of the curve's dash pattern follows it, so a black-and-white
  // printout still pairs each label with its curve.
  void write(Canvas& canvas, const PlotFrame& frame, bool samples) {
    std::sort(labels_, labels_ + count_,
              [](const Label& a, const Label& b) { return a.Wanted < b.Wanted; });
    // Grow clusters of overlapping labels from the top down; each cluster sits
    // where its labels' wanted places average, inside the plot area.
    int first = 0;
    for (int i = 0; i < count_; ++i) {
      if (i > 0 && !(overlaps_horizontally(labels_[i - 1], labels_[i]) &&
                     labels_[i - 1].Top + labels_[i - 1].Height > labels_[i].Wanted))
        first = i;
      place_cluster(first, i, frame);
      // A cluster that grew may now reach the one above it: merge upwards.
      while (first > 0 && overlaps_horizontally(labels_[first - 1], labels_[first]) &&
             labels_[first - 1].Top + labels_[first - 1].Height > labels_[first].Top) {
        int above = first - 1;
        while (above > 0 &&
               labels_[above - 1].Top + labels_[above - 1].Height == labels_[above].Top)
          --above;
        first = above;
        place_cluster(first, i, frame);
      }
    }
    const Color text_colour = canvas.font.color;
    const Pen pen = canvas.pen;
    for (int i = 0; i < count_; ++i) {
      const Label& label = labels_[i];
      canvas.font.color = label.Curve.color;
      canvas.text_out(label.Left, label.Top, label.Text);
      if (!samples) continue;
      const int gap = label.Height / 4;
      const int length = 3 * label.Height;
      int left = label.Left + label.Width + gap;
      if (left + length > frame.Right) left = label.Left - gap - length;
      const int y = label.Top + label.Height / 2;
      canvas.pen = label.Curve;
      canvas.move_to(left, y);
      canvas.line_to(left + length, y);
    }
    canvas.font.color = text_colour;
    canvas.pen = pen;
  }

 private:
  struct Label {
    const char* Text;
    Pen Curve;
    int Left, Width, Height;
    int Wanted;  // top where the label would be centred on its point
    int Top;     // top where it is written
  };

  static bool overlaps_horizontally(const Label& a, const Label& b) {
    return a.Left < b.Left + b.Width && b.Left < a.Left + a.Width;
  }

  void place_cluster(int first, int last, const PlotFrame& frame) {
    long sum = 0;
    int stacked = 0;
    for (int k = first; k <= last; ++k) {
      sum += labels_[k].Wanted - stacked;
      stacked += labels_[k].Height;
    }
    int top = static_cast<int>(sum / (last - first + 1));
    top = std::min(top, frame.Base - frame.Top - stacked);
    top = std::max(top, std::min(frame.Top, labels_[first].Wanted));
    for (int k = first; k <= last; ++k) {
      labels_[k].Top = top;
      top += labels_[k].Height;
    }
  }

  Label labels_[SelectableMaterials] = {};
  int count_ = 0;
};

// Every material has its colour, the one of the design-space page; on paper
// also its dash pattern.
int draw_material_graph(Canvas& canvas, int kind, PlotFrame frame, bool paper) {
  const DesignStateRecord& s = DesignState;
  const GraphKindRow& row = GraphKinds[kind - 1];
  if (kind == 2 && is_composite(s.GraphMaterial)) frame.XUnit = 0.1f;
  canvas.pen = {colors::Black, 1};
  plot_axes(canvas, frame);
  const bool one_material = s.GraphMaterial[0] != '\0';
  MaterialLabels labels;
  int curves = 0;
  for (int slot = 0; slot < SelectableMaterials; ++slot) {
    const char* material = one_material ? s.GraphMaterial : s.SelectedMaterials[slot];
    if (material[0] != '\0') {
      const PlotPoint* series = material_series(kind, material);
      if (series) {
        if (kind == 1) frame.YUnit = 0.01f * catalog_initial_perm(material);
        const PlotPoint& at = series[row.LabelPoint];
        canvas.pen = {material_colour(material), 1,
                      paper ? material_dashes(material) : DashPattern{}};
        plot_curve(canvas, series, MaterialSeriesPoints, frame);
        labels.add(canvas, material, at.x, at.y + row.LabelRaise, frame, canvas.pen);
        ++curves;
      }
    }
    if (one_material) break;
  }
  labels.write(canvas, frame, paper);
  canvas.pen = {colors::Black, 1};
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
    g.CoreTemperature = d.TemperatureRise + s.AmbientTemperature;
    g.Turns = d.Turns;
  } else {
    const int position = s.SelectedDesign;
    const DesignResult& row = result_at(position);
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
  g.PartNumber[sizeof g.PartNumber - 1] = '\0';
  return g;
}

struct DesignCurve {
  const PlotPoint* Points = nullptr;
  int Count = 0;
  char Caption[160] = {};
  bool HasOperatingPoint = false;
  float OperatingCurrent = 0;
  float OperatingInductance = 0;
};

// Inductance against current: the material's permeability curve scaled by the
// winding, x from magnetizing force (or AC flux) to amperes, y from percent of
// initial permeability to microhenries.
// The operating current with one decimal where that is its value to half a percent
// (5.0, 2.5, 12.3), else with three significant digits (0.03, 0.0125, 0.125).
std::string current_text(float amperes) {
  char text[32];
  const float tenths = std::round(amperes * 10.0f) / 10.0f;
  const bool one_decimal = amperes >= 1.0f || std::fabs(tenths - amperes) <= 0.005f * amperes;
  std::snprintf(text, sizeof text, one_decimal ? "%3.1f" : "%.3g", amperes);
  return text;
}

DesignCurve inductance_curve(const GraphedDesign& g) {
  static PlotPoint points[DesignCurvePoints];
  const DesignStateRecord& s = DesignState;
  DesignCurve curve;
  const bool powerline = s.ApplicationType == PowerlineFrequency;
  const PlotPoint* series = nullptr;
  float current_factor = 0;
  if (g.Turns > 0 && g.AL > 0) {
    if (powerline) {
      series = pct_perm_ac_series(s.GraphMaterial, true, DesignCurvePoints);
      current_factor = (10.0f / std::sqrt(2.0f)) * g.Ac / g.Turns / g.AL;
    } else {
      series = pct_perm_dc_series(s.GraphMaterial, DesignCurvePoints);
      current_factor = g.Lm / (g.Turns * 1.256636f);
    }
  }
  const float uh_per_percent = g.Turns * g.Turns * 0.01f * g.AL * 0.001f;
  const float operating_uh = uh_per_percent * g.PercentPerm;
  curve.OperatingCurrent = powerline ? s.LineCurrent : s.MaxCurrent;
  curve.OperatingInductance = operating_uh;
  curve.HasOperatingPoint = true;
  const std::string amperes = current_text(curve.OperatingCurrent);
  if (powerline)
    std::snprintf(curve.Caption, sizeof curve.Caption,
                  "CORE:   %s: %4.0f Turns,  %4.0f uH @ %s Amperes RMS", g.PartNumber, g.Turns,
                  operating_uh, amperes.c_str());
  else
    std::snprintf(curve.Caption, sizeof curve.Caption,
                  " CORE:  %s: %4.0f Turns,  %4.0f uH @ %s Amperes", g.PartNumber, g.Turns,
                  operating_uh, amperes.c_str());
  if (!series) return curve;
  for (int i = 0; i < DesignCurvePoints; ++i)
    points[i] = {current_factor * series[i].x, uh_per_percent * series[i].y};
  curve.Points = points;
  curve.Count = DesignCurvePoints;
  return curve;
}

// Loss increase or core temperature against age, up to the longest age plotted.
DesignCurve aging_curve(int kind, const GraphedDesign& g) {
  const DesignStateRecord& s = DesignState;
  DesignCurve curve;
  curve.Points = aging_series(kind + 2, s.GraphSource == 1);
  std::snprintf(curve.Caption, sizeof curve.Caption, "CORE:  %s @ %4.0f Gauss ac, %3.0f deg C",
                g.PartNumber, g.Bac, g.CoreTemperature);
  if (!curve.Points) return curve;
  int used = 0;
  while (used < AgingCurvePoints && curve.Points[used].x < LongestPlottedAge) ++used;
  curve.Count = used;
  const float last_age = curve.Points[used > 0 ? used - 1 : 0].x;
  if (used == 0 || last_age == curve.Points[0].x)
    std::snprintf(
        curve.Caption, sizeof curve.Caption,
        "CORE:  %s: %4.0f Turns, EXHIBITS NEGLIGIBLE AGING OVER  %4.0e HOURS @%4.0f Gauss",
        g.PartNumber, g.Turns, last_age, g.Bac);
  return curve;
}

}  // namespace

void fit_design_graph_scales(PlotFrame& frame, int kind, const PlotPoint* points, int count) {
  float xmax = points[0].x;
  float ymax = points[0].y;
  for (int i = 1; i < count; ++i) {
    xmax = std::max(xmax, points[i].x);
    ymax = std::max(ymax, points[i].y);
  }
  const float ymin = points[0].y;
  frame.XUnit = 0.001f;
  if (xmax > 0)
    frame.XUnit = std::max(
        0.001f, std::pow(10.0f, std::ceil(std::log10(xmax) - static_cast<float>(frame.XDecades))));
  if (kind == 9) {
    frame.YMax = 20.0f * std::ceil(ymax / 20.0f);
    frame.YMin = 20.0f * std::floor(ymin / 20.0f);
    if (frame.YMax <= frame.YMin) frame.YMax = frame.YMin + 20.0f;
    return;
  }
  frame.YMin = 0;
  frame.YMax = 1;
  if (ymax > 0) {
    // Tops at 1 and 3 times a power of ten: an odd count of half decades would land on
    // sqrt(10) times a power of ten, which is rounded down to 3. From 3 to 3.162 that
    // top is below the curve, and the next step (10) holds it.
    const auto top = [](float half_decades) {
      return std::fmod(std::fabs(half_decades), 2.0f) == 1.0f
                 ? 3.0f * std::pow(10.0f, (half_decades - 1.0f) / 2.0f)
                 : std::pow(10.0f, half_decades / 2.0f);
    };
    const float half_decades = std::ceil(2.0f * std::log10(ymax));
    frame.YMax = top(half_decades);
    if (frame.YMax < ymax) frame.YMax = top(half_decades + 1.0f);
  }
}

namespace {

int draw_design_graph(Canvas& canvas, int kind, PlotFrame frame, const Pen& curve_pen) {
  const GraphedDesign g = graphed_design();
  const DesignCurve curve = kind == 7 ? inductance_curve(g) : aging_curve(kind, g);
  if (!curve.Points || curve.Count < 1) return 0;
  fit_design_graph_scales(frame, kind, curve.Points, curve.Count);
  canvas.pen = {colors::Black, 1};
  plot_axes(canvas, frame);
  canvas.pen = curve_pen;
  plot_curve(canvas, curve.Points, curve.Count, frame);
  plot_label(canvas, curve.Caption, 100.0f * frame.XUnit, 0.8f * frame.YMax + 0.2f * frame.YMin,
             frame);
  if (kind == 7)
    plot_label(canvas, "SYMBOL", curve.OperatingCurrent, curve.OperatingInductance, frame);
  return 1;
}

int scaled(int height, float factor) {
  return static_cast<int>(static_cast<float>(height) * factor);
}

}  // namespace

GraphCaptions graph_captions(int kind) {
  const GraphKindRow* row = kind_row(kind);
  return row ? row->Captions : GraphCaptions{"TITLE", "", ""};
}

PlotFrame graph_window_frame(int client_width, int client_height) {
  PlotFrame frame{};
  frame.LabelLeft = client_width / 20;
  frame.Right = 11 * client_width / 12;
  frame.Top = client_height / 12;
  frame.Base = 19 * client_height / 20;
  // The plot area's edge sits on a whole pixel, as every frame edge does.
  const int left = client_width / 10;
  frame.Left = static_cast<float>(left);
  frame.Width = static_cast<float>(frame.Right) - frame.Left;
  frame.Height = static_cast<float>(2 * frame.Top - frame.Base);
  default_scales(frame);
  return frame;
}

PlotFrame graph_paper_frame(int page_width, int page_height) {
  PlotFrame frame{};
  frame.LabelLeft = page_width / 20;
  frame.Right = 11 * page_width / 12;
  frame.Top = page_height / 8;
  frame.Base = 19 * page_height / 20;
  frame.Height = static_cast<float>(2 * frame.Top - frame.Base);
  frame.Left = 0.1f * static_cast<float>(page_width);
  frame.Width = static_cast<float>(frame.Right) - frame.Left;
  default_scales(frame);
  return frame;
}

Font graph_window_font() { return {"Arial Narrow", 13, true, false, colors::Black}; }

Font graph_sheet_font(int sheet_width) {
  constexpr int LetterSheetWidth = 1100;
  Font font = graph_window_font();
  font.height = font.height * std::max(sheet_width, LetterSheetWidth) / LetterSheetWidth;
  return font;
}

int draw_graph(Canvas& canvas, PageSurface surface) {
  const int kind = DesignState.GraphKind;
  const bool paper = surface == PageSurface::Paper;
  const int width = canvas.width();
  const int height = canvas.height();
  PlotFrame frame = paper ? graph_paper_frame(width, height) : graph_window_frame(width, height);
  // Labels written over the grid blank the lines behind them.
  canvas.brush = {paper ? colors::White : colors::ButtonFace, BrushStyle::Solid};
  if (!paper) canvas.fill_rect(width / 100, 0, width, height);
  const GraphKindRow* row = kind_row(kind);
  if (!row) return 0;
  apply_kind_scales(frame, *row);
  if (kind <= 6) return draw_material_graph(canvas, kind, frame, paper);
  // On paper the design's curve is drawn in the printer's black.
  const Pen curve_pen = paper ? Pen{colors::Black, 1} : Pen{colors::Red, 1};
  return draw_design_graph(canvas, kind, frame, curve_pen);
}

int draw_graph_page(Canvas& canvas, const std::string& time_text) {
  const int pw = canvas.width();
  const int ph = canvas.height();
  const GraphCaptions captions = graph_captions(DesignState.GraphKind);
  canvas.brush = {colors::White, BrushStyle::Solid};
  canvas.font.height = scaled(canvas.font.height, 1.5f);
  canvas.text_out((pw - canvas.text_width(captions.Title)) / 2,
                  ph / 10 - canvas.text_height(captions.Title) / 2, captions.Title);
  canvas.font.height = scaled(canvas.font.height, 0.7f);
  canvas.text_out((pw - canvas.text_width(captions.XName)) / 2, static_cast<int>(0.9f * ph),
                  captions.XName);
  // The y axis name heads the y tick labels above the plot's top left corner:
  // at the middle of the left margin it would run into the tick labels.
  const PlotFrame frame = graph_paper_frame(pw, ph);
  canvas.text_out(pw / 36, frame.Top - 3 * canvas.text_height(captions.YName) / 2, captions.YName);
  const int time_margin = ph / 60;  // whole pixels
  canvas.text_out(pw - 3 * (pw / 36) - canvas.text_width(time_text),
                  static_cast<int>(0.95f * ph + static_cast<float>(time_margin)), time_text);
  return draw_graph(canvas, PageSurface::Paper);
}

}  // namespace kestrova
