// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>

#include "pages/sweep_page.h"

namespace kestrova::cli {

struct PictureFiles {
  std::optional<std::string> Png, Pdf;
};

// Writes the picture as a 1280 x 800 PNG and/or a landscape US-letter PDF page.
// Throws UsageError when a file cannot be written or the build has no page output.
void write_sweep_picture(const PictureFiles& files, const SweepPlot& plot);

}  // namespace kestrova::cli
