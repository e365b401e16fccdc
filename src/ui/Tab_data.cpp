// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Tab_data.h"

#include <QFrame>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <cstring>

#include "pages/page_time.h"
#include "platform/screen.h"
#include "state/design_state.h"
#include "state/messages.h"
#include "ui/DesignSpace.h"
#include "ui/design_document.h"
#include "ui/forms.h"
#include "ui/graph_opening.h"
#include "ui/layout_table.h"

namespace kestrova::ui {

namespace {

struct ButtonRow {
  const char* name;
  const char* caption;
  void (TDataForm1::*handler)();
};

// In the order the button bar places them.
const ButtonRow Buttons[5] = {
    {"PrintBtn", "PRINT", &TDataForm1::PrintBtnClick},
    {"DIMENSIONS", "DISPLAY DIMENSIONS", &TDataForm1::DIMENSIONSClick},
    {"ELECTRICAL", "DISPLAY ELECTRICAL", &TDataForm1::ELECTRICALClick},
    {"InductanceBtn", "INDUCTANCE", &TDataForm1::InductanceBtnClick},
    {"T_RiseBtn", "T RISE", &TDataForm1::T_RiseBtnClick},
};

// The bar sits below the table and its status lines (about 35 font heights).
int button_bar_top(int font_pixels) { return 36 * font_pixels; }

}  // namespace

TDataForm1::TDataForm1(QWidget* parent)
    : QWidget(parent, Qt::Window),
      Form(static_cast<QWidget&>(*this)),
      DrawnWindow(static_cast<QWidget&>(*this)),
      bevel_(new QFrame(this)),
      scroll_bar_(new QScrollBar(Qt::Vertical, this)),
      space_button_(new QPushButton(latin1("DESIGN SPACE"), this)) {
  setObjectName("DataForm1");
  setWindowTitle(data_table_caption(0));
  set_background(*this, colors::Silver);
  bevel_->setObjectName("Bevel1");
  bevel_->setFrameShape(QFrame::HLine);
  bevel_->setFrameShadow(QFrame::Sunken);
  scroll_bar_->setObjectName("ScrollBar1");
  scroll_bar_->setRange(0, DataTableScrollMax);
  scroll_bar_->setPageStep(20);
  connect(scroll_bar_, &QScrollBar::valueChanged, this, &TDataForm1::ScrollBar1Change);
  for (int k = 0; k < 5; ++k) {
    buttons_[k] = new QPushButton(latin1(Buttons[k].caption), this);
    buttons_[k]->setObjectName(Buttons[k].name);
    connect(buttons_[k], &QPushButton::clicked, this, Buttons[k].handler);
  }
  csv_button_ = new QPushButton("EXPORT CSV", this);
  csv_button_->setObjectName("CsvBtn");
  connect(csv_button_, &QPushButton::clicked, this, &TDataForm1::CsvBtnClick);
  space_button_->setObjectName("DesignSpaceBtn");
  connect(space_button_, &QPushButton::clicked, this, &TDataForm1::DesignSpaceBtnClick);
  FormCreate();
}

TDataForm1::~TDataForm1() = default;

void TDataForm1::FormCreate() {
  const platform::ScreenSize screen = platform::screen_size();
  const int sw = screen.width;
  const int sh = screen.height;
  font_pixels_ = data_table_font(sw).height;
  apply_layout_font(*this, LayoutFont{"Arial", font_pixels_, true});
  const int height = static_cast<int>((sh <= 720 ? 0.8 : 0.67) * sh);
  setGeometry(static_cast<int>(0.025 * sw), static_cast<int>(0.167 * sh),
              static_cast<int>(0.95 * sw), height);
  place_buttons();
}

QPushButton* TDataForm1::button(const char* name) const {
  for (int k = 0; k < 5; ++k)
    if (std::strcmp(Buttons[k].name, name) == 0) return buttons_[k];
  if (std::strcmp(name, "CsvBtn") == 0) return csv_button_;
  if (std::strcmp(name, "DesignSpaceBtn") == 0) return space_button_;
  return nullptr;
}

Font TDataForm1::window_font() const { return data_table_font(platform::screen_size().width); }

void TDataForm1::place_buttons() {
  bevel_->setGeometry(0, 0, width(), 2);
  const DataTableButtons bar = data_table_buttons(frameGeometry().width());
  const int height = font_pixels_ * 2;
  for (int k = 0; k < 5; ++k)
    buttons_[k]->setGeometry(bar.Left[k], button_bar_top(font_pixels_), bar.Width, height);
  // DESIGN SPACE and the export stand above the bar's right end, beside the
  // status lines: a row under the bar would fall off the window on small screens.
  const int above = button_bar_top(font_pixels_) - height - font_pixels_ / 2;
  space_button_->setGeometry(bar.Left[4], above, bar.Width, height);
  csv_button_->setGeometry(bar.Left[3], above, bar.Width, height);
}

void TDataForm1::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  place_buttons();
}

void TDataForm1::FormActivate() { draw_now(); }

void TDataForm1::draw_on_window(Canvas& canvas) {
  setWindowTitle(data_table_caption(DesignState.DataTableView));
  canvas.font = window_font();
  canvas.pen = {colors::Black, 1};
  DataTableRequest request;
  request.ScrollPosition = scroll_bar_->value();
  request.ScrollBarWidth = scroll_bar_->sizeHint().width();
  request.TimeText = local_time_text();
  const DataTableLayout layout = draw_data_table(canvas, request);
  const QRect place(layout.ScrollBarLeft, layout.ScrollBarTop, request.ScrollBarWidth,
                    layout.ScrollBarHeight);
  if (scroll_bar_->geometry() != place) scroll_bar_->setGeometry(place);
}

void TDataForm1::draw_on_page(Canvas& page) {
  DataTableRequest request;
  request.Surface = PageSurface::Paper;
  request.ScrollPosition = scroll_bar_->value();
  request.TimeText = local_time_text();
  draw_data_table(page, request);
}

void TDataForm1::paintEvent(QPaintEvent*) { paint_window(); }

void TDataForm1::ScrollBar1Change() {
  draw_now();
  if (design_space_) design_space_->update();  // its mark follows the selection
}

void TDataForm1::PrintBtnClick() { print_page(); }

void TDataForm1::ELECTRICALClick() {
  DesignState.DataTableView = 0;
  setWindowTitle(data_table_caption(0));
  setEnabled(true);
  draw_now();
}

void TDataForm1::DIMENSIONSClick() {
  DesignState.DataTableView = 1;
  setWindowTitle(data_table_caption(1));
  setEnabled(true);
  draw_now();
}

void TDataForm1::InductanceBtnClick() { open_graph_window(open_design_graph(InductanceVsCurrent)); }

void TDataForm1::T_RiseBtnClick() { open_graph_window(open_temperature_rise_graph()); }

void TDataForm1::CsvBtnClick() { export_data_table_csv(); }

void TDataForm1::DesignSpaceBtnClick() {
  // A click on a point moves the scroll bar, which selects and redraws.
  if (!design_space_)
    design_space_ = new TDesignSpaceForm(this, [this](int row) { scroll_bar_->setValue(row); });
  design_space_->show_form();
}

}  // namespace kestrova::ui
