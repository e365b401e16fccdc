// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/reference_table.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QLayout>
#include <QScrollBar>
#include <QStyleOptionHeader>
#include <QTableWidget>
#include <algorithm>

#include "platform/screen.h"
#include "state/messages.h"
#include "ui/layout_table.h"

namespace kestrova::ui {

namespace {

constexpr int SortValueRole = Qt::UserRole + 1;

// Sorts numbers by their value, not by their text ("10.0" after "9.5").
class ReferenceItem : public QTableWidgetItem {
 public:
  explicit ReferenceItem(const ReferenceCell& cell)
      : QTableWidgetItem(QString::fromLatin1(cell.Text.c_str())) {
    if (cell.Numeric) {
      setData(SortValueRole, cell.Value);
      setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
  }
  bool operator<(const QTableWidgetItem& other) const override {
    const QVariant mine = data(SortValueRole), theirs = other.data(SortValueRole);
    if (mine.isValid() && theirs.isValid()) return mine.toDouble() < theirs.toDouble();
    return text() < other.text();
  }
};

// Qt widens every section by the sort indicator's room while indicators are
// shown, though only the sorted section draws one: at 1024 pixels that room
// pushed the wire table's last column out of the window. Only the sorted
// section keeps it.
class ReferenceHeader : public QHeaderView {
 public:
  explicit ReferenceHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {
    setSectionsClickable(true);
    setHighlightSections(true);
  }

 protected:
  QSize sectionSizeFromContents(int logical) const override {
    QSize size = QHeaderView::sectionSizeFromContents(logical);
    if (isSortIndicatorShown() && logical != sortIndicatorSection()) {
      QStyleOptionHeader option;
      initStyleOption(&option);
      size.rwidth() -= size.height() + style()->pixelMetric(QStyle::PM_HeaderMargin, &option, this);
    }
    return size;
  }
};

}  // namespace

ReferenceCell numeric_cell(const char* format, double value) {
  return {message_text(format, value), true, value};
}

void style_reference_window(QWidget& window, QTableWidget& table, const char* name,
                            const char* caption) {
  window.setObjectName(name);
  window.setWindowTitle(caption);
  set_background(window, colors::Silver);
  apply_layout_font(window, LayoutFont{"Arial", 13, true});
  table.setFont(layout_qfont(LayoutFont{"Arial", 13}));
  // Rows as tall as their text and a little air, not the style's default.
  QHeaderView& rows = *table.verticalHeader();
  rows.setMinimumSectionSize(1);
  rows.setDefaultSectionSize(QFontMetrics(table.font()).height() + 4);
}

QTableWidget* make_reference_table_widget() {
  auto* widget = new QTableWidget;
  widget->setHorizontalHeader(new ReferenceHeader(widget));
  widget->setEditTriggers(QAbstractItemView::NoEditTriggers);
  widget->setSelectionBehavior(QAbstractItemView::SelectRows);
  widget->setSelectionMode(QAbstractItemView::SingleSelection);
  widget->verticalHeader()->setVisible(false);
  widget->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  // The last column takes up what the window is wider than the columns.
  widget->horizontalHeader()->setStretchLastSection(true);
  widget->setAlternatingRowColors(true);
  return widget;
}

void fill_reference_table(QTableWidget& widget, const ReferenceTable& table) {
  widget.setSortingEnabled(false);
  widget.clear();
  widget.setColumnCount(static_cast<int>(table.Headers.size()));
  widget.setRowCount(static_cast<int>(table.Rows.size()));
  QStringList headers;
  for (const std::string& header : table.Headers) headers << QString::fromLatin1(header.c_str());
  widget.setHorizontalHeaderLabels(headers);
  for (int r = 0; r < static_cast<int>(table.Rows.size()); ++r)
    for (int c = 0; c < static_cast<int>(table.Rows[r].size()); ++c)
      widget.setItem(r, c, new ReferenceItem(table.Rows[r][c]));
  widget.setSortingEnabled(true);
  widget.horizontalHeader()->setSortIndicatorShown(true);
}

void fit_window_to_table(QWidget& window, QTableWidget& table) {
  table.resizeColumnsToContents();
  int columns = 0;
  for (int c = 0; c < table.columnCount(); ++c) columns += table.columnWidth(c);
  const QMargins margins = window.layout() ? window.layout()->contentsMargins() : QMargins();
  // Room for the sort indicator of the one section a click sorts by.
  const QHeaderView& header = *table.horizontalHeader();
  const int indicator =
      header.sizeHint().height() + header.style()->pixelMetric(QStyle::PM_HeaderMargin);
  const int chrome = table.verticalScrollBar()->sizeHint().width() + 2 * table.frameWidth() +
                     margins.left() + margins.right() + indicator + 4;
  // As wide as the columns need, up to the screen less the window manager's
  // borders: nine tenths of a 1024-pixel screen cut the catalog's last column.
  // Never narrower than the window's own rows need (the catalog's filters are
  // wider than its columns): the layout would widen the window to the right of
  // the place centred for the narrower width.
  constexpr int Borders = 8;
  const platform::ScreenSize screen = platform::screen_size();
  const int width = std::max(std::min(columns + chrome, screen.width - Borders),
                             window.minimumSizeHint().width());
  window.setGeometry(std::max(0, (screen.width - width) / 2), window.y(), width, window.height());
}

}  // namespace kestrova::ui
