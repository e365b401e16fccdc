// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Tab_data.h"

#include <QFrame>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QSignalBlocker>
#include <QStyle>
#include <QWheelEvent>
#include <algorithm>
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
#include "ui/page_printing.h"

namespace kestrova::ui {

namespace {

// Draws the table of designs from DesignState and ResultsList, on the window or on a printed page,
// and lets the user pick a design by key, wheel, mouse or scroll bar. These inputs all set the
// scroll bar's value, and its handler ScrollBar1Change() stores DesignState.SelectedDesign and
// redraws. In the other direction, drawing moves the bar to the stored selection with its signals
// blocked. Each window drawing also keeps its layout, against which later mouse clicks are tested.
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

// The keys that move the selection and their steps in rows; Home and End go
// to the ends of the run.
struct SelectionKey {
  Qt::Key key;
  // Positive steps go down the table, towards higher positions.
  int step;
};
// DataTableScrollMax is the bar's highest position, so a step of that size covers the whole table
// from wherever the selection stands.
constexpr SelectionKey SelectionKeys[] = {
    {Qt::Key_Up, -1},
    {Qt::Key_Down, 1},
    {Qt::Key_PageUp, -DataTableRows},
    {Qt::Key_PageDown, DataTableRows},
    {Qt::Key_Home, -DataTableScrollMax},
    {Qt::Key_End, DataTableScrollMax},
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
  // Applies to clicks in the bar's trough; the Page Up and Page Down keys step by DataTableRows
  // instead.
  scroll_bar_->setPageStep(20);
  // valueChanged is sent only when the value differs, so picking the selected row again redraws
  // nothing.
  connect(scroll_bar_, &QScrollBar::valueChanged, this, &TDataForm1::ScrollBar1Change);
  for (int k = 0; k < 5; ++k) {
    buttons_[k] = new QPushButton(latin1(Buttons[k].caption), this);
    buttons_[k]->setObjectName(Buttons[k].name);
    connect(buttons_[k], &QPushButton::clicked, this, Buttons[k].handler);
  }
  csv_button_ = new QPushButton("EXPORT CSV", this);
  csv_button_->setObjectName("CsvBtn");
  connect(csv_button_, &QPushButton::clicked, this, &TDataForm1::CsvBtnClick);
  mas_button_ = new QPushButton("MAS", this);
  mas_button_->setObjectName("MasBtn");
  connect(mas_button_, &QPushButton::clicked, this, &TDataForm1::MasBtnClick);
  space_button_->setObjectName("DesignSpaceBtn");
  connect(space_button_, &QPushButton::clicked, this, &TDataForm1::DesignSpaceBtnClick);
  add_selection_keys();
  // Relies on PRINT being the first entry of Buttons.
  print_on_ctrl_p(*buttons_[0]);
  // Must come last, because it places the buttons and so needs all of them to exist.
  FormCreate();
}

TDataForm1::~TDataForm1() = default;

void TDataForm1::FormCreate() {
  const platform::ScreenSize screen = platform::screen_size();
  const int sw = screen.width;
  const int sh = screen.height;
  // Set before place_buttons(), which derives the button height and the bar's position from it.
  font_pixels_ = data_table_font(sw).height;
  apply_layout_font(*this, LayoutFont{"Arial", font_pixels_, true});
  // Low screens give the window a larger share: 720 pixels give a height of 576, which with the
  // top at 120 ends at 696. A screen of 1080 gives 723.
  const int height = static_cast<int>((sh <= 720 ? 0.8 : 0.67) * sh);
  setGeometry(static_cast<int>(0.025 * sw), static_cast<int>(0.167 * sh),
              static_cast<int>(0.95 * sw), height);
  place_buttons();
}

// Finds a button by its object name, first in the bar and then among the three above it. An
// unknown name gives nullptr, so callers must pass an existing name or check the result.
QPushButton* TDataForm1::button(const char* name) const {
  for (int k = 0; k < 5; ++k)
    if (std::strcmp(Buttons[k].name, name) == 0) return buttons_[k];
  if (std::strcmp(name, "CsvBtn") == 0) return csv_button_;
  if (std::strcmp(name, "MasBtn") == 0) return mas_button_;
  if (std::strcmp(name, "DesignSpaceBtn") == 0) return space_button_;
  return nullptr;
}

// Window-wide, so the keys move the selection whichever button has the focus;
// without them the arrows only walked the focus along the buttons.
void TDataForm1::add_selection_keys() {
  for (const SelectionKey& key : SelectionKeys) {
    auto* shortcut = new QShortcut(QKeySequence(key.key), this);
    shortcut->setContext(Qt::WindowShortcut);
    // The step is copied into the handler, while the selection and the design count are read
    // afresh at each key press.
    connect(shortcut, &QShortcut::activated, this, [this, step = key.step] {
      select_design(data_table_step(DesignState.SelectedDesign, DesignState.DesignCount, step));
    });
  }
}

// Goes through the scroll bar instead of writing the design state, so storing, redrawing and
// updating the design space window happen in one place. The bar also limits the position to its
// range.
void TDataForm1::select_design(int position) { scroll_bar_->setValue(position); }

void TDataForm1::wheelEvent(QWheelEvent* event) {
  // One row per notch (120 eighths of a degree); finer wheels add up to one.
  wheel_delta_ += event->angleDelta().y();
  // Three events of 50 add up to 50, 100 and 150: the third gives one notch and leaves 30 for
  // later. Division rounds towards zero, so turning the other way works alike. A positive notch
  // moves up the table, hence the minus sign in the step.
  const int notches = wheel_delta_ / 120;
  wheel_delta_ -= notches * 120;
  if (notches != 0)
    select_design(data_table_step(DesignState.SelectedDesign, DesignState.DesignCount, -notches));
  // Accepting the event keeps it from being passed on to a parent widget.
  event->accept();
}

void TDataForm1::mousePressEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  // Uses the layout of the last window drawing. Positions below 0 or past the last design select
  // nothing.
  const int position = data_table_position_at(layout_, at.x(), at.y());
  if (event->button() == Qt::LeftButton && position >= 0 && position < DesignState.DesignCount)
    select_design(position);
  QWidget::mousePressEvent(event);
}

// Takes the same source as font_pixels_, so the drawn text and the button sizes agree.
Font TDataForm1::window_font() const { return data_table_font(platform::screen_size().width); }

void TDataForm1::place_buttons() {
  bevel_->setGeometry(0, 0, width(), 2);
  const DataTableButtons bar = data_table_buttons(frameGeometry().width());
  // With a 16-pixel font the bar starts at 36 * 16 = 576 and is 32 high. The upper row starts at
  // 576 - 32 - 8 = 536 and ends 8 pixels above the bar.
  const int height = font_pixels_ * 2;
  for (int k = 0; k < 5; ++k)
    buttons_[k]->setGeometry(bar.Left[k], button_bar_top(font_pixels_), bar.Width, height);
  // DESIGN SPACE and the export stand above the bar's right end, beside the
  // status lines: a row under the bar would fall off the window on small screens.
  const int above = button_bar_top(font_pixels_) - height - font_pixels_ / 2;
  // The upper buttons reuse the bar's columns, standing over T RISE, INDUCTANCE and DISPLAY
  // ELECTRICAL.
  space_button_->setGeometry(bar.Left[4], above, bar.Width, height);
  csv_button_->setGeometry(bar.Left[3], above, bar.Width, height);
  mas_button_->setGeometry(bar.Left[2], above, bar.Width, height);
}

void TDataForm1::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  place_buttons();
}

