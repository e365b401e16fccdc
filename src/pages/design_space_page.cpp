// SPDX-License-Identifier: GPL-3.0-or-later
// The candidates of a run side by side: which cores buy low loss with size or
// money. Both axes are logarithmic, because the catalog's cores span decades in
// volume and a run's losses do as well.
#include "pages/design_space_page.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "catalog/catalog_lookup.h"
#include "catalog/catalog_tables.h"
#include "pages/page_time.h"
#include "pages/space_scale.h"
#include "plot/plot_primitives.h"
#include "state/design_state.h"
#include "state/messages.h"

namespace kestrova {

namespace {

constexpr int MarkerHalf = 4;
// Half the side of the square that marks the selected design.
constexpr int SelectionHalf = 3 * MarkerHalf + 2;
constexpr int HitRadius = 8;
constexpr int FrontPenWidth = 2;

float total_loss(const DesignResult& r) { return r.CoreLoss + r.CopperLoss; }

float measure_of(const DesignResult& r, SpaceMeasure measure) {
  return measure == SpaceMeasure::Price ? r.Price : r.CoreVolume;
}

void material_of(const DesignResult& r, char (&material)[16]) {
  part_material(r.PartNumber, material, sizeof material);
}

struct PageBox {
  int Left, Right, Top, Bottom, LabelLeft, LegendLeft;
};

PageBox page_box(int width, int height) {
  return {width * 12 / 100,
          width * 77 / 100,
          height * PlotTopPercent / 100,
          height * PlotBottomPercent / 100,
          width * 3 / 100,
          width * 80 / 100};
}

// A design is on the trade-off front when no other design of the run has both
// less loss and less of the measure (and is not the same in both).
std::vector<int> trade_off_front(const SpaceLayout& layout, const SpaceView& view) {
  const SpaceMeasure measure = view.Measure;
  std::vector<int> front;
  for (int i = 0; i < layout.Count; ++i) {
    if (!layout.Shown[i]) continue;
    const DesignResult& a = view.Designs[i];
    bool beaten = false;
    for (int j = 0; j < layout.Count && !beaten; ++j) {
      if (j == i || !layout.Shown[j]) continue;
      const DesignResult& b = view.Designs[j];
      const bool no_worse =
          total_loss(b) <= total_loss(a) && measure_of(b, measure) <= measure_of(a, measure);
      const bool better =
          total_loss(b) < total_loss(a) || measure_of(b, measure) < measure_of(a, measure);
      beaten = no_worse && better;
    }
    if (!beaten) front.push_back(i);
  }
  std::sort(front.begin(), front.end(), [&view](int a, int b) {
    return total_loss(view.Designs[a]) < total_loss(view.Designs[b]);
  });
  return front;
}

struct Box {
  int Left, Top, Right, Bottom;
  bool overlaps(const Box& o) const {
    return Left < o.Right && o.Left < Right && Top < o.Bottom && o.Top < Bottom;
  }
};

// Whether the segment from a to b, drawn `reach` pixels either side of its
// centre line, passes through the box: the segment is clipped against the box
// grown by that reach (Liang-Barsky), and crosses it when anything is left.
bool crosses(const Box& box, Point a, Point b, int reach) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double p[4] = {-dx, dx, -dy, dy};
  const int q[4] = {a.x - (box.Left - reach), (box.Right + reach) - a.x, a.y - (box.Top - reach),
                    (box.Bottom + reach) - a.y};
  double enter = 0, leave = 1;
  for (int k = 0; k < 4; ++k) {
    if (p[k] == 0) {
      if (q[k] <= 0) return false;  // parallel to this edge and outside it
      continue;
    }
    const double t = q[k] / p[k];
    if (p[k] < 0)
      enter = std::max(enter, t);
    else
      leave = std::min(leave, t);
  }
  return enter < leave;
}

// How much a label matters: the selected design's is always written, a front
// design's is written even across the front where nothing else is free, the
// others only where they cover nothing.
enum class LabelRank : std::uint8_t { Selected, Front, Other };

// Part-number labels that cover neither each other, nor a marker, nor the
// trade-off line. Each label takes the first place around its point that is
// free of all three: right, left, above, below, then the corners, first above
// right and below left, which the front (falling from upper left to lower
// right) never enters at its own points. Where no place is, a front or
// selected label takes the first of right, left, above, below that is free of
// labels and markers.
class LabelPlacer {
 public:
  LabelPlacer(Canvas& canvas, const SpaceLayout& layout, const PageBox& page, int selected,
              const std::vector<int>& front)
      : canvas_(canvas), page_(page) {
    for (int i = 0; i < layout.Count; ++i)
      if (layout.Shown[i]) {
        const Point p = layout.Pixel[i];
        const int half = i == selected ? SelectionHalf : MarkerHalf;
        taken_.push_back({p.x - half, p.y - half, p.x + half + 1, p.y + half + 1});
      }
    for (std::size_t k = 1; k < front.size(); ++k)
      line_.push_back({layout.Pixel[front[k - 1]], layout.Pixel[front[k]]});
  }

