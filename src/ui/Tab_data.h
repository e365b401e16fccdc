// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

#include "pages/data_table_page.h"
#include "ui/drawn_window.h"
#include "ui/form.h"

class QFrame;
class QPushButton;
class QScrollBar;

namespace kestrova::ui {

class TDesignSpaceForm;

// The design data table: the designs of the last run, ten rows around the
// selected one, as the electrical or the dimensional table, above the
// requirements they were made for. The window draws the table itself on every
// paint; its scroll bar selects the design that the graph commands use.
class TDataForm1 : public QWidget, public Form, public DrawnWindow {
 public:
  explicit TDataForm1(QWidget* parent = nullptr);
  ~TDataForm1() override;

  void FormCreate();
  // Activation draws the table again, with the view and results as they are.
  void FormActivate() override;

  void ScrollBar1Change();
  // The keys, the wheel and a click on a row move the selection through the
  // scroll bar, as dragging it does.
  void select_design(int position);
  void PrintBtnClick();
  void ELECTRICALClick();
  void DIMENSIONSClick();
  void InductanceBtnClick();
  void T_RiseBtnClick();
  void DesignSpaceBtnClick();
  // Writes the rows of the run as a CSV file (ui/design_document.h).
  void CsvBtnClick();
  // Writes the selected design as a MAS document (ui/design_document.h).
  void MasBtnClick();

  QScrollBar* ScrollBar1() const { return scroll_bar_; }
  // PrintBtn, ELECTRICAL, DIMENSIONS, InductanceBtn, T_RiseBtn, DesignSpaceBtn, CsvBtn.
  QPushButton* button(const char* name) const;
  // The design-space window, once DESIGN SPACE has opened it.
  TDesignSpaceForm* DesignSpaceForm() const { return design_space_; }
  bool TablePrintRequested() const { return print_requested(); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  Font window_font() const override;
  void draw_on_window(Canvas& canvas) override;
  void draw_on_page(Canvas& page) override;
  void place_buttons();
  void add_selection_keys();
  void bar_follows_selection();

  QFrame* bevel_;
  QScrollBar* scroll_bar_;
  QPushButton* buttons_[5];
  // Above the bar's last button: the candidates of the run side by side.
  QPushButton* space_button_;
  TDesignSpaceForm* design_space_ = nullptr;
  QPushButton* csv_button_;
  QPushButton* mas_button_;
  int font_pixels_ = 16;
  DataTableLayout layout_;
  int wheel_delta_ = 0;  // wheel turns not yet a whole row
};

}  // namespace kestrova::ui
