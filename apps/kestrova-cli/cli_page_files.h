// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <string>

#include "plot/canvas.h"

namespace kestrova::cli {

// One page drawer per page of a landscape document.
using PageDraw = std::function<void(Canvas& canvas, int page)>;

// Writes a landscape US-letter PDF (100 logical pixels an inch over the
// printable area a printer leaves) or a PNG of width x height pixels. Returns an empty text, or why
// it failed.
std::string write_landscape_pdf(const std::string& path, int page_count, const PageDraw& draw);
std::string write_image_png(const std::string& path, int width, int height,
                            const std::function<void(Canvas&)>& draw);

}  // namespace kestrova::cli
