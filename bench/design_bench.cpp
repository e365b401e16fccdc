// SPDX-License-Identifier: GPL-3.0-or-later
// Times the design run, the program's hot path, against a bare walk of the same
// part table (the catalog lookup and the read-back of its line for every row).
// Each is timed twice in the same run: through the catalog's compiled-in rows, and
// through the text channel that formats and scans every row afresh. Beside each
// run stands its arithmetic floor: the models alone over the rows the run visits,
// from numbers prepared beforehand; the end of the report gives each run's ratio
// to its floor.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <new>
#include <string>
#include <vector>

#include "catalog/catalog_lookup.h"
#include "engine/core_facts.h"
#include "engine/design_driver.h"
#include "engine/requirement_entry.h"
#include "engine/results_list.h"
#include "engine/screening.h"
#include "engine/wire_selection.h"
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

using kestrova::CoreLineFields;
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

// One row of a part table as the models take it: its numbers, its E-core, its
// part number's facts and whether its material is selected.
struct FloorRow {
  CoreLineFields Fields;
  kestrova::ECoreSize ECore;
  bool ECorePresent;
  kestrova::CoreFacts Facts;
  bool Selected;
};

std::vector<FloorRow> floor_rows(std::uint8_t shape) {
  std::vector<FloorRow> rows;
  kestrova::forget_material_selection();
  const std::int32_t count = kestrova::catalog_row_count(shape);
  for (std::int32_t index = 0; index < count; ++index) {
    kestrova::catalog_lookup(index, shape);
    const CoreLineFields* fields = kestrova::cached_core_fields();
    if (!fields) continue;  // the run skips a row without data as well
    FloorRow row{};
    row.Fields = *fields;
    row.ECore = kestrova::CurrentECore;
    row.ECorePresent = kestrova::CurrentECorePresent;
    kestrova::resolve_core_facts(fields->PartNumber, fields->InitialPerm, shape, row.Facts);
    row.Selected = kestrova::material_selected(row.Facts);
    rows.push_back(row);
  }
  return rows;
}

// The models' work of a run: the operating point of every row, and the wire,
// winding and losses of every candidate, until the list is full. With `store`
// each design goes into the results list, to be compared with the run's.
int floor_pass(const std::vector<FloorRow>& rows, bool store, int* walked = nullptr) {
  kestrova::DesignStateRecord& s = kestrova::DesignState;
  kestrova::CurrentDesignRecord& d = kestrova::CurrentDesign;
  const std::uint8_t application = s.ApplicationType;
  const std::uint8_t shape = s.CoreShape;
  int designs = 0;
  if (walked) *walked = 0;
  for (const FloorRow& row : rows) {
    if (walked) ++*walked;
    kestrova::copy_core_fields(row.Fields);
    if (shape == kestrova::ECore) {
      kestrova::CurrentECore = row.ECore;
      kestrova::CurrentECorePresent = row.ECorePresent;
    }
    if (!kestrova::evaluate_core(row.Facts, row.Selected, application, s.MinPercentPerm)) continue;
    if (kestrova::select_wire(row.Facts, d.Turns, s.WindingType, shape) <= 0) continue;
    if (store) {
      std::memcpy(d.PartNumber, row.Fields.PartNumber, sizeof d.PartNumber);
      kestrova::store_design(kestrova::StoreAppend, designs);
    }
    if (++designs == kestrova::DesignLimit) break;
  }
  return designs;
}

// The designs of the floor and of the run must be the same to the bit.
bool floor_matches_run(const std::vector<FloorRow>& rows) {
  const kestrova::DesignStateRecord prepared = kestrova::DesignState;
  const kestrova::CurrentDesignRecord design = kestrova::CurrentDesign;
  kestrova::run_auto_design();
  const int count = kestrova::DesignState.DesignCount;
  const kestrova::ResultsListRecord run = kestrova::ResultsList;

  kestrova::DesignState = prepared;
  kestrova::CurrentDesign = design;
  kestrova::store_design(kestrova::StoreClear, 0);
  if (floor_pass(rows, true) != count) return false;
  const auto& floor = kestrova::ResultsList;
  for (int i = 0; i < count; ++i)
    if (std::memcmp(&floor.Designs[i], &run.Designs[i], sizeof run.Designs[i]) != 0 ||
        std::memcmp(&floor.Wires[i], &run.Wires[i], sizeof run.Wires[i]) != 0 ||
        std::memcmp(&floor.Dims[i], &run.Dims[i], sizeof run.Dims[i]) != 0)
      return false;
  return true;
}

void BM_ArithmeticFloor(benchmark::State& state) {
  const int application = static_cast<int>(state.range(0));
  const int shape = static_cast<int>(state.range(1));
  prepare(application, shape);
  if (kestrova::DesignState.StackedCores > 1) {
    state.SkipWithError("the floor takes unstacked cores");
    return;
  }
  const kestrova::DesignStateRecord prepared = kestrova::DesignState;
  const std::vector<FloorRow> rows = floor_rows(static_cast<std::uint8_t>(shape));
  if (!floor_matches_run(rows)) {
    state.SkipWithError("the floor's designs differ from the run's");
    return;
  }
  int designs = 0;
  for (auto _ : state) {
    kestrova::DesignState = prepared;
    designs = floor_pass(rows, false);
    benchmark::DoNotOptimize(designs);
  }
  int walked = 0;
  kestrova::DesignState = prepared;
  floor_pass(rows, false, &walked);
  state.counters["designs"] = designs;
  state.counters["rows"] = walked;
  state.SetLabel(std::string(kestrova::ApplicationCaptions[application]) + " / " +
                 kestrova::CoreShapeNames[shape]);
}

