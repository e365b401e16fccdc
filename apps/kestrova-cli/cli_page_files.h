// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <string>

#include "plot/canvas.h"

namespace kestrova::cli {

// One page drawer per page of a document.
using PageDraw = std::function<void(Canvas& canvas, int page)>;

// The page files of the command line, made in memory: each renders into
// `bytes` and returns an empty text, or why it failed. Writing them to disk is
// the caller's (cli_output_files.h).
//
// A US-letter PDF in landscape or portrait, 100 logical pixels an inch; the
// landscape pages are drawn over the printable area a printer leaves.
std::string render_landscape_pdf(int page_count, const PageDraw& draw, std::string& bytes);
std::string render_portrait_pdf(int page_count, const PageDraw& draw, std::string& bytes);
// A PNG of width x height pixels.
std::string render_image_png(int width, int height, const std::function<void(Canvas&)>& draw,
                             std::string& bytes);

}  // namespace kestrova::cli
