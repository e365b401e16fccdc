// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <string>

#include "plot/canvas.h"

namespace kestrova::platform {

enum class PageOrientation { Portrait, Landscape };

// Draws page `page` (0-based) of a document on the canvas.
using PageDrawer = std::function<void(Canvas& canvas, int page)>;

// Makes sure a QGuiApplication exists, so that fonts can be measured. Without a
// display (the command line, a test) it runs on Qt's offscreen platform.
void ensure_gui_application();

// Renders one drawing into an antialiased PNG of width x height pixels on a
// white ground. Returns an empty string, or the reason it failed.
std::string write_png(const std::string& path, int width, int height,
                      const std::function<void(Canvas&)>& draw);

// Writes a vector PDF of `page_count` US-letter pages in the given orientation;
// each page is drawn on a paper canvas of 100 logical pixels an inch. A margin
// (inches, each side) makes the canvas the printable area a printer leaves,
// which pages that start at x 0 expect. Returns an empty string, or the reason
// it failed.
std::string write_pdf(const std::string& path, PageOrientation orientation, int page_count,
                      const PageDrawer& draw, double margin_inch = 0.0);

}  // namespace kestrova::platform
