// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QWidget>
#include <future>

#include "plot/canvas.h"
#include "ui/form.h"

namespace kestrova::ui {

// The lines of the cover's title, drawn on a client area of the given size:
// five centred red lines in the display face from an eighth of the height
// down, and the closing line in white further down at 55 % of the width.
void draw_cover_title(Canvas& canvas, int client_width, int client_height);

// The cover's picture for a client area of the given size, in device pixels of
// the given ratio: the title on black with the logo below it. It takes only Qt's
// thread-safe image painting, so it can be drawn away from the GUI thread.
QImage draw_cover_picture(QSize client, qreal device_pixel_ratio);

// The full-screen cover shown at start-up in front of the main window until a
// click or a key; the main window's hidden CATALOG command shows it again.
// Its picture is drawn on a worker thread while the window is being made and
// mapped, so that its first paint only copies it.
class TCoverForm : public QWidget, public Form {
 public:
  explicit TCoverForm(QWidget* parent = nullptr);

  QWidget* Image1() const { return image_; }

  void FormCreate();
  void FormActivate() override;
  void FormClick();
  void FormKeyDown();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  std::future<QImage> drawing_;  // the picture on its way from the worker thread
  QImage picture_;
  QWidget* image_;
};

}  // namespace kestrova::ui
