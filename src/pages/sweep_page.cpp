// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/sweep_page.h"

#include "pages/page_time.h"
#include "pages/space_scale.h"
#include "plot/plot_point.h"
#include "plot/plot_primitives.h"

namespace kestrova {

// Draws the result of a sweep as one page: heading, legend, then a loss panel and a volume panel.
// The names, colours and pen widths are parallel arrays indexed by pick, as are the series in
// SweepPlot, so a change in the order of picks has to be made in all of them. Both panels share
// one x scale, while each gets a y scale of its own from the pooled values of its picks. The
// canvas pen, brush and font carry over from step to step, so the order of the settings matters.
const char* const SweepPickNames[SweepPickCount] = {"FIRST (SMALLEST CORE)", "LOWEST LOSS",
                                                    "LOWEST PRICE"};
const Color SweepPickColours[SweepPickCount] = {{0, 90, 200}, {20, 150, 60}, {220, 60, 40}};

namespace {

// Picks often share a core, so their curves coincide: each later curve is drawn
// narrower over the earlier ones, which stay visible as its border.
constexpr int SweepPickPenWidths[SweepPickCount] = {5, 3, 1};

// Each series must hold at least as many values as plot.X, since both are read with the same
// index. Picks are drawn in ascending order, which puts the narrowest pen on top.
void draw_panel(Canvas& canvas, const PlotFrame& frame, const SweepPlot& plot,
                const std::array<std::vector<float>, SweepPickCount>& series, const char* y_caption,
                const std::string& x_caption) {
  draw_log_log_axes(canvas, frame, x_caption, y_caption);
  std::vector<PlotPoint> points(plot.X.size());
  for (int pick = 0; pick < SweepPickCount; ++pick) {
    for (std::size_t i = 0; i < plot.X.size(); ++i) points[i] = {plot.X[i], series[pick][i]};
    canvas.pen = {SweepPickColours[pick], SweepPickPenWidths[pick]};
    plot_curve(canvas, points.data(), static_cast<int>(points.size()), frame);
    // The half-widths 6, 4 and 2 give squares of 13, 9 and 5 pixels, so the squares of coinciding
    // picks stay visible around each other. A point that has no pixel on either axis gets no
    // marker.
    for (const PlotPoint& p : points) {
      int px = 0, py = 0;
      if (plot_x_pixel(frame, p.x, px) && plot_y_pixel(frame, p.y, py))
        draw_marker(canvas, px, py, SweepPickPenWidths[pick] + 1, SweepPickColours[pick]);
    }
  }
  canvas.pen = {colors::Black, 1};
}

}  // namespace

void draw_sweep_page(Canvas& canvas, const SweepPlot& plot) {
  const int width = canvas.width(), height = canvas.height();
  canvas.brush = {colors::White, BrushStyle::Solid};
  canvas.fill_rect(0, 0, width, height);
  canvas.brush.style = BrushStyle::Clear;
  // The text grows with the page but not below 11: a height of 960 gives 20, while 480 would give
  // 10 and is raised to 11.
  const int font = height / 48 < 11 ? 11 : height / 48;
  canvas.font = {"Arial", font + 4, true, false, colors::Black};
  // The heading takes the caption up to its first comma; without a comma, find returns npos and
  // substr keeps the whole caption.
  canvas.text_out(width * 6 / 100, height / 100,
                  "SWEEP OF " + plot.XCaption.substr(0, plot.XCaption.find(',')) +
                      ": TOTAL LOSS AND CORE VOLUME OF THE PICKS");
  canvas.font = {"Arial", font, false, false, colors::Black};
  canvas.text_out(width * 6 / 100, height / 100 + font * 3 / 2 + 2,
                  plot.Title + "   " + local_time_text());

  // Legend: one entry per pick, in a row under the x captions.
  int legend_x = width * 6 / 100;
  const int legend_y = height * PlotBottomPercent / 100 + 5 * font;
  for (int pick = 0; pick < SweepPickCount; ++pick) {
    canvas.pen = {SweepPickColours[pick], SweepPickPenWidths[pick] + 1};
    canvas.move_to(legend_x, legend_y + font / 2);
    canvas.line_to(legend_x + 3 * font, legend_y + font / 2);
    canvas.text_out(legend_x + 3 * font + font / 2, legend_y, SweepPickNames[pick]);
    // The text starts 3.5 font heights into the entry, so advancing by 4 plus the text width
    // leaves half a font height before the next line sample.
    legend_x += 4 * font + canvas.text_width(SweepPickNames[pick]);
  }
  canvas.pen = {colors::Black, 1};

  const DecadeSpan x = decade_span(plot.X.data(), static_cast<int>(plot.X.size()));
  // Pooling the picks gives a panel one y scale that holds all its curves, so they can be compared
  // directly.
  std::vector<float> losses, volumes;
  for (int pick = 0; pick < SweepPickCount; ++pick) {
    losses.insert(losses.end(), plot.TotalLoss[pick].begin(), plot.TotalLoss[pick].end());
    volumes.insert(volumes.end(), plot.CoreVolume[pick].begin(), plot.CoreVolume[pick].end());
  }
  const int top = height * PlotTopPercent / 100, bottom = height * PlotBottomPercent / 100;
  const PlotFrame loss_frame =
      log_log_frame(width * 9 / 100, width * 47 / 100, top, bottom, width * 2 / 100, x,
                    decade_span(losses.data(), static_cast<int>(losses.size())));
  const PlotFrame volume_frame =
      log_log_frame(width * 59 / 100, width * 97 / 100, top, bottom, width * 52 / 100, x,
                    decade_span(volumes.data(), static_cast<int>(volumes.size())));
  draw_panel(canvas, loss_frame, plot, plot.TotalLoss, "TOTAL LOSS, W", plot.XCaption);
  draw_panel(canvas, volume_frame, plot, plot.CoreVolume, "CORE VOLUME, cm3", plot.XCaption);
}

}  // namespace kestrova
