// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

#include "ui/drawn_window.h"
#include "ui/form.h"

class QLabel;
class QPushButton;

namespace kestrova::ui {

// The graph window: one graph at a time, of the kind, material and source the
// opener left in the design state. Every paint draws it again at the window's
// size; PRINT GRAPH prints it on a landscape page with its title, axis names
// and the time.
class TGraphicsForm : public QWidget, public Form, public DrawnWindow {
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
  bool GraphPrintRequested() const { return print_requested(); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  Font window_font() const override;
  // The window shows PRINT GRAPH again.
  void draw_on_window(Canvas& canvas) override;
  void draw_on_page(Canvas& page) override;
  void draw_graph_telling_once(Canvas& canvas, bool paper);
  void set_captions();
  void place_controls();

  QLabel* title_;
  QLabel* x_name_;
  QLabel* y_name_;
  QPushButton* print_button_;
  bool messages_told_ = false;
};

}  // namespace kestrova::ui
