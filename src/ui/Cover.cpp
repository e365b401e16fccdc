// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Cover.h"

#include <QKeyEvent>
#include <QPainter>

#include "platform/qpainter_canvas.h"
#include "platform/screen.h"
#include "ui/label_click.h"
#include "ui/layout_table.h"
#include "ui/logo.h"

namespace kestrova::ui {

namespace {

struct CoverLine {
  const char* text;
  int height_thirds;  // font height in thirds of T
};

constexpr CoverLine TitleLines[] = {
    {"Inductor", 3}, {"Design Software", 3},   {"Using", 1},
    {"Kestrova", 2}, {"Iron Powder Cores", 2},
};
constexpr const char* ClosingLine = "Click or press any key";

// The logo picture, stretched over its bounds.
class LogoPicture : public QWidget {
 public:
  explicit LogoPicture(QWidget* parent) : QWidget(parent) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    paint_logo(painter, QRectF(rect()));
  }
};

}  // namespace

void draw_cover_title(Canvas& canvas, int client_width, int client_height) {
  const int t = client_height / 8;
  // The window is black, so the text cells need no fill of their own; a fill
  // would also cut the descenders of a line off with the next line's cell,
  // which is taller than the font height the lines are spaced by.
  canvas.brush = {colors::Black, BrushStyle::Clear};
  canvas.font.name = "Impact";
  canvas.font.color = colors::Red;
  canvas.font.bold = false;
  int y = client_height / 8;
  for (const CoverLine& line : TitleLines) {
    // T x 2 / 3 is (T x 2) / 3 in whole pixels, not 2 x (T / 3).
    canvas.font.height = t * line.height_thirds / 3;
    const int x = (client_width - canvas.text_width(line.text)) / 2;
    canvas.text_out(x, y, line.text);
    y += canvas.font.height;
  }
  const int x = static_cast<int>(0.55 * client_width);
  y += client_height / 3;
  canvas.font.name = "Arial";
  canvas.font.height = t / 3;
  canvas.font.color = colors::White;
  canvas.text_out(x, y, ClosingLine);
}

TCoverForm::TCoverForm(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint),
      Form(static_cast<QWidget&>(*this)),
      image_(new LogoPicture(this)) {
  setObjectName("CoverForm");
  image_->setObjectName("Image1");
  on_label_click(*image_, [this] { FormClick(); });
  setFocusPolicy(Qt::StrongFocus);
  FormCreate();
}

void TCoverForm::FormCreate() {
  const platform::ScreenSize screen = platform::screen_size();
  setGeometry(0, 0, screen.width, screen.height);
  set_background(*this, colors::Black);
  const int cw = width();
  const int ch = height();
  image_->setGeometry(static_cast<int>(0.25 * cw), static_cast<int>(0.65 * ch),
                      static_cast<int>(0.5 * cw), static_cast<int>(0.21 * ch));
  show_form();
}

void TCoverForm::FormActivate() {
  update();
  show();
}

void TCoverForm::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::TextAntialiasing);
  platform::QPainterCanvas canvas(painter, width(), height());
  draw_cover_title(canvas, width(), height());
}

void TCoverForm::FormClick() { hide(); }
void TCoverForm::FormKeyDown() { hide(); }

void TCoverForm::mouseReleaseEvent(QMouseEvent*) { FormClick(); }
void TCoverForm::keyPressEvent(QKeyEvent*) { FormKeyDown(); }

}  // namespace kestrova::ui