  void place(Point p, const char* text, int half, LabelRank rank) {
    const int w = canvas_.text_width(text), h = canvas_.text_height(text);
    const int gap = half + 4, corner = half + 2;
    const Box places[] = {{p.x + gap, p.y - h / 2, p.x + gap + w, p.y - h / 2 + h},
                          {p.x - gap - w, p.y - h / 2, p.x - gap, p.y - h / 2 + h},
                          {p.x - w / 2, p.y - gap - h, p.x - w / 2 + w, p.y - gap},
                          {p.x - w / 2, p.y + gap, p.x - w / 2 + w, p.y + gap + h},
                          {p.x + corner, p.y - corner - h, p.x + corner + w, p.y - corner},
                          {p.x - corner - w, p.y + corner, p.x - corner, p.y + corner + h},
                          {p.x - corner - w, p.y - corner - h, p.x - corner, p.y - corner},
                          {p.x + corner, p.y + corner, p.x + corner + w, p.y + corner + h}};
    constexpr int Sides = 4;  // right, left, above, below
    for (const Box& place : places)
      if (free(place, true)) return write(place, text);
    if (rank == LabelRank::Other) return;
    for (int k = 0; k < Sides; ++k)
      if (free(places[k], false)) return write(places[k], text);
    // The selected design is named even where its neighbours crowd it.
    if (rank == LabelRank::Selected) write(places[0], text);
  }

 private:
  bool free(const Box& place, bool of_line) const {
    if (place.Left < page_.LabelLeft || place.Right > page_.LegendLeft) return false;
    for (const Box& box : taken_)
      if (place.overlaps(box)) return false;
    if (of_line)
      for (const auto& [a, b] : line_)
        if (crosses(place, a, b, FrontPenWidth / 2)) return false;
    return true;
  }

  void write(const Box& place, const char* text) {
    canvas_.text_out(place.Left, place.Top, text);
    taken_.push_back(place);
  }

  Canvas& canvas_;
  PageBox page_;
  std::vector<Box> taken_;
  std::vector<std::pair<Point, Point>> line_;
};

}  // namespace

SpaceView design_space_view(SpaceMeasure measure, int selected) {
  SpaceView view;
  view.Measure = measure;
  view.Selected = selected;
  const int count = DesignState.DesignCount;
  const int shown = count < 0 ? 0 : count > ResultsListSize ? ResultsListSize : count;
  view.Designs.assign(ResultsList.Designs, ResultsList.Designs + shown);
  view.Heading = std::string(ApplicationCaptions[DesignState.ApplicationType]) + " / " +
                 CoreShapeNames[DesignState.CoreShape] + "   " + local_time_text();
  return view;
}

