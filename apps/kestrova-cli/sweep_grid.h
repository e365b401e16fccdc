// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "cli_design_options.h"

namespace kestrova::cli {

// One swept option and the values it takes: Texts as typed into its entry field
// (a list's items as given, a range's values as their shortest plain decimals),
// Values as the field reads those texts.
struct SweepAxis {
  std::string Option;  // "--frequency"
  std::optional<std::string> DesignOptions::*Field;
  std::string Unit;
  std::vector<std::string> Texts;
  std::vector<double> Values;
};

// The most points one sweep may have; each point is a whole design run.
constexpr std::size_t SweepPointLimit = 100000;

// Reads the value of a sweepable option: a range start:stop:step (stop included
// when the steps reach it), a list a,b,c, or nothing (nullopt) for a single
// value. A malformed range or list throws UsageError naming the option.
std::optional<SweepAxis> read_sweep_axis(const std::string& option, const std::string& text);

// The swept options of `options`, in the order given (`order` holds option names
// as they came on the command line). One or two are required; more, none, or a
// grid beyond SweepPointLimit throw UsageError.
std::vector<SweepAxis> sweep_axes(const DesignOptions& options,
                                  const std::vector<std::string>& order);

std::size_t grid_size(const std::vector<SweepAxis>& axes);

// The value index of each axis at grid point `point`; the first axis varies
// slowest, so the grid reads like nested loops in command-line order.
std::vector<std::size_t> grid_indices(const std::vector<SweepAxis>& axes, std::size_t point);

// The design options of grid point `point`.
DesignOptions point_options(const DesignOptions& base, const std::vector<SweepAxis>& axes,
                            std::size_t point);

}  // namespace kestrova::cli
