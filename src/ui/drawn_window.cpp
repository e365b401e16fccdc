// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/drawn_window.h"

#include <QPainter>
#include <QWidget>

#include "platform/qpainter_canvas.h"
#include "ui/page_printing.h"

namespace kestrova::ui {

DrawnWindow::DrawnWindow(QWidget& window) : window_(window), print_target_(&landscape_printer()) {}

void DrawnWindow::paint_window() {
  if (window_canvas_) {
    draw_on_window(*window_canvas_);
    return;
  }
  QPainter painter(&window_);
  platform::QPainterCanvas canvas(painter, window_.width(), window_.height());
  draw_on_window(canvas);
}

void DrawnWindow::draw_now() {
  if (print_requested_) {
    print_requested_ = false;
    if (Canvas* page = print_target_->begin_page(&window_)) {
      page->font = paper_font(window_font());
      page->pen = {colors::Black, 1};
      draw_on_page(*page);
      print_target_->end_page();
    }
    return;
  }
  // A hidden window has no paint event; a test's canvas is drawn at once.
  if (window_canvas_ && !window_.isVisible()) {
    draw_on_window(*window_canvas_);
    return;
  }
  window_.repaint();
}

void DrawnWindow::print_page() {
  print_requested_ = true;
  draw_now();  // the page
  draw_now();  // and the window again
}

}  // namespace kestrova::ui