SpaceLayout design_space_layout(int width, int height, const SpaceView& view) {
  const SpaceMeasure measure = view.Measure;
  SpaceLayout layout;
  layout.Count = static_cast<int>(std::min<std::size_t>(view.Designs.size(), ResultsListSize));
  float losses[ResultsListSize], measures[ResultsListSize];
  int shown = 0;
  for (int i = 0; i < layout.Count; ++i) {
    const DesignResult& r = view.Designs[i];
    if (!(total_loss(r) > 0) || !(measure_of(r, measure) > 0)) continue;
    losses[shown] = total_loss(r);
    measures[shown] = measure_of(r, measure);
    ++shown;
  }
  const PageBox box = page_box(width, height);
  layout.Frame = log_log_frame(box.Left, box.Right, box.Top, box.Bottom, box.LabelLeft,
                               decade_span(losses, shown), decade_span(measures, shown));
  for (int i = 0; i < layout.Count; ++i) {
    const DesignResult& r = view.Designs[i];
    Point& p = layout.Pixel[i];
    layout.Shown[i] = total_loss(r) > 0 && measure_of(r, measure) > 0 &&
                      plot_x_pixel(layout.Frame, total_loss(r), p.x) &&
                      plot_y_pixel(layout.Frame, measure_of(r, measure), p.y);
  }
  return layout;
}

int design_space_hit(int width, int height, const SpaceView& view, int x, int y) {
  const SpaceLayout layout = design_space_layout(width, height, view);
  int best = -1;
  long best_distance = static_cast<long>(HitRadius) * HitRadius + 1;
  for (int i = 0; i < layout.Count; ++i) {
    if (!layout.Shown[i]) continue;
    const long dx = layout.Pixel[i].x - x, dy = layout.Pixel[i].y - y;
    if (dx * dx + dy * dy < best_distance) {
      best_distance = dx * dx + dy * dy;
      best = i;
    }
  }
  return best;
}

