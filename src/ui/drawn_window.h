// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "plot/canvas.h"

class QWidget;

namespace kestrova::ui {

class PrintTarget;

// A window that draws its page itself: on the screen at every paint, and once
// on a landscape page of the printer when a print is requested. The page gets
// the window's font at paper size and a black pen.
class DrawnWindow {
 public:
  explicit DrawnWindow(QWidget& window);
  virtual ~DrawnWindow() = default;
  DrawnWindow(const DrawnWindow&) = delete;
  DrawnWindow& operator=(const DrawnWindow&) = delete;

  // Where a print's page goes (the printer unless a test gives another).
  void set_print_target(PrintTarget* target) { print_target_ = target; }
  // Tests: the window's drawings (paints included) go to this canvas instead
  // of the screen.
  void set_window_canvas(Canvas* canvas) { window_canvas_ = canvas; }

 protected:
  virtual Font window_font() const = 0;
  virtual void draw_on_window(Canvas& canvas) = 0;
  virtual void draw_on_page(Canvas& page) = 0;

  bool print_requested() const { return print_requested_; }
  // The body of the window's paint event.
  void paint_window();
  // The drawing routine: the page while a print is requested (which it then
  // ends), else the window.
  void draw_now();
  // Prints the page, then draws the window again.
  void print_page();

 private:
  QWidget& window_;
  PrintTarget* print_target_;
  Canvas* window_canvas_ = nullptr;
  bool print_requested_ = false;
};

}  // namespace kestrova::ui
