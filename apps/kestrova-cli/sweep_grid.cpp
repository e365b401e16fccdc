// SPDX-License-Identifier: GPL-3.0-or-later
#include "sweep_grid.h"

#include "decimal_range.h"

namespace kestrova::cli {

namespace {

// Turns design options that hold a range or a list into the axes of a grid, and each grid point
// back into a plain set of design options. sweep_axes reads the options through read_sweep_axis,
// which leaves ranges to decimal_range and splits lists here. grid_indices and point_options then
// map a flat point number to one text per axis. Each axis carries a member pointer to its option,
// which is how a point's text gets back into the right field.
std::vector<std::string> split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = text.find(separator, start);
    std::string part = text.substr(start, end == std::string::npos ? end : end - start);
    // For a blank part both searches return npos: the first erase clears it, and npos + 1 wraps to
    // 0 in the second. A trailing separator therefore yields an empty last part.
    part.erase(0, part.find_first_not_of(' '));
    part.erase(part.find_last_not_of(' ') + 1);
    parts.push_back(part);
    if (end == std::string::npos) return parts;
    start = end + 1;
  }
}

SweepAxis read_range(const std::string& option, const std::string& text) {
  const std::vector<std::string> parts = split(text, ':');
  if (parts.size() != 3)
    throw UsageError(option + ": '" + text + "' is not a range start:stop:step");
  // The results are dropped; this only rejects bad text, since decimal_range requires its inputs
  // to read as numbers.
  for (const std::string& part : parts) parse_number(option, part);
  SweepAxis axis;
  axis.Texts = decimal_range(option, text, parts[0], parts[1], parts[2], SweepPointLimit);
  // The value each point runs: its text as the entry field reads it.
  for (const std::string& value : axis.Texts) axis.Values.push_back(parse_number(option, value));
  return axis;
}

SweepAxis read_list(const std::string& option, const std::string& text) {
  SweepAxis axis;
  for (const std::string& item : split(text, ',')) {
    if (item.empty()) throw UsageError(option + ": '" + text + "' has an empty value");
    axis.Values.push_back(parse_number(option, item));
    axis.Texts.push_back(item);  // as typed, so the entry check sees what the user wrote
  }
  return axis;
}

std::string sweepable_names() {
  std::string names;
  for (const SweepableOption& option : SweepableOptions)
    names += (names.empty() ? "" : ", ") + std::string(option.Name);
  return names;
}

}  // namespace

std::optional<SweepAxis> read_sweep_axis(const std::string& option, const std::string& text) {
  const bool range = text.find(':') != std::string::npos;
  const bool list = text.find(',') != std::string::npos;
  if (range && list) throw UsageError(option + ": '" + text + "' mixes a range (:) and a list (,)");
  if (!range && !list) return std::nullopt;
  SweepAxis axis = range ? read_range(option, text) : read_list(option, text);
  axis.Option = option;
  return axis;
}

std::vector<SweepAxis> sweep_axes(const DesignOptions& options,
                                  const std::vector<std::string>& order) {
  std::vector<SweepAxis> axes;
  for (const std::string& name : order) {
    for (const SweepableOption& option : SweepableOptions) {
      // Skips names that cannot be swept and options that hold no value.
      if (name != option.Name || !(options.*option.Field)) continue;
      bool seen = false;
      for (const SweepAxis& axis : axes) seen = seen || axis.Option == name;
      // An option named twice in order becomes one axis, at its first position.
      if (seen) continue;
      if (std::optional<SweepAxis> axis = read_sweep_axis(name, *(options.*option.Field))) {
        axis->Field = option.Field;
        axis->Unit = option.Unit;
        axes.push_back(std::move(*axis));
      }
    }
  }
  if (axes.empty())
    throw UsageError("sweep: give one or two of " + sweepable_names() +
                     " a range start:stop:step or a list a,b,c");
  if (axes.size() > 2)
    throw UsageError("sweep: at most two options can take a range or a list, not " +
                     std::to_string(axes.size()));
  // Each axis may fit the limit while the product does not: 1000 by 1000 values make 1000000
  // points.
  if (grid_size(axes) > SweepPointLimit)
    throw UsageError("sweep: the grid has " + std::to_string(grid_size(axes)) +
                     " points, more than " + std::to_string(SweepPointLimit));
  return axes;
}

std::size_t grid_size(const std::vector<SweepAxis>& axes) {
  std::size_t size = 1;
  for (const SweepAxis& axis : axes) size *= axis.Texts.size();
  return size;
}

std::vector<std::size_t> grid_indices(const std::vector<SweepAxis>& axes, std::size_t point) {
  std::vector<std::size_t> indices(axes.size());
  // Peels off the last axis first, like the digits of a number. With sizes 3 and 4, point 7 gives
  // 7 % 4 = 3, then 7 / 4 = 1, so the indices are 1 and 3. The point must be below grid_size, or
  // the first index wraps around.
  for (std::size_t a = axes.size(); a-- > 0;) {
    indices[a] = point % axes[a].Texts.size();
    point /= axes[a].Texts.size();
  }
  return indices;
}

DesignOptions point_options(const DesignOptions& base, const std::vector<SweepAxis>& axes,
                            std::size_t point) {
  DesignOptions options = base;
  const std::vector<std::size_t> indices = grid_indices(axes, point);
  // Replaces the range or list text with a single value; options that are not swept keep their
  // value from base.
  for (std::size_t a = 0; a < axes.size(); ++a) options.*axes[a].Field = axes[a].Texts[indices[a]];
  return options;
}

}  // namespace kestrova::cli
