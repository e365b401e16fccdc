// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/graph_page.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "catalog/catalog_lookup.h"
#include "materials/material_series.h"
#include "pages/material_style.h"
#include "plot/plot_primitives.h"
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
  // The curves run side by side as one steep bundle, so a label column at
  // the label point would stand across its neighbours: the column moves
  // sideways into the free space beside the bundle.
  bool LabelsBesideCurves;
};

// clang-format off
constexpr GraphKindRow GraphKinds[GraphKindCount] = {
    {{"INITIAL PERMEABILITY vs DC BIAS", "DC BIAS IN OERSTEADS", "INIT PERM"},
     3, 1, 1, 0, 120, 0, 5, 0, false},
    {{"PERCENT INITIAL PERMEABILITY vs DC BIAS", "DC BIAS IN OERSTEADS", "% PERM"},
     3, 1, 1, 0, 100, 0, 30, 0, false},
    {{"PERCENT PERMEABILITY vs AC FLUX DENSITY", "PEAK AC FLUX DENSITY IN GAUSS", "% PERM"},
     3, 10, 1, 90, 360, 0, 52, 10, false},
    {{"EFFECTIVE PERMEABILITY vs FREQUENCY", "FREQUENCY in HERTZ", "PERM"},
     5, 1000, 1, 0, 120, 0, 20, 2, false},
    {{"CORE LOSS vs PEAK AC FLUX DENSITY @ 1 kHZ", "PEAK AC FLUX DENSITY IN GAUSS", "LOSS mW/cm3"},
     3, 10, 10, 0, 100, 3, 50, 0, true},
    {{"CORE LOSS vs PEAK AC FLUX DENSITY @ 100 kHZ", "PEAK AC FLUX DENSITY IN GAUSS", "LOSS mW/cm3"},
     3, 10, 10, 0, 100, 3, 30, 0, true},
    {{"INDUCTANCE vs CURRENT", "CURRENT IN AMPERES", " L, uH"}, 3, 1, 1, 0, 100, 0, 0, 0, false},
    {{"DECAY LOSS vs TIME", "TIME IN HOURS", "DECAY LOSS, mW"}, 4, 1, 1, 0, 100, 0, 0, 0, false},
    {{"CORE TEMPERATURE vs TIME", "TIME IN HOURS", "TEMP, DEG C"}, 4, 1, 1, 0, 100, 0, 0, 0, false},
};
// clang-format on

const GraphKindRow* kind_row(int kind) {
  return kind >= 1 && kind <= GraphKindCount ? &GraphKinds[kind - 1] : nullptr;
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

// A stretch of a drawn curve, in pixels.
using Segment = std::pair<Point, Point>;

// A closed range of whole pixels (or of shifts, in pixels).
struct Span {
  int Low, High;
};

// The columns that a segment covers within the rows [top, bottom], grown by
// `reach` to either side; false where the segment does not reach those rows.
bool columns_in_rows(const Segment& segment, int top, int bottom, int reach, Span& columns) {
  const auto& [a, b] = segment;
  double enter = 0, leave = 1;
  if (a.y == b.y) {
    if (a.y < top || a.y > bottom) return false;
  } else {
    enter = static_cast<double>(top - a.y) / (b.y - a.y);
    leave = static_cast<double>(bottom - a.y) / (b.y - a.y);
    if (enter > leave) std::swap(enter, leave);
    enter = std::max(enter, 0.0);
    leave = std::min(leave, 1.0);
    if (enter > leave) return false;
  }
  const double x0 = a.x + enter * (b.x - a.x), x1 = a.x + leave * (b.x - a.x);
  columns = {static_cast<int>(std::floor(std::min(x0, x1))) - reach,
             static_cast<int>(std::ceil(std::max(x0, x1))) + reach};
  return true;
}

// Where several curves meet, their material labels would print over each
// other. Labels that would overlap are stacked into a column in the order of
// their curves, centred on where they would stand, so each stays beside its
// own curve, legible, and in the same order as the curve ends. Where the
// curves run as one bundle, a column moves sideways, the shortest way, until
// it stands clear of every curve.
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
  // printout still pairs each label with its curve. With `curves`, the drawn
  // segments of every curve, the columns keep clear of them.
  void write(Canvas& canvas, const PlotFrame& frame, bool samples,
             const std::vector<Segment>* curves = nullptr) {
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
    if (curves)
      for (int head = 0, last = 0; head < count_; head = last + 1) {
        for (last = head; last + 1 < count_ && labels_[last + 1].Cluster == head;) ++last;
        move_clear_of(*curves, head, last, frame, samples);
      }
    const Color text_colour = canvas.font.color;
    const Pen pen = canvas.pen;
    for (int i = 0; i < count_; ++i) {
      const Label& label = labels_[i];
      canvas.font.color = label.Curve.color;
      canvas.text_out(label.Left, label.Top, label.Text);
      if (!samples) continue;
      int left = sample_left(label);
      if (left + sample_length(label) > frame.Right)
        left = label.Left - label.Height / 4 - sample_length(label);
      const int y = label.Top + label.Height / 2;
      canvas.pen = label.Curve;
      canvas.move_to(left, y);
      canvas.line_to(left + sample_length(label), y);
    }
    canvas.font.color = text_colour;
    canvas.pen = pen;
  }

 private:
  struct Label {
    const char* Text;
    Pen Curve;
    int Left, Width, Height;
    int Wanted;   // top where the label would be centred on its point
    int Top;      // top where it is written
    int Cluster;  // the first label of its column
  };

  static bool overlaps_horizontally(const Label& a, const Label& b) {
    return a.Left < b.Left + b.Width && b.Left < a.Left + a.Width;
  }

  static int sample_length(const Label& label) { return 3 * label.Height; }
  static int sample_left(const Label& label) { return label.Left + label.Width + label.Height / 4; }

  // The columns a label takes, with its sample to its right on paper.
  static Span columns_of(const Label& label, bool samples) {
    const int right =
        samples ? sample_left(label) + sample_length(label) : label.Left + label.Width;
    return {label.Left, right - 1};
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
      labels_[k].Cluster = first;
      top += labels_[k].Height;
    }
  }

  // Moves the column of labels first to last sideways by the smallest shift
  // that takes every label off the curves and off the labels already placed,
  // inside the plot area; where there is none, the column stays.
  void move_clear_of(const std::vector<Segment>& curves, int first, int last,
                     const PlotFrame& frame, bool samples) {
    constexpr int Reach = 1;  // a one-pixel pen, antialiased
    int lowest = std::numeric_limits<int>::min(), highest = std::numeric_limits<int>::max();
    std::vector<Span> barred;  // shifts that put a label on something
    const auto bar = [&barred](const Span& label, const Span& taken) {
      barred.push_back({taken.Low - label.High, taken.High - label.Low});
    };
    for (int k = first; k <= last; ++k) {
      const Label& label = labels_[k];
      const Span columns = columns_of(label, samples);
      lowest = std::max(lowest, static_cast<int>(std::ceil(frame.Left)) + Reach - columns.Low);
      highest = std::min(highest, frame.Right - Reach - columns.High);
      // A little air beside the text, as between a label and its sample.
      const int clearance = std::max(Reach, label.Height / 4);
      Span covered{};
      for (const Segment& segment : curves)
        if (columns_in_rows(segment, label.Top - Reach, label.Top + label.Height - 1 + Reach,
                            clearance, covered))
          bar(columns, covered);
      for (int j = 0; j < first; ++j)
        if (labels_[j].Top < label.Top + label.Height &&
            label.Top < labels_[j].Top + labels_[j].Height)
          bar(columns, columns_of(labels_[j], samples));
    }
    std::sort(barred.begin(), barred.end(),
              [](const Span& a, const Span& b) { return a.Low < b.Low; });
    std::vector<Span> merged;
    for (const Span& span : barred)
      if (!merged.empty() && span.Low <= merged.back().High + 1)
        merged.back().High = std::max(merged.back().High, span.High);
      else
        merged.push_back(span);
    int shift = 0;
    for (const Span& span : merged) {
      if (span.Low > 0 || span.High < 0) continue;
      const int left = span.Low - 1, right = span.High + 1;
      const bool left_fits = left >= lowest, right_fits = right <= highest;
      if (left_fits && (!right_fits || -left <= right))
        shift = left;
      else if (right_fits)
        shift = right;
    }
    for (int k = first; k <= last; ++k) labels_[k].Left += shift;
  }

  Label labels_[SelectableMaterials] = {};
  int count_ = 0;
};

