// SPDX-License-Identifier: GPL-3.0-or-later
// Times what the user waits for in the desktop program, offscreen: start-up to
// the main window on screen (the main window and the cover created, the main
// window painted), a design run from the requirements window's OK until the
// program is idle again with the data table drawn in front, the graph window's
// first opening, and one redraw of each window the user looks at.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLocale>
#include <QTest>
#include <clocale>
#include <cstdlib>

#include "state/design_state.h"
#include "state/messages.h"
#include "ui/Cover.h"
#include "ui/Graphic2.h"
#include "ui/Kestro0.h"
#include "ui/REQMNTS1.h"
#include "ui/Tab_data.h"
#include "ui/forms.h"

namespace {

using kestrova::DesignState;
using kestrova::ui::forms;

void StartUpToMainWindow(benchmark::State& state) {
  for (auto _ : state) {
    kestrova::reset_design_state();
    kestrova::ui::create_forms();
    if (!QTest::qWaitForWindowExposed(forms().MainForm)) state.SkipWithError("no main window");
    QCoreApplication::processEvents();
    state.PauseTiming();
    kestrova::ui::destroy_forms();
    state.ResumeTiming();
  }
}
BENCHMARK(StartUpToMainWindow)->Unit(benchmark::kMillisecond);

// Typical requirements of an application as the user types them.
void enter(kestrova::ui::TReqtForm1& window, const char* const (&texts)[11]) {
  for (int k = 0; k < 11; ++k) window.Param(k)->setText(texts[k]);
}

void RequirementsOkToIdle(benchmark::State& state) {
  kestrova::reset_design_state();
  kestrova::ui::create_forms();
  DesignState.ApplicationType = static_cast<std::uint8_t>(state.range(0));
  DesignState.CoreShape = static_cast<std::uint8_t>(state.range(1));
  kestrova::ui::TReqtForm1& requirements = *forms().ReqtForm1;
  requirements.show_form();
  static const char* const kDcBiased[11] = {"100", "0",   "5",  "",  "", "12",
                                            "5",   "100", "55", "1", "1"};
  static const char* const kPowerline[11] = {"5000", "0",  "2",  "10000", "1", "",
                                             "",     "60", "55", "1",     "1"};
  enter(requirements, state.range(0) == kestrova::PowerlineFrequency ? kPowerline : kDcBiased);
  for (auto _ : state) {
    requirements.button("Button_OK")->click();
    QCoreApplication::processEvents();
  }
  state.counters["designs"] = DesignState.DesignCount;
  kestrova::ui::destroy_forms();
}
BENCHMARK(RequirementsOkToIdle)
    ->Args({kestrova::DcBiased, kestrova::Toroid})
    ->Args({kestrova::DcBiased, kestrova::ECore})
    ->Args({kestrova::PowerlineFrequency, kestrova::Toroid})
    ->Unit(benchmark::kMillisecond);

// The graph window as the menu opens it the first time in a session: made,
// shown and painted.
void OpenGraphWindow(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    kestrova::reset_design_state();
    kestrova::ui::create_forms();
    // The main window follows the cover's first paint; the user opens the
    // graphs from it once it is there.
    if (!QTest::qWaitForWindowExposed(forms().MainForm)) state.SkipWithError("no main window");
    QCoreApplication::processEvents();
    state.ResumeTiming();
    forms().MainForm->InitialPermvsDCBiasMClick();
    QWidget* graphs = forms().GraphicsForm;
    if (!QTest::qWaitForWindowExposed(graphs)) state.SkipWithError("no graph window");
    graphs->repaint();
    state.PauseTiming();
    kestrova::ui::destroy_forms();
    state.ResumeTiming();
  }
}
BENCHMARK(OpenGraphWindow)->Unit(benchmark::kMillisecond);

// One full repaint of a window on screen: 0 the main window, 1 the cover, 2 the
// data table of a run, 3 the graph window.
void Redraw(benchmark::State& state) {
  kestrova::reset_design_state();
  kestrova::ui::create_forms();
  QWidget* window = nullptr;
  switch (state.range(0)) {
    case 0:
      window = forms().MainForm;
      break;
    case 1:
      window = forms().CoverForm;
      break;
    case 2: {
      kestrova::ui::TReqtForm1& requirements = *forms().ReqtForm1;
      requirements.show_form();
      static const char* const kDcBiased[11] = {"100", "0",   "5",  "",  "", "12",
                                                "5",   "100", "55", "1", "1"};
      enter(requirements, kDcBiased);
      requirements.button("Button_OK")->click();
      window = forms().DataForm1;
      break;
    }
    default:
      forms().MainForm->InitialPermvsDCBiasMClick();
      window = forms().GraphicsForm;
  }
  window->show();
  if (!QTest::qWaitForWindowExposed(window)) state.SkipWithError("no window");
  QCoreApplication::processEvents();
  for (auto _ : state) window->repaint();
  kestrova::ui::destroy_forms();
}
BENCHMARK(Redraw)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication application(argc, argv);
  std::setlocale(LC_ALL, "C");
  QLocale::setDefault(QLocale::c());
  kestrova::set_message_sink({});  // the run's messages would wait for a click
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
