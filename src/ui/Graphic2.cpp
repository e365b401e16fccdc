// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Graphic2.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <string>
#include <utility>
#include <vector>

#include "pages/graph_page.h"
#include "pages/page_time.h"
#include "platform/screen.h"
#include "state/design_state.h"
#include "state/messages.h"
#include "ui/layout_table.h"
#include "ui/page_printing.h"

namespace kestrova::ui {

namespace {

const LayoutFont TitleFont{"Arial", 16, true};
const LayoutFont AxisNameFont{"Arial", 16, true};
const LayoutFont YNameFont{"Arial Narrow", 12, true};
const LayoutFont WindowFont{"Arial Narrow", 13, true};

QLabel* make_label(QWidget* parent, const char* name, const LayoutFont& font,
                   Qt::Alignment alignment) {
  auto* label = new QLabel(parent);
  label->setObjectName(name);
  apply_layout_font(*label, font);
  label->setAlignment(alignment);
  // The graph is drawn under the labels; they only add their text.
  label->setAttribute(Qt::WA_TranslucentBackground);
  return label;
}

}  // namespace

TGraphicsForm::TGraphicsForm(QWidget* parent)
    : QWidget(parent, Qt::Window),
      Form(static_cast<QWidget&>(*this)),
      DrawnWindow(static_cast<QWidget&>(*this)),
      title_(make_label(this, "TitleLabel", TitleFont, Qt::AlignCenter)),
      x_name_(make_label(this, "X_Label", AxisNameFont, Qt::AlignCenter)),
      y_name_(make_label(this, "Y_label", YNameFont, Qt::AlignLeft | Qt::AlignVCenter)),
      print_button_(new QPushButton("PRINT GRAPH", this)) {
  setObjectName("GraphicsForm");
  setWindowTitle("Graphics");
  set_background(*this, colors::ButtonFace);
  apply_layout_font(*this, WindowFont);
  title_->setText("TITLE");
  title_->setWordWrap(true);
  y_name_->setCursor(Qt::PointingHandCursor);
  print_button_->setObjectName("Button_PrintGraph");
  print_button_->hide();
  connect(print_button_, &QPushButton::clicked, this, &TGraphicsForm::Button_PrintGraphClick);
  print_on_ctrl_p(*print_button_);
  FormCreate();
}

TGraphicsForm::~TGraphicsForm() = default;

void TGraphicsForm::FormCreate() {
  const platform::ScreenSize screen = platform::screen_size();
  setGeometry(screen.width / 8, screen.height / 4, 3 * screen.width / 4, 2 * screen.height / 3);
  place_controls();
}

// The labels keep to the margins the plot frame leaves: the title above its
// top (a twelfth of the height), the x name below the tick labels. The y name
// heads the y tick labels above the plot's top-left corner, on one line, where
// the printed page has it: the left margin (a twentieth of the width) squeezed
// it against the window's edge and broke it over two or three lines.
void TGraphicsForm::place_controls() {
  const int w = width();
  const int h = height();
  title_->setGeometry(0, 0, w, std::max(h / 12 - 4, title_->sizeHint().height()));
  const int x_name_height = x_name_->sizeHint().height();
  x_name_->setGeometry(0, h - x_name_height - 2, w, x_name_height);
  const int y_name_height = y_name_->fontMetrics().height();
  y_name_->setGeometry(w / 36, std::max(0, h / 12 - 3 * y_name_height / 2), w / 3, y_name_height);
  const QSize button = print_button_->sizeHint();
  print_button_->setGeometry(w - button.width() - 8, h - button.height() - 4, button.width(),
                             button.height());
}

void TGraphicsForm::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  FormResize();
}

void TGraphicsForm::FormResize() {
  place_controls();
  update();
}

void TGraphicsForm::FormActivate() { draw_now(); }

void TGraphicsForm::set_captions() {
  const GraphCaptions captions = graph_captions(DesignState.GraphKind);
  title_->setText(latin1(captions.Title));
  x_name_->setText(latin1(captions.XName));
  y_name_->setText(latin1(captions.YName));
}

// The graph is drawn again at every paint, and with it the aging data check of
// a design graph. Its message is told once per opening, after the paint: a
// modal box inside a paint would itself cause the paint that shows it again.
void TGraphicsForm::draw_graph_telling_once(Canvas& canvas, bool paper) {
  std::vector<std::pair<std::string, std::string>> messages;
  const MessageSink previous =
      set_message_sink([&messages](const std::string& text, const std::string& title) {
        messages.emplace_back(text, title);
      });
  if (paper)
    draw_graph_page(canvas, graph_view(), local_time_text());
  else
    draw_graph(canvas, PageSurface::Window, graph_view());
  set_message_sink(previous);
  if (messages_told_ || messages.empty()) return;
  messages_told_ = true;
  QTimer::singleShot(0, this, [messages] {
    for (const auto& [text, title] : messages) show_message(text, title);
  });
}

Font TGraphicsForm::window_font() const { return graph_window_font(); }

void TGraphicsForm::draw_on_window(Canvas& canvas) {
  set_captions();
  canvas.font = window_font();
  draw_graph_telling_once(canvas, false);
  print_button_->setVisible(true);
}

void TGraphicsForm::draw_on_page(Canvas& page) { draw_graph_telling_once(page, true); }

void TGraphicsForm::closeEvent(QCloseEvent* event) {
  // Every opener closes the window first: the next graph tells its own messages.
  messages_told_ = false;
  QWidget::closeEvent(event);
}

void TGraphicsForm::paintEvent(QPaintEvent*) { paint_window(); }

void TGraphicsForm::Button_PrintGraphClick() {
  print_button_->hide();
  print_page();  // the window shows the button again
}

}  // namespace kestrova::ui
