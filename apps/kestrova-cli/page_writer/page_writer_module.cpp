// SPDX-License-Identifier: GPL-3.0-or-later
// The Qt page writer of kestrova-cli, built as a module it loads on demand.
#include "page_writer.h"

namespace {

const kestrova::cli::PageWriter Writer{&kestrova::platform::render_pdf,
                                       &kestrova::platform::render_png};

}  // namespace

extern "C" __attribute__((visibility("default"))) const kestrova::cli::PageWriter*
kestrova_page_writer() {
  return &Writer;
}
