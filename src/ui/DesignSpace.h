// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>
#include <functional>

#include "pages/design_space_page.h"
#include "ui/form.h"

class QPushButton;

namespace kestrova::ui {

// The design space of the last run: every design as a point of core volume (or
// price) against total loss, the selected one marked. Clicking a point selects
// that design, as the data table's scroll bar would.
class TDesignSpaceForm : public QWidget, public Form {
 public:
  // `select` is told the row of a clicked design.
  TDesignSpaceForm(QWidget* parent, std::function<void(int row)> select);

  void FormActivate() override;
  void MeasureBtnClick();
  // A click at (x, y) of the window's drawing.
  void PointClick(int x, int y);

  SpaceMeasure measure() const { return measure_; }
  QPushButton* MeasureBtn() const { return measure_button_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void place_button();

  std::function<void(int)> select_;
  // Before the button: its caption is made from the measure.
  SpaceMeasure measure_ = SpaceMeasure::CoreVolume;
  QPushButton* measure_button_;
};

}  // namespace kestrova::ui
