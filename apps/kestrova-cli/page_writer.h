// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <string>

#include "platform/page_output.h"

namespace kestrova::cli {

// The Qt page writer: a module that kestrova-cli loads only when a command
// writes a PDF or a PNG, so that every other command starts without Qt.
// Its renderers are the platform layer's (platform/page_output.h).
struct PageWriter {
  std::string (*RenderPdf)(platform::PageOrientation orientation, int page_count,
                           const platform::PageDrawer& draw, std::string& bytes,
                           double margin_inch);
  std::string (*RenderPng)(int width, int height, const std::function<void(Canvas&)>& draw,
                           std::string& bytes);
};

// The module's file name, and the name of the function it exports.
constexpr const char* PageWriterFile = "libkestrova-page-writer.so";
constexpr const char* PageWriterEntry = "kestrova_page_writer";

// Loads the module on first use, from beside the running program or from its
// installed library folder. Null when it cannot be loaded; `failure` then says why.
const PageWriter* page_writer(std::string& failure);

}  // namespace kestrova::cli
