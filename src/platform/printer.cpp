// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/printer.h"

#include <QPageLayout>
#include <QPrintDialog>
#include <cassert>

namespace kestrova::platform {

Printer::Printer() : printer_(QPrinter::HighResolution) {
  printer_.setPageSize(QPageSize(QPageSize::Letter));
}

Printer::~Printer() {
  if (printing()) end_document();
}

void Printer::set_orientation(PageOrientation orientation) {
  printer_.setPageOrientation(orientation == PageOrientation::Landscape ? QPageLayout::Landscape
                                                                        : QPageLayout::Portrait);
}

bool Printer::choose(QWidget* parent) {
  QPrintDialog dialog(&printer_, parent);
  return dialog.exec() == QDialog::Accepted;
}

bool Printer::begin_document() {
  if (printing()) return true;
  if (!painter_.begin(&printer_)) return false;
  painter_.setRenderHint(QPainter::Antialiasing);
  painter_.setRenderHint(QPainter::TextAntialiasing);
  canvas_ = std::make_unique<PaperCanvas>(painter_, printer_);
  return true;
}

Canvas& Printer::canvas() {
  assert(canvas_ && "begin_document first");
  return *canvas_;
}

bool Printer::end_document() {
  if (!printing()) return false;
  canvas_.reset();
  return painter_.end();
}

Printer& printer() {
  // Made on first use, after the application object, and kept to the end: a
  // printer must not outlive the application's teardown in a static destructor.
  static Printer* instance = new Printer;
  return *instance;
}

}  // namespace kestrova::platform
