// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

#include "plot/canvas.h"
#include "ui/form.h"

namespace kestrova::ui {

// The lines of the cover's title, drawn on a client area of the given size:
// five centred red lines in the display face from an eighth of the height
// down, and the closing line in white further down at 55 % of the width.
void draw_cover_title(Canvas& canvas, int client_width, int client_height);

// The full-screen cover shown at start-up in front of the main window until a
// click or a key; the main window's hidden CATALOG command shows it again.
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
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QWidget* image_;
};

}  // namespace kestrova::ui