// The bar shows the selection wherever it was set: a new run starts at the
// top, a design file brings its own.
void TDataForm1::bar_follows_selection() {
  if (scroll_bar_->value() == DesignState.SelectedDesign) return;
  // Without this, setValue() would run ScrollBar1Change(), which asks for a redraw in the middle
  // of drawing.
  const QSignalBlocker quiet(scroll_bar_);
  scroll_bar_->setValue(DesignState.SelectedDesign);
}

void TDataForm1::FormActivate() {
  bar_follows_selection();
  draw_now();
}

void TDataForm1::draw_on_window(Canvas& canvas) {
  setWindowTitle(data_table_caption(DesignState.DataTableView));
  canvas.font = window_font();
  canvas.pen = {colors::Black, 1};
  bar_follows_selection();
  DataTableRequest request;
  request.ScrollBarWidth = scroll_bar_->sizeHint().width();
  request.TimeText = local_time_text();
  // Kept in layout_ because mousePressEvent() needs it to turn a point into a row.
  layout_ = draw_data_table(canvas, {DesignState, ResultsList}, request);
  const DataTableLayout& layout = layout_;
  const QRect place(layout.ScrollBarLeft, layout.ScrollBarTop, request.ScrollBarWidth,
                    layout.ScrollBarHeight);
  // Moving the bar only when its place has changed avoids needless events from within a paint.
  if (scroll_bar_->geometry() != place) scroll_bar_->setGeometry(place);
}

// Leaves layout_ alone, so printing does not disturb how clicks on the window are matched to rows.
void TDataForm1::draw_on_page(Canvas& page) {
  DataTableRequest request;
  request.Surface = PageSurface::Paper;
  request.TimeText = local_time_text();
  draw_data_table(page, {DesignState, ResultsList}, request);
}

void TDataForm1::paintEvent(QPaintEvent*) { paint_window(); }

void TDataForm1::ScrollBar1Change() {
  DesignState.SelectedDesign = std::clamp(scroll_bar_->value(), 0, DataTableScrollMax);
  draw_now();
  // design_space_ stays null until its button is first pressed.
  if (design_space_) design_space_->update();  // its mark follows the selection
}

void TDataForm1::PrintBtnClick() { print_page(); }

void TDataForm1::ELECTRICALClick() {
  // The view is kept in the design state, which both the window and the printed page draw from, so
  // a printout shows the view chosen last. View 0 is electrical and view 1 dimensions.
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

void TDataForm1::MasBtnClick() { export_selected_design_mas(); }

// The window is made at the first click and kept, so later clicks show the same one again.
void TDataForm1::DesignSpaceBtnClick() {
  // A click on a point moves the scroll bar, which selects and redraws.
  if (!design_space_)
    design_space_ = new TDesignSpaceForm(this, [this](int row) { scroll_bar_->setValue(row); });
  design_space_->show_form();
}

}  // namespace kestrova::ui
