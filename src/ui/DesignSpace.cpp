// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/DesignSpace.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <algorithm>
#include <utility>

#include "platform/qpainter_canvas.h"
#include "platform/screen.h"
#include "state/design_state.h"
#include "ui/layout_table.h"

namespace kestrova::ui {

namespace {
// Plots the designs of the last run by volume or price against loss and reports the row of a
// clicked point to the callback given at construction. Painting and hit testing each build their
// view from the current measure and window size, so a point is found where it was drawn. The
// button flips the measure, and its caption names the one a click would bring, not the one shown.
const char* measure_caption(SpaceMeasure shown) {
  return shown == SpaceMeasure::CoreVolume ? "SHOW PRICE" : "SHOW VOLUME";
}
}  // namespace

TDesignSpaceForm::TDesignSpaceForm(QWidget* parent, std::function<void(int)> select)
    : QWidget(parent, Qt::Window),
      Form(static_cast<QWidget&>(*this)),
      select_(std::move(select)),
      measure_button_(new QPushButton(latin1(measure_caption(measure_)), this)) {
  setObjectName("DesignSpaceForm");
  setWindowTitle("DESIGN SPACE");
  set_background(*this, colors::White);
  measure_button_->setObjectName("MeasureBtn");
  connect(measure_button_, &QPushButton::clicked, this, &TDesignSpaceForm::MeasureBtnClick);
  const platform::ScreenSize screen = platform::screen_size();
  // Set before place_button, which measures the captions in the button's font. A screen exactly
  // 1200 wide still gets the smaller size.
  apply_layout_font(*this, LayoutFont{"Arial", screen.width > 1200 ? 16 : 13, true});
  // Leaves an eighth of the screen free on each side: 1920 x 1080 gives a window of 1440 x 810 at
  // (240, 135).
  setGeometry(screen.width / 8, screen.height / 8, 3 * screen.width / 4, 3 * screen.height / 4);
  place_button();
}

void TDesignSpaceForm::place_button() {
  // Wide enough for either caption, so the button does not move when it flips.
  const QFontMetrics metrics(measure_button_->font());
  QSize size = measure_button_->sizeHint();
  size.setWidth(std::max(size.width(), metrics.horizontalAdvance(latin1("SHOW VOLUME")) +
                                           2 * metrics.averageCharWidth() + 8));
  measure_button_->setGeometry(width() - size.width() - 12, height() - size.height() - 8,
                               size.width(), size.height());
}

void TDesignSpaceForm::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  place_button();
}

void TDesignSpaceForm::FormActivate() { update(); }

void TDesignSpaceForm::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  platform::QPainterCanvas canvas(painter, width(), height());
  draw_design_space_page(canvas, design_space_view(measure_, DesignState.SelectedDesign));
}

void TDesignSpaceForm::mousePressEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  PointClick(at.x(), at.y());
}

void TDesignSpaceForm::PointClick(int x, int y) {
  // The view for the search is built with -1 as the selected design, so the search does not depend
  // on the current selection.
  const int row = design_space_hit(width(), height(), design_space_view(measure_, -1), x, y);
  // A negative row means that no point was hit; the selection then stays as it is.
  if (row < 0) return;
  select_(row);
  // This only queues a paint, which then reads DesignState.SelectedDesign as the callback left it.
  update();
}

void TDesignSpaceForm::MeasureBtnClick() {
  measure_ = measure_ == SpaceMeasure::CoreVolume ? SpaceMeasure::Price : SpaceMeasure::CoreVolume;
  // Has to follow the flip, as the caption is made from the new measure.
  measure_button_->setText(latin1(measure_caption(measure_)));
  update();
}

}  // namespace kestrova::ui
