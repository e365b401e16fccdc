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

// The page files are made in memory and handed back as their bytes, so that
// the caller writes them to disk as it writes every other file, whole or not
// at all. Each returns an empty string, or the reason it failed.

// Renders one drawing into an antialiased PNG of width x height pixels on a
// white ground.
std::string render_png(int width, int height, const std::function<void(Canvas&)>& draw,
                       std::string& bytes);

// Renders a vector PDF of `page_count` US-letter pages in the given
// orientation; each page is drawn on a paper canvas of 100 logical pixels an
// inch. A margin (inches, each side) makes the canvas the printable area a
// printer leaves, which pages that start at x 0 expect.
std::string render_pdf(PageOrientation orientation, int page_count, const PageDrawer& draw,
                       std::string& bytes, double margin_inch = 0.0);

}  // namespace kestrova::platform
