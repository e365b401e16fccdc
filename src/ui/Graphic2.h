// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

#include "ui/form.h"

class QLabel;
class QPushButton;

namespace kestrova {
class Canvas;
}

namespace kestrova::ui {

class PrintTarget;

// The graph window: one graph at a time, of the kind, material and source the
// opener left in the design state. Every paint draws it again at the window's
// size; PRINT GRAPH prints it on a landscape page with its title, axis names
// and the time.
class TGraphicsForm : public QWidget, public Form {
 public:
  explicit TGraphicsForm(QWidget* parent = nullptr);
  ~TGraphicsForm() override;

  void FormCreate();
  void FormActivate() override;
  void FormResize();
  void Button_PrintGraphClick();

  QLabel* TitleLabel() const { return title_; }
  QLabel* X_Label() const { return x_name_; }
  QLabel* Y_label() const { return y_name_; }
  QPushButton* Button_PrintGraph() const { return print_button_; }
  bool GraphPrintRequested() const { return print_requested_; }

  // Where PRINT GRAPH's page goes (the printer unless a test gives another).
  void set_print_target(PrintTarget* target) { print_target_ = target; }
  // Tests: the window's drawings (paints included) go to this canvas instead
  // of the screen.
  void set_window_canvas(Canvas* canvas) { window_canvas_ = canvas; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  // The drawing routine: the page while a print is requested (which it then
  // ends), else the window, which shows PRINT GRAPH again.
  void draw_now();
  void draw_on_window(Canvas& canvas);
  void draw_graph_telling_once(Canvas& canvas, bool paper);
  void set_captions();
  void place_controls();

  QLabel* title_;
  QLabel* x_name_;
  QLabel* y_name_;
  QPushButton* print_button_;
  PrintTarget* print_target_;
  Canvas* window_canvas_ = nullptr;
  bool print_requested_ = false;
  bool messages_told_ = false;
};

}  // namespace kestrova::ui