// Every material has its colour, the one of the design-space page; on paper
// also its dash pattern.
int draw_material_graph(Canvas& canvas, const GraphView& view, PlotFrame frame, bool paper) {
  const GraphKindRow& row = GraphKinds[view.Kind - 1];
  if (view.TenthsOfOersted) frame.XUnit = 0.1f;
  canvas.pen = {colors::Black, 1};
  plot_axes(canvas, frame);
  MaterialLabels labels;
  std::vector<Segment> segments;
  int curves = 0;
  for (const MaterialCurve& curve : view.Materials) {
    const char* material = curve.Material.c_str();
    if (curve.YUnit > 0) frame.YUnit = curve.YUnit;
    const PlotPoint& at = curve.Points[row.LabelPoint];
    canvas.pen = {material_colour(material), 1, paper ? material_dashes(material) : DashPattern{}};
    // Drawn from its pixels, which the label columns of a bundle also keep clear of.
    const CurvePixels pieces = plot_curve_pixels(curve.Points.data(), MaterialSeriesPoints, frame);
    draw_curve_pixels(canvas, pieces);
    if (row.LabelsBesideCurves)
      for (const auto& piece : pieces)
        for (std::size_t k = 1; k < piece.size(); ++k) segments.push_back({piece[k - 1], piece[k]});
    labels.add(canvas, material, at.x, at.y + row.LabelRaise, frame, canvas.pen);
    ++curves;
  }
  labels.write(canvas, frame, paper, row.LabelsBesideCurves ? &segments : nullptr);
  canvas.pen = {colors::Black, 1};
  return curves;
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

int draw_design_graph(Canvas& canvas, const GraphView& view, PlotFrame frame,
                      const Pen& curve_pen) {
  const int kind = view.Kind;
  const DesignCurve& curve = view.Design;
  const int count = static_cast<int>(curve.Points.size());
  if (count < 1) return 0;
  fit_design_graph_scales(frame, kind, curve.Points.data(), count);
  canvas.pen = {colors::Black, 1};
  plot_axes(canvas, frame);
  canvas.pen = curve_pen;
  plot_curve(canvas, curve.Points.data(), count, frame);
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

int draw_graph(Canvas& canvas, PageSurface surface, const GraphView& view) {
  const int kind = view.Kind;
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
  if (kind <= 6) return draw_material_graph(canvas, view, frame, paper);
  // On paper the design's curve is drawn in the printer's black.
  const Pen curve_pen = paper ? Pen{colors::Black, 1} : Pen{colors::Red, 1};
  return draw_design_graph(canvas, view, frame, curve_pen);
}

int draw_graph_page(Canvas& canvas, const GraphView& view, const std::string& time_text) {
  const int pw = canvas.width();
  const int ph = canvas.height();
  const GraphCaptions captions = graph_captions(view.Kind);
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
  return draw_graph(canvas, PageSurface::Paper, view);
}

}  // namespace kestrova
