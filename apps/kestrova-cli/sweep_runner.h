// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "cli_design_options.h"
#include "engine/results_list.h"

namespace kestrova::cli {

struct SweepMessage {
  std::string Title, Text;
};

// One design of a run, as its three rows of the results list.
struct SweepPick {
  DesignResult Result;
  ResultWire Wire;
  ResultDims Dims;
};

// What one grid point's design run gave.
struct PointOutcome {
  std::int32_t DesignCount = 0;
  std::optional<SweepPick> First;        // the smallest core: the run's first design
  std::optional<SweepPick> LowestLoss;   // least core plus copper loss
  std::optional<SweepPick> LowestPrice;  // cheapest of the priced designs
  std::string Refusal;                   // the entry check's message when refused
  std::vector<SweepMessage> Messages;    // what the run would have shown
  std::string Rendered;                  // the point's output, when made by the worker
};

// Work on a point's outcome that belongs with the run, done in the worker (for
// instance rendering the point's part of the output, which is then parallel too).
using PointFinisher = std::function<void(std::size_t point, PointOutcome& outcome)>;

// Takes the points' outcomes in grid order, each as soon as it and every point
// before it are done, so that a sweep holds only the points that came in early.
using PointSink = std::function<void(std::size_t point, PointOutcome& outcome)>;

// Runs one point from program-start state, exactly as `design` would run it
// alone, collecting its messages instead of showing them.
PointOutcome run_point(const DesignOptions& options);

// Runs points 0 .. count-1 (`options_of` gives each point's options) on
// `workers` processes and hands their outcomes to `sink` in point order. Each
// worker is a forked copy of this process, so no worker's engine state can reach
// another's; one worker runs the points here, in this process. `finish` (when
// set) is applied to each outcome where it was run; `progress` is told the
// number of finished points as they come in.
//
// A worker that dies, or that finishes no point within the silence limit (it is
// then ended), is replaced; the point it was running runs again in the
// replacement, and a point that is lost twice is handed on marked as stopped
// abnormally. The result holds one line for each lost worker (empty when none
// was lost).
std::vector<std::string> run_points(std::size_t count,
                                    const std::function<DesignOptions(std::size_t)>& options_of,
                                    int workers, const PointFinisher& finish, const PointSink& sink,
                                    const std::function<void(std::size_t)>& progress);

// How long a worker may go without finishing a point before it counts as lost:
// KESTROVA_SWEEP_WORKER_TIMEOUT seconds (a decimal, above 0) when set, else 60 s,
// far beyond the longest design run.
std::chrono::milliseconds worker_silence_limit();

// The cores this process may run on.
int available_cores();

}  // namespace kestrova::cli
