// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Cover.h"

#include <QFontDatabase>
#include <QKeyEvent>
#include <QPainter>
#include <exception>
#include <system_error>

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

// Where the logo goes: a half-width band centred below the title.
QRect logo_bounds(QSize client) {
  const int cw = client.width();
  const int ch = client.height();
  return {static_cast<int>(0.25 * cw), static_cast<int>(0.65 * ch), static_cast<int>(0.5 * cw),
          static_cast<int>(0.21 * ch)};
}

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
      image_(new QWidget(this)) {
  setObjectName("CoverForm");
  image_->setObjectName("Image1");
  on_label_click(*image_, [this] { FormClick(); });
  setFocusPolicy(Qt::StrongFocus);
  FormCreate();
}

namespace {

QImage black_picture(QSize client, qreal device_pixel_ratio) {
  QImage picture(client * device_pixel_ratio, QImage::Format_RGB32);
  picture.setDevicePixelRatio(device_pixel_ratio);
  picture.fill(Qt::black);
  return picture;
}

void paint_cover(QImage& picture, QSize client) {
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::TextAntialiasing);
  platform::QPainterCanvas canvas(painter, client.width(), client.height());
  draw_cover_title(canvas, client.width(), client.height());
  paint_logo(painter, QRectF(logo_bounds(client)));
}

// The picture as the start-up draws it on a worker thread: the font database
// loads on a second one while the first lays out the picture's memory.
QImage draw_cover_picture_at_start(QSize client, qreal device_pixel_ratio) {
  std::future<void> fonts = std::async(std::launch::async, [] { QFontDatabase::families(); });
  QImage picture = black_picture(client, device_pixel_ratio);
  fonts.get();
  paint_cover(picture, client);
  return picture;
}

}  // namespace

QImage draw_cover_picture(QSize client, qreal device_pixel_ratio) {
  QImage picture = black_picture(client, device_pixel_ratio);
  paint_cover(picture, client);
  return picture;
}

void TCoverForm::FormCreate() {
  const platform::ScreenSize screen = platform::screen_size();
  const QSize client(screen.width, screen.height);
  // The fonts' first loading and the large glyphs make the picture take longer
  // than mapping the window; drawn meanwhile, it is ready when the window is.
  try {
    drawing_ =
        std::async(std::launch::async, draw_cover_picture_at_start, client, devicePixelRatioF());
  } catch (const std::system_error&) {
    // No thread to be had: the first paint draws the picture itself.
  }
  setGeometry(QRect(QPoint(0, 0), client));
  set_background(*this, colors::Black);
  image_->setGeometry(logo_bounds(client));
  show_form();
}

void TCoverForm::FormActivate() {
  update();
  show();
}

void TCoverForm::paintEvent(QPaintEvent*) {
  if (drawing_.valid()) {
    try {
      picture_ = drawing_.get();
    } catch (const std::exception&) {
      picture_ = QImage();  // drawn again below
    }
  }
  // A picture drawn for another size or screen is drawn again for this one.
  const qreal ratio = devicePixelRatioF();
  if (picture_.isNull() || picture_.devicePixelRatio() != ratio ||
      picture_.deviceIndependentSize() != QSizeF(size()))
    picture_ = draw_cover_picture(size(), ratio);
  QPainter painter(this);
  painter.drawImage(0, 0, picture_);
}

// A hidden cover gives its picture's memory back; showing it again draws anew.
void TCoverForm::hideEvent(QHideEvent*) { picture_ = QImage(); }

void TCoverForm::FormClick() { hide(); }
void TCoverForm::FormKeyDown() { hide(); }

void TCoverForm::mouseReleaseEvent(QMouseEvent*) { FormClick(); }
void TCoverForm::keyPressEvent(QKeyEvent*) { FormKeyDown(); }

}  // namespace kestrova::ui
