// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "support/recording_canvas.h"
#include "ui/page_printing.h"

namespace kestrova::testing {

// A printer whose pages are recorded: every page begun draws on the canvas.
class RecordingPrinter : public ui::PrintTarget {
 public:
  Canvas* begin_page(QWidget*) override {
    ++pages_begun;
    page.clear();
    return &page;
  }
  void end_page() override { ++pages_ended; }

  RecordingCanvas page{1100, 850};
  int pages_begun = 0;
  int pages_ended = 0;
};

}  // namespace kestrova::testing
