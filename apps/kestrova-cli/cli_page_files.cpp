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

std::string render_landscape_pdf(int page_count, const PageDraw& draw, std::string& bytes) {
  std::string failure;
  const PageWriter* writer = page_writer(failure);
  if (!writer) return failure;
  return writer->RenderPdf(platform::PageOrientation::Landscape, page_count, draw, bytes,
                           PrinterMarginInch);
}

std::string render_portrait_pdf(int page_count, const PageDraw& draw, std::string& bytes) {
  std::string failure;
  const PageWriter* writer = page_writer(failure);
  if (!writer) return failure;
  return writer->RenderPdf(platform::PageOrientation::Portrait, page_count, draw, bytes, 0.0);
}

std::string render_image_png(int width, int height, const std::function<void(Canvas&)>& draw,
                             std::string& bytes) {
  std::string failure;
  const PageWriter* writer = page_writer(failure);
  if (!writer) return failure;
  return writer->RenderPng(width, height, draw, bytes);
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
