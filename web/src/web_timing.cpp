// SPDX-License-Identifier: GPL-3.0-or-later
// The design run timed inside the browser, for the benchmark beside the
// native one (bench/web_bench.mjs).
#include "web_timing.h"

#include <emscripten.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/design_driver.h"
#include "engine/requirement_entry.h"
#include "state/design_state.h"

namespace kestrova::web {

double time_design_runs(const std::string& fields_json, int runs) {
  RequirementFields fields;
  const nlohmann::json typed = nlohmann::json::parse(fields_json);
  for (std::size_t k = 0; k < fields.size() && k < typed.size(); ++k)
    fields[k] = typed[k].get<std::string>();
  if (!accept_requirements(fields).Accepted) return -1;
  const DesignStateRecord prepared = DesignState;
  // The page's clock ticks in tenths of a millisecond: batches of runs are
  // timed, and the median batch taken.
  constexpr int Batch = 20;
  std::vector<double> times;
  for (int k = 0; k < std::max(1, runs / Batch); ++k) {
    const double start = emscripten_get_now();
    for (int run = 0; run < Batch; ++run) {
      DesignState = prepared;  // strands may have been raised by the last run
      run_auto_design();
    }
    times.push_back((emscripten_get_now() - start) / Batch);
  }
  std::sort(times.begin(), times.end());
  return times[times.size() / 2] * 1000;
}

}  // namespace kestrova::web
