// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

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

// Runs one point from program-start state, exactly as `design` would run it
// alone, collecting its messages instead of showing them.
PointOutcome run_point(const DesignOptions& options);

// Runs points 0 .. count-1 (`options_of` gives each point's options) on
// `workers` processes and returns the outcomes in point order. Each worker is a
// forked copy of this process, so no worker's engine state can reach another's;
// one worker runs the points here, in this process. `finish` (when set) is
// applied to each outcome where it was run; `progress` is told the number of
// finished points as they come in.
std::vector<PointOutcome> run_points(std::size_t count,
                                     const std::function<DesignOptions(std::size_t)>& options_of,
                                     int workers, const PointFinisher& finish,
                                     const std::function<void(std::size_t)>& progress);

// The cores this process may run on.
int available_cores();

}  // namespace kestrova::cli
