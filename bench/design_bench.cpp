// SPDX-License-Identifier: GPL-3.0-or-later
// Times the design run, the program's hot path, against a bare walk of the same
// part table (the catalog lookup and the read-back of its line for every row).
// Each is timed twice in the same run: through the catalog's row cache, and
// through the text channel that formats and scans every row afresh.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include "catalog/catalog_lookup.h"
#include "engine/design_driver.h"
#include "engine/requirement_entry.h"
#include "state/current_design.h"
#include "state/design_state.h"
#include "state/messages.h"

// Counts heap allocations, so the report shows that a run allocates nothing.
std::atomic<long> Allocations{0};

void* operator new(std::size_t size) {
  ++Allocations;
  if (void* block = std::malloc(size ? size : 1)) return block;
  throw std::bad_alloc();
}
// The replaced operator new takes its blocks from malloc, so free is the match.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }
#pragma GCC diagnostic pop

namespace {

using kestrova::RequirementFields;

// Typical requirements of each application, as typed into the requirements window.
RequirementFields requirements_for(int application) {
  switch (application) {
    case kestrova::ControlledSwing:
      return {"100", "0", "5", "150", "1", "12", "5", "100", "55", "1", "1"};
    case kestrova::WideSwing:
      return {"100", "0", "5", "400", "0.5", "12", "5", "100", "55", "1", "1"};
    case kestrova::PfcBoost:
      return {"500", "0", "4", "0", "0", "340", "400", "100", "55", "1", "1"};
    case kestrova::PowerlineFrequency:
      return {"5000", "0", "5", "10000", "1", "0", "0", "60", "55", "1", "1"};
    case kestrova::Resonant:
      return {"10", "0", "2", "0", "0", "100", "0", "0", "55", "1", "1"};
    default:
      return {"100", "0", "5", "0", "0", "12", "5", "100", "55", "1", "1"};
  }
}

void prepare(int application, int shape) {
  kestrova::reset_design_state();
  kestrova::reset_current_design();
  kestrova::reset_catalog_state();
  kestrova::set_message_sink({});
  kestrova::DesignState.ApplicationType = static_cast<std::uint8_t>(application);
  kestrova::DesignState.WindingType =
      application == kestrova::Resonant ? kestrova::SingleLayer : kestrova::FullWindow;
  RequirementFields fields = requirements_for(application);
  if (application == kestrova::Resonant) kestrova::update_resonant_frequency(fields);
  kestrova::accept_requirements(fields);
  kestrova::DesignState.CoreShape = static_cast<std::uint8_t>(shape);
}

void time_design_run(benchmark::State& state, bool cached) {
  const bool previous = kestrova::set_catalog_cache(cached);
  const int application = static_cast<int>(state.range(0));
  const int shape = static_cast<int>(state.range(1));
  prepare(application, shape);
  const kestrova::DesignStateRecord prepared = kestrova::DesignState;
  long allocations = 0;
  for (auto _ : state) {
    kestrova::DesignState = prepared;  // strands may have been raised by the last run
    const long before = Allocations;
    kestrova::run_auto_design();
    allocations += Allocations - before;
    benchmark::DoNotOptimize(kestrova::DesignState.DesignCount);
  }
  state.counters["designs"] = kestrova::DesignState.DesignCount;
  state.counters["allocs_per_run"] =
      benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
  state.SetLabel(std::string(kestrova::ApplicationCaptions[application]) + " / " +
                 kestrova::CoreShapeNames[shape]);
  kestrova::set_catalog_cache(previous);
}

void time_bare_walk(benchmark::State& state, bool cached) {
  const bool previous = kestrova::set_catalog_cache(cached);
  const auto shape = static_cast<std::uint8_t>(state.range(0));
  kestrova::set_message_sink({});
  kestrova::CoreLineFields fields;
  long allocations = 0;
  for (auto _ : state) {
    const long before = Allocations;
    const std::int32_t count = kestrova::catalog_row_count(shape);
    for (std::int32_t index = 0; index < count; ++index) {
      kestrova::catalog_lookup(index, shape);
      benchmark::DoNotOptimize(kestrova::read_core_data_line(fields));
    }
    allocations += Allocations - before;
  }
  state.counters["allocs_per_walk"] =
      benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
  state.SetLabel(kestrova::CoreShapeNames[shape]);
  kestrova::set_catalog_cache(previous);
}

void BM_DesignRun(benchmark::State& state) { time_design_run(state, true); }
void BM_DesignRunTextChannel(benchmark::State& state) { time_design_run(state, false); }
void BM_BareWalk(benchmark::State& state) { time_bare_walk(state, true); }
void BM_BareWalkTextChannel(benchmark::State& state) { time_bare_walk(state, false); }

}  // namespace

// Each cached benchmark is followed by its text-channel twin.
#define KESTROVA_DESIGN_RUNS(bench)                                            \
  BENCHMARK(bench)                                                             \
      ->ArgsProduct({{0, 1, 2, 3, 4, 5}, {kestrova::Toroid, kestrova::ECore}}) \
      ->Unit(benchmark::kMicrosecond)
#define KESTROVA_BARE_WALKS(bench) \
  BENCHMARK(bench)->Arg(kestrova::Toroid)->Arg(kestrova::ECore)->Unit(benchmark::kMicrosecond)
KESTROVA_DESIGN_RUNS(BM_DesignRun);
KESTROVA_DESIGN_RUNS(BM_DesignRunTextChannel);
KESTROVA_BARE_WALKS(BM_BareWalk);
KESTROVA_BARE_WALKS(BM_BareWalkTextChannel);

BENCHMARK_MAIN();
