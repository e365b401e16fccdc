// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPainter>
#include <QPrinter>
#include <memory>

#include "platform/page_output.h"
#include "platform/qpainter_canvas.h"

class QWidget;

namespace kestrova::platform {

// The program's printer: the pages that print (data table, graphs, analysis
// report) set the orientation, begin a document, draw on its canvas and end it.
// The canvas is a paper canvas of PaperPixelsPerInch logical pixels an inch.
class Printer {
 public:
  Printer();
  ~Printer();
  Printer(const Printer&) = delete;
  Printer& operator=(const Printer&) = delete;

  void set_orientation(PageOrientation orientation);

  // The system print dialog: the user picks a printer, or a PDF file to print
  // to. False when the user cancels; nothing is printed then.
  bool choose(QWidget* parent);

  // False when the device cannot be opened; there is no canvas then.
  bool begin_document();
  bool printing() const { return canvas_ != nullptr; }
  Canvas& canvas();
  bool end_document();

 private:
  QPrinter printer_;
  QPainter painter_;
  std::unique_ptr<PaperCanvas> canvas_;
};

// The one printer of the program.
Printer& printer();

}  // namespace kestrova::platform
