// SPDX-License-Identifier: GPL-3.0-or-later
// Page files through the platform layer; a build without it says so instead.
#include "cli_page_files.h"

#ifdef KESTROVA_CLI_PAGE_FILES
#include "platform/page_output.h"
#endif

namespace kestrova::cli {

#ifdef KESTROVA_CLI_PAGE_FILES

// The printable area of a common printer: the printed pages start at its edge.
constexpr double PrinterMarginInch = 0.25;

std::string render_landscape_pdf(int page_count, const PageDraw& draw, std::string& bytes) {
  return platform::render_pdf(platform::PageOrientation::Landscape, page_count, draw, bytes,
                              PrinterMarginInch);
}

std::string render_portrait_pdf(int page_count, const PageDraw& draw, std::string& bytes) {
  return platform::render_pdf(platform::PageOrientation::Portrait, page_count, draw, bytes);
}

std::string render_image_png(int width, int height, const std::function<void(Canvas&)>& draw,
                             std::string& bytes) {
  return platform::render_png(width, height, draw, bytes);
}

#else

constexpr const char* NoPageFiles = "this kestrova-cli was built without PDF and PNG output";

std::string render_landscape_pdf(int, const PageDraw&, std::string&) { return NoPageFiles; }

std::string render_portrait_pdf(int, const PageDraw&, std::string&) { return NoPageFiles; }

std::string render_image_png(int, int, const std::function<void(Canvas&)>&, std::string&) {
  return NoPageFiles;
}

#endif

}  // namespace kestrova::cli
