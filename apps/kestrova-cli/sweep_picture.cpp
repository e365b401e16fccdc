// SPDX-License-Identifier: GPL-3.0-or-later
#include "sweep_picture.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "cli_common.h"

#ifdef KESTROVA_CLI_HAS_PLATFORM
#include "platform/page_output.h"
#endif

namespace kestrova::cli {

namespace {

// Draws one sweep plot into a PNG, a PDF or both, using draw_sweep_page for each. Every requested
// path is tried before the GUI application is set up, so a bad PDF path stops the command before
// the PNG is drawn. Failures become a UsageError naming the option. In a build without the
// platform layer, requesting a picture is an error and requesting none does nothing.
constexpr int PictureWidth = 1280, PictureHeight = 800;

// Opening the file first tells a path that cannot be written in one line, with
// its reason, before any drawing.
void check_writable(const char* option, const std::string& path) {
  // Mode "wb" creates the file or empties an existing one, so old content is gone even if drawing
  // fails later.
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file)
    throw UsageError(std::string(option) + ": cannot write " + path + ": " + std::strerror(errno));
  std::fclose(file);
}

}  // namespace

void write_sweep_picture(const PictureFiles& files, const SweepPlot& plot) {
#ifdef KESTROVA_CLI_HAS_PLATFORM
  if (files.Png) check_writable("--png", *files.Png);
  if (files.Pdf) check_writable("--pdf", *files.Pdf);
  platform::ensure_gui_application();
  if (files.Png) {
    const std::string failure =
        platform::write_png(*files.Png, PictureWidth, PictureHeight,
                            [&](Canvas& canvas) { draw_sweep_page(canvas, plot); });
    if (!failure.empty()) throw UsageError("--png: " + failure);
  }
  if (files.Pdf) {
    const std::string failure =
        platform::write_pdf(*files.Pdf, platform::PageOrientation::Landscape, 1,
                            [&](Canvas& canvas, int) { draw_sweep_page(canvas, plot); });
    if (!failure.empty()) throw UsageError("--pdf: " + failure);
  }
#else
  (void)check_writable;
  (void)plot;
  if (files.Png || files.Pdf)
    throw UsageError("--png/--pdf: this build has no page output (built without Qt)");
#endif
}

}  // namespace kestrova::cli