void draw_design_space_page(Canvas& canvas, const SpaceView& view) {
  const SpaceMeasure measure = view.Measure;
  const int selected = view.Selected;
  const int width = canvas.width(), height = canvas.height();
  const SpaceLayout layout = design_space_layout(width, height, view);
  const PageBox box = page_box(width, height);
  canvas.brush = {colors::White, BrushStyle::Solid};
  canvas.fill_rect(0, 0, width, height);
  canvas.brush.style = BrushStyle::Clear;

  const int font = height / 48 < 11 ? 11 : height / 48;
  canvas.font = {"Arial", font + 4, true, false, colors::Black};
  const std::string title = std::string("DESIGN SPACE: ") +
                            (measure == SpaceMeasure::Price ? "PRICE" : "CORE VOLUME") +
                            " vs TOTAL LOSS";
  canvas.text_out(box.Left, height / 100, title);
  canvas.font = {"Arial", font, false, false, colors::Black};
  canvas.text_out(box.Left, height / 100 + font * 3 / 2 + 2, view.Heading);

  draw_log_log_axes(canvas, layout.Frame, "TOTAL LOSS, W",
                    measure == SpaceMeasure::Price ? "PRICE, US$" : "CORE VOLUME, cm3");

  // The front first, as a line under the points, so the trade-off reads at once.
  const std::vector<int> front = trade_off_front(layout, view);
  canvas.pen = {colors::Gray, FrontPenWidth};
  for (std::size_t k = 0; k < front.size(); ++k) {
    const Point p = layout.Pixel[front[k]];
    if (k == 0)
      canvas.move_to(p.x, p.y);
    else
      canvas.line_to(p.x, p.y);
  }
  canvas.pen = {colors::Black, 1};

  int shown = 0;
  bool used[CatalogMaterialCount] = {};
  for (int i = 0; i < layout.Count; ++i) {
    if (!layout.Shown[i]) continue;
    ++shown;
    char material[16];
    material_of(view.Designs[i], material);
    for (int m = 0; m < CatalogMaterialCount; ++m)
      if (std::strcmp(CatalogMaterialTable[m].Designation, material) == 0) used[m] = true;
    draw_marker(canvas, layout.Pixel[i].x, layout.Pixel[i].y, MarkerHalf,
                material_colour(material));
  }

  // Labels by importance: the selected design, the front, then the rest in run
  // order; a label that finds no place is left out (its point stays).
  std::vector<int> order;
  if (selected >= 0 && selected < layout.Count && layout.Shown[selected]) order.push_back(selected);
  for (const int i : front)
    if (i != selected) order.push_back(i);
  for (int i = 0; i < layout.Count; ++i)
    if (layout.Shown[i] && i != selected && std::find(front.begin(), front.end(), i) == front.end())
      order.push_back(i);
  LabelPlacer labels(canvas, layout, box, selected, front);
  for (const int i : order) {
    const DesignResult& r = view.Designs[i];
    char material[16];
    material_of(r, material);
    canvas.font.color = material_colour(material);
    canvas.font.bold = i == selected;
    const LabelRank rank = i == selected ? LabelRank::Selected
                           : std::find(front.begin(), front.end(), i) != front.end()
                               ? LabelRank::Front
                               : LabelRank::Other;
    labels.place(layout.Pixel[i], r.PartNumber, i == selected ? SelectionHalf : MarkerHalf, rank);
  }
  canvas.font.bold = false;
  canvas.font.color = colors::Black;

  if (selected >= 0 && selected < layout.Count && layout.Shown[selected]) {
    const DesignResult& r = view.Designs[selected];
    const float x = total_loss(r), y = measure_of(r, measure);
    plot_label(canvas, "SYMBOL", x, y, layout.Frame);
    const Point p = layout.Pixel[selected];
    const int ring = SelectionHalf;
    canvas.pen = {colors::Black, 2};
    canvas.move_to(p.x - ring, p.y - ring);
    canvas.line_to(p.x + ring, p.y - ring);
    canvas.line_to(p.x + ring, p.y + ring);
    canvas.line_to(p.x - ring, p.y + ring);
    canvas.line_to(p.x - ring, p.y - ring);
    canvas.pen = {colors::Black, 1};
    canvas.text_out(box.Left, box.Bottom + 4 * font,
                    message_text("SELECTED: %s  %.2f W  ", r.PartNumber, x) +
                        (measure == SpaceMeasure::Price ? message_text("US$ %.2f", y)
                                                        : message_text("%.2f cm3", y)));
  }
  if (shown == 0) canvas.text_out(box.Left + font, box.Top + font, "NO DESIGN TO SHOW");

  // Legend: the front, then the materials that occur, in catalog order.
  int legend_y = box.Top;
  canvas.pen = {colors::Gray, FrontPenWidth};
  canvas.move_to(box.LegendLeft, legend_y + font / 2);
  canvas.line_to(box.LegendLeft + font * 3 / 2, legend_y + font / 2);
  canvas.pen = {colors::Black, 1};
  canvas.text_out(box.LegendLeft + 2 * font, legend_y, "BEST TRADE-OFFS");
  legend_y += font * 5 / 4;
  canvas.text_out(box.LegendLeft, legend_y,
                  measure == SpaceMeasure::Price ? "(none cheaper with" : "(none smaller with");
  legend_y += font * 5 / 4;
  canvas.text_out(box.LegendLeft, legend_y, " less loss)");
  legend_y += font * 2;
  canvas.text_out(box.LegendLeft, legend_y, "MATERIAL");
  legend_y += font * 3 / 2;
  for (int m = 0; m < CatalogMaterialCount; ++m) {
    if (!used[m]) continue;
    draw_marker(canvas, box.LegendLeft + MarkerHalf, legend_y + font / 2, MarkerHalf + 1,
                material_colour(CatalogMaterialTable[m].Designation));
    canvas.text_out(box.LegendLeft + 4 * MarkerHalf + 4, legend_y,
                    CatalogMaterialTable[m].Designation);
    legend_y += font * 5 / 4;
  }
}

}  // namespace kestrova
