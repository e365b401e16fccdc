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

std::string write_landscape_pdf(const std::string& path, int page_count, const PageDraw& draw) {
  return platform::write_pdf(path, platform::PageOrientation::Landscape, page_count, draw,
                             PrinterMarginInch);
}

std::string write_image_png(const std::string& path, int width, int height,
                            const std::function<void(Canvas&)>& draw) {
  return platform::write_png(path, width, height, draw);
}

#else

constexpr const char* NoPageFiles = "this kestrova-cli was built without PDF and PNG output";

std::string write_landscape_pdf(const std::string&, int, const PageDraw&) { return NoPageFiles; }

std::string write_image_png(const std::string&, int, int, const std::function<void(Canvas&)>&) {
  return NoPageFiles;
}

#endif

}  // namespace kestrova::cli
