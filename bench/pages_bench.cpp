// SPDX-License-Identifier: GPL-3.0-or-later
// Times one drawing of the data table and of the busiest material graph on an
// offscreen 1600 x 1000 image: both run at every paint of their window, so each
// must fit in a frame (16 ms).
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>

#include "engine/design_driver.h"
#include "engine/requirement_entry.h"
#include "pages/data_table_page.h"
#include "pages/graph_page.h"
#include "platform/page_output.h"
#include "platform/qpainter_canvas.h"
#include "state/design_state.h"

namespace {

using kestrova::DesignState;

// Members are built in declaration order and destroyed in reverse, so the painter opens on a
// finished image and ends before that image goes; reordering them would break this.
struct Image {
  Image() : image(1600, 1000, QImage::Format_RGB32), painter(&image), canvas(painter, 1600, 1000) {
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
  }
  QImage image;
  QPainter painter;
  kestrova::platform::QPainterCanvas canvas;
};

void DataTableDrawing(benchmark::State& state) {
  // Qt needs an application object before fonts and text can be used, so this precedes the first
  // Image.
  kestrova::platform::ensure_gui_application();
  // The design state is global and shared by both benchmarks, so the reset has to come before the
  // fields set below.
  kestrova::reset_design_state();
  DesignState.ApplicationType = kestrova::DcBiased;
  kestrova::accept_requirements({"100", "0", "5", "", "", "12", "5", "100", "55", "1", "1"});
  // The design run stays outside the timed loop, which measures drawing alone.
  kestrova::run_auto_design();
  Image image;
  kestrova::DataTableRequest request;
  kestrova::DesignState.SelectedDesign = 12;
  request.ScrollBarWidth = 16;
  request.TimeText = "Thu Dec 24 00:00:00 2026";
  for (auto _ : state) {
    // Set on each pass, so the font lookup counts in the measured time.
    image.canvas.font = kestrova::data_table_font(1920);
    kestrova::draw_data_table(image.canvas, {kestrova::DesignState, kestrova::ResultsList},
                              request);
  }
}
BENCHMARK(DataTableDrawing)->Unit(benchmark::kMillisecond);

void GraphKindOneAllMaterials(benchmark::State& state) {
  kestrova::platform::ensure_gui_application();
  kestrova::reset_design_state();
  DesignState.GraphKind = 1;
  DesignState.GraphMaterial[0] = '\0';
  Image image;
  for (auto _ : state) {
    image.canvas.font = kestrova::graph_window_font();
    // Keeps the compiler from discarding the returned value; graph_view() is evaluated anew, and
    // timed, on each pass.
    benchmark::DoNotOptimize(
        kestrova::draw_graph(image.canvas, kestrova::PageSurface::Window, kestrova::graph_view()));
  }
}
BENCHMARK(GraphKindOneAllMaterials)->Unit(benchmark::kMillisecond);

}  // namespace