// The design runs a one-worker sweep of bench/sweep_bench.sh holds: 100
// inductances by 100 currents of a DC-biased toroid, each entered afresh.
void BM_SweepGridRuns(benchmark::State& state) {
  kestrova::set_message_sink({});
  for (auto _ : state) {
    for (int current = 1; current <= 100; ++current) {
      for (int inductance = 10; inductance <= 1000; inductance += 10) {
        kestrova::reset_design_state();
        kestrova::reset_current_design();
        kestrova::reset_catalog_state();
        kestrova::DesignState.ApplicationType = kestrova::DcBiased;
        char L[16], I[16];
        std::snprintf(L, sizeof L, "%d", inductance);
        std::snprintf(I, sizeof I, "%g", 0.5 * current);
        kestrova::accept_requirements({L, "0", I, "0", "0", "12", "5", "100", "55", "1", "1"});
        kestrova::run_auto_design();
        benchmark::DoNotOptimize(kestrova::DesignState.DesignCount);
      }
    }
  }
  state.counters["us_per_point"] = benchmark::Counter(
      1e4, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_DesignRun(benchmark::State& state) { time_design_run(state, true); }
void BM_DesignRunTextChannel(benchmark::State& state) { time_design_run(state, false); }
void BM_BareWalk(benchmark::State& state) { time_bare_walk(state, true); }
void BM_BareWalkTextChannel(benchmark::State& state) { time_bare_walk(state, false); }

}  // namespace

// Each cached benchmark is followed by its text-channel twin.
#define KESTROVA_DESIGN_RUNS(bench)                                                           \
  BENCHMARK(bench)                                                                            \
      ->ArgsProduct({{0, 1, 2, 3, 4, 5}, {kestrova::Toroid, kestrova::ECore}})                \
      ->ComputeStatistics(                                                                    \
          "min",                                                                              \
          [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }) \
      ->Unit(benchmark::kMicrosecond)
#define KESTROVA_BARE_WALKS(bench) \
  BENCHMARK(bench)->Arg(kestrova::Toroid)->Arg(kestrova::ECore)->Unit(benchmark::kMicrosecond)
KESTROVA_DESIGN_RUNS(BM_DesignRun);
KESTROVA_DESIGN_RUNS(BM_ArithmeticFloor);
KESTROVA_DESIGN_RUNS(BM_DesignRunTextChannel);
KESTROVA_BARE_WALKS(BM_BareWalk);
KESTROVA_BARE_WALKS(BM_BareWalkTextChannel);
BENCHMARK(BM_SweepGridRuns)->Unit(benchmark::kMillisecond);

namespace {

// The console report, followed by a table of every design run against its
// floor: the minimum and the median when the runs were repeated.
class FloorRatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& reports) override {
    ConsoleReporter::ReportRuns(reports);
    for (const Run& run : reports) {
      if (run.error_occurred) continue;
      const std::string& function = run.run_name.function_name;
      if (function != "BM_DesignRun" && function != "BM_ArithmeticFloor") continue;
      const bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
      const std::string statistic = single ? "median" : run.aggregate_name;
      if (statistic != "min" && statistic != "median") continue;
      Times& times = times_[run.run_name.args];
      (function == "BM_DesignRun" ? times.Run : times.Floor)[statistic] = run.GetAdjustedRealTime();
      if (single)
        (function == "BM_DesignRun" ? times.Run : times.Floor)["min"] = run.GetAdjustedRealTime();
      times.Label = run.report_label;
      if (function == "BM_ArithmeticFloor") {
        if (run.counters.count("rows")) times.Rows = run.counters.at("rows").value;
        if (run.counters.count("designs")) times.Designs = run.counters.at("designs").value;
      }
    }
  }

  void Finalize() override {
    ConsoleReporter::Finalize();
    bool header = false;
    for (const auto& [args, times] : times_) {
      if (times.Run.empty() || times.Floor.empty()) continue;
      if (!header) {
        std::printf("\n%-8s %19s %19s %13s %5s %7s %7s  %s\n", "run", "run us (min/med)",
                    "floor us (min/med)", "ratio", "rows", "designs", "us/row",
                    "application / shape");
        header = true;
      }
      const double run_min = times.Run.at("min"), run_median = times.Run.at("median");
      const double floor_min = times.Floor.at("min"), floor_median = times.Floor.at("median");
      std::printf("%-8s %9.1f %9.1f %9.1f %9.1f %6.2f %6.2f %5.0f %7.0f %7.2f  %s\n", args.c_str(),
                  run_min, run_median, floor_min, floor_median, run_min / floor_min,
                  run_median / floor_median, times.Rows, times.Designs,
                  times.Rows > 0 ? run_median / times.Rows : 0.0, times.Label.c_str());
    }
  }

 private:
  struct Times {
    std::map<std::string, double> Run, Floor;
    std::string Label;
    double Rows = 0, Designs = 0;
  };
  std::map<std::string, Times> times_;
};

}  // namespace

int main(int argc, char** argv) {
  // The table follows the console report; JSON and CSV reports stay as they are.
  bool console = true;
  for (int i = 1; i < argc; ++i)
    if (std::strncmp(argv[i], "--benchmark_format=", 19) == 0)
      console = std::strcmp(argv[i] + 19, "console") == 0;
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  FloorRatioReporter reporter;
  if (console)
    benchmark::RunSpecifiedBenchmarks(&reporter);
  else
    benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
