// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/page_printing.h"

#include <QAbstractButton>
#include <QShortcut>

#include "platform/printer.h"

namespace kestrova::ui {

namespace {

// Connects a window's print button and fonts to the program's printer. The class holds no state of
// its own; begin_page asks the user first and starts a document only after a choice, and end_page
// closes that document.
class LandscapePrinter : public PrintTarget {
 public:
  Canvas* begin_page(QWidget* parent) override {
    platform::Printer& printer = platform::printer();
    printer.set_orientation(platform::PageOrientation::Landscape);
    if (!printer.choose(parent) || !printer.begin_document()) return nullptr;
    return &printer.canvas();
  }
  void end_page() override { platform::printer().end_document(); }
};

// The windows' fonts are given in pixels of a 96-dpi screen.
constexpr int ScreenPixelsPerInch = 96;

}  // namespace

void print_on_ctrl_p(QAbstractButton& print) {
  auto* key = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_P), print.window());
  key->setContext(Qt::WindowShortcut);
  // The button is the connection's context, so the captured reference is not used after the button
  // is destroyed.
  QObject::connect(key, &QShortcut::activated, &print, [&print] {
    if (print.isVisible() && print.isEnabled()) print.click();
  });
}

PrintTarget& landscape_printer() {
  static LandscapePrinter printer;
  return printer;
}

Font paper_font(Font window_font) {
  // At 100 paper pixels an inch, a height of 24 becomes 25.
  window_font.height = window_font.height * platform::PaperPixelsPerInch / ScreenPixelsPerInch;
  return window_font;
}

}  // namespace kestrova::ui
