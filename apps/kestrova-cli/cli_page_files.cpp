// SPDX-License-Identifier: GPL-3.0-or-later
// Page files through the Qt page writer, loaded when first asked for; a build
// without it says so instead.
#include "cli_page_files.h"

#ifdef KESTROVA_CLI_PAGE_FILES
#include "page_writer.h"
#endif

namespace kestrova::cli {

#ifdef KESTROVA_CLI_PAGE_FILES

// The printable area of a common printer: the printed pages start at its edge.
constexpr double PrinterMarginInch = 0.25;

std::string write_landscape_pdf(const std::string& path, int page_count, const PageDraw& draw) {
  std::string failure;
  const PageWriter* writer = page_writer(failure);
  if (!writer) return failure;
  return writer->WritePdf(path, platform::PageOrientation::Landscape, page_count, draw,
                          PrinterMarginInch);
}

std::string write_image_png(const std::string& path, int width, int height,
                            const std::function<void(Canvas&)>& draw) {
  std::string failure;
  const PageWriter* writer = page_writer(failure);
  if (!writer) return failure;
  return writer->WritePng(path, width, height, draw);
}

#else

constexpr const char* NoPageFiles = "this kestrova-cli was built without PDF and PNG output";

std::string write_landscape_pdf(const std::string&, int, const PageDraw&) { return NoPageFiles; }

std::string write_image_png(const std::string&, int, int, const std::function<void(Canvas&)>&) {
  return NoPageFiles;
}

#endif

}  // namespace kestrova::cli
