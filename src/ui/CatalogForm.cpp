// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/CatalogForm.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/screen.h"
#include "state/design_state.h"
#include "state/messages.h"
#include "state/trim_spaces.h"
#include "ui/forms.h"
#include "ui/layout_table.h"

namespace kestrova::ui {

namespace {

// First entry of both filter lists. FilterChange recognises it by its text, not its position, so
// both uses must share this constant.
constexpr const char* AllEntries = "ALL";
// These two indexes must follow the column order that catalog_table_text builds.
constexpr int PartColumn = 0;
constexpr int MaterialColumn = 1;

// Distinct texts in the order first met.
void add_once(std::vector<std::string>& list, const std::string& text) {
  if (std::find(list.begin(), list.end(), text) == list.end()) list.push_back(text);
}

}  // namespace

std::string part_size(const std::string& part_number) {
  const std::size_t start = part_number.find_first_of("0123456789");
  // A part number without a digit has an empty size.
  if (start == std::string::npos) return "";
  const std::size_t end = part_number.find_first_not_of("0123456789", start);
  // Only the first run of digits counts: in "T106-31A" it starts at 1 and ends at 4, giving "106",
  // and the 31 of the material is left out. Digits that run to the end of the text are taken
  // whole.
  return part_number.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

ReferenceTable catalog_table_text(std::uint8_t shape, const std::vector<CatalogListingRow>& rows) {
  // The shape changes headings only; the cells come from the same value slots, so ValueCoreDim1
  // stands under A for an E core and under ID otherwise.
  const bool ecore = shape == ECore;
  // The core dimensions in the length unit of the measurement units chosen.
  const DesignStateRecord& s = DesignState;
  const std::string unit = trim_spaces(s.LengthUnitLabel);
  // A factor of zero or less counts as 1, which leaves the dimensions as listed.
  const float factor = s.LengthFactor > 0 ? s.LengthFactor : 1.0f;
  // A larger factor gives larger numbers, which need fewer decimals: 0.5 reads 0.500 at factor 1
  // and 12.70 at factor 25.4.
  const char* dimension_format = factor > 1 ? "%.2f" : "%.3f";
  const auto dimension = [&](const char* name) { return std::string(name) + ", " + unit; };
  ReferenceTable table;
  // The eleven headings and the eleven cells of each row below are matched by position alone, so a
  // column must be added or moved in both. Only the three core dimensions are scaled by the
  // factor.
  table.Headers = {"PART NUMBER",
                   "MATERIAL",
                   "PERM",
                   "AL, nH",
                   "Ac, sq cm",
                   "Lm, cm",
                   ecore ? "WINDOW, sq in/1000" : "WINDOW, kcmil",
                   dimension(ecore ? "A" : "ID"),
                   dimension(ecore ? "B" : "OD"),
                   dimension(ecore ? "C" : "HT"),
                   "PRICE, US$"};
  for (const CatalogListingRow& row : rows) {
    const double* v = row.Values;
    table.Rows.push_back({
        {row.PartNumber},
        {row.Material},
        numeric_cell("%.0f", v[ValueInitialPerm]),
        numeric_cell("%.1f", v[ValueAL]),
        numeric_cell("%.3f", v[ValueAc]),
        numeric_cell("%.2f", v[ValueLm]),
        numeric_cell("%.2f", v[ValueWindowArea]),
        numeric_cell(dimension_format, v[ValueCoreDim1] * factor),
        numeric_cell(dimension_format, v[ValueCoreDim2] * factor),
        numeric_cell(dimension_format, v[ValueCoreDim3] * factor),
        row.Price < 0 ? ReferenceCell{"no price", true, -1} : numeric_cell("%.2f", row.Price),
    });
  }
  return table;
}

TCatalogForm::TCatalogForm(QWidget* parent)
    : QWidget(parent, Qt::Window),
      Form(static_cast<QWidget&>(*this)),
      shape_list_(new QComboBox),
      material_list_(new QComboBox),
      size_list_(new QComboBox),
      table_(make_reference_table_widget()) {
  style_reference_window(*this, *table_, "KestrovaCatalog", "KESTROVA CATALOG");
  shape_list_->setObjectName("ShapeList");
  material_list_->setObjectName("MaterialList");
  size_list_->setObjectName("SizeList");
  // The position in this list is the shape code: set_shape selects by it and ShapeListChange reads
  // it back, so the names must stay in code order.
  for (const char* name : CoreShapeNames) shape_list_->addItem(latin1(name));

  auto* filters = new QHBoxLayout;
  for (auto [caption, list] :
       {std::pair{"SHAPE", shape_list_}, std::pair{"MATERIAL", material_list_},
        std::pair{"SIZE", size_list_}}) {
    filters->addWidget(new QLabel(latin1(caption)));
    filters->addWidget(list);
    filters->addSpacing(24);
  }
  auto* hint = new QLabel("Click a heading to sort; double-click a part to analyse it.");
  hint->setFont(layout_qfont(LayoutFont{"Arial", 13}));
  filters->addStretch();
  filters->addWidget(hint);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(filters);
  layout->addWidget(table_);

  const platform::ScreenSize screen = platform::screen_size();
  setGeometry(screen.width / 10, screen.height / 10, screen.width * 4 / 5, screen.height * 3 / 4);
  set_shape(DesignState.CoreShape < 3 ? DesignState.CoreShape : std::uint8_t{Toroid});
  // The activated signal comes only from a choice by the user, so the setCurrentIndex in set_shape
  // does not call back into ShapeListChange.
  connect(shape_list_, &QComboBox::activated, this, &TCatalogForm::ShapeListChange);
  connect(material_list_, &QComboBox::currentIndexChanged, this, &TCatalogForm::FilterChange);
  connect(size_list_, &QComboBox::currentIndexChanged, this, &TCatalogForm::FilterChange);
  connect(table_, &QTableWidget::cellDoubleClicked, this,
          [this](int row, int) { TableDoubleClick(row); });
}

void TCatalogForm::set_shape(std::uint8_t shape) {
  shape_ = shape;
  // Kept in the form so that fill_table can rewrite the table in other units without fetching the
  // listing again.
  rows_ = catalog_listing(shape);
  shape_list_->setCurrentIndex(shape);
  std::vector<std::string> materials, sizes;
  for (const CatalogListingRow& row : rows_) {
    add_once(materials, row.Material);
    add_once(sizes, part_size(row.PartNumber));
  }
  // Compared as numbers, since as text "106" would come before "68".
  std::sort(sizes.begin(), sizes.end(),
            [](const std::string& a, const std::string& b) { return std::stoi(a) < std::stoi(b); });
  // Materials by their number: -2 before -8 before -11 before -181.
  std::sort(materials.begin(), materials.end(), [](const std::string& a, const std::string& b) {
    // The leading character is dropped first; read with its dash, "-2" would be minus two and the
    // order would be reversed.
    return std::stoi(a.substr(1)) < std::stoi(b.substr(1));
  });
  for (auto [list, entries] :
       {std::pair{material_list_, &materials}, std::pair{size_list_, &sizes}}) {
    // Without this, clearing and refilling a list would run FilterChange while the table still
    // holds the previous shape. The first entry added becomes the current one, so a new shape
    // starts with both filters at ALL.
    const QSignalBlocker quiet(list);
    list->clear();
    list->addItem(AllEntries);
    for (const std::string& entry : *entries) list->addItem(QString::fromStdString(entry));
  }
  fill_table();
}

void TCatalogForm::fill_table() {
  // The factor is stored as it stands in the design state, before the fallback to 1, because
  // FormActivate compares it with that same field.
  shown_length_factor_ = DesignState.LengthFactor;
  fill_reference_table(*table_, catalog_table_text(shape_, rows_));
  table_->sortByColumn(-1, Qt::AscendingOrder);
  // Called directly because the filled rows need the current filters applied: a refill after a
  // change of units keeps the user's choices in the lists.
  FilterChange();
  fit_window_to_table(*this, *table_);
}

// Units chosen in PARAMS since the table was filled take effect when the
// window comes back.
void TCatalogForm::FormActivate() {
  if (DesignState.LengthFactor != shown_length_factor_) fill_table();
}

void TCatalogForm::ShapeListChange() {
  set_shape(static_cast<std::uint8_t>(shape_list_->currentIndex()));
}

void TCatalogForm::FilterChange() {
  const QString material = material_list_->currentText();
  const QString size = size_list_->currentText();
  // Reads the cells and not rows_, because sorting by a heading moves the table's rows and their
  // indexes then no longer match the listing.
  for (int row = 0; row < table_->rowCount(); ++row) {
    const QString part = table_->item(row, PartColumn)->text();
    const bool material_ok =
        material == AllEntries || table_->item(row, MaterialColumn)->text() == material;
    const bool size_ok =
        size == AllEntries || QString::fromStdString(part_size(part.toStdString())) == size;
    table_->setRowHidden(row, !(material_ok && size_ok));
  }
}

int TCatalogForm::visible_rows() const {
  int count = 0;
  for (int row = 0; row < table_->rowCount(); ++row) count += table_->isRowHidden(row) ? 0 : 1;
  return count;
}

void TCatalogForm::TableDoubleClick(int row) {
  if (row < 0 || row >= table_->rowCount()) return;
  const std::string part = table_->item(row, PartColumn)->text().toStdString();
  if (!open_analysis_on_part(part))
    show_message("The analysis window is not available in this program.", "KESTROVA CATALOG");
}

bool open_analysis_on_part(const std::string& part_number) {
  Form* analysis = forms().Analysis.form();
  // Returns before anything is touched, so an open graph window stays open when there is no
  // analysis window.
  if (!analysis) return false;
  if (Form* graphs = forms().GraphicsForm.existing()) graphs->window().close();
  // Must come before the part number is set, since loading fills the fields from the selected
  // design and would overwrite it. The other fields keep the loaded values.
  analysis->load_fields();
  analysis->show_form();
  // The part-number field of the analysis window, as the user would type it.
  if (auto* field = analysis->window().findChild<QLineEdit*>("Param_0"))
    field->setText(QString::fromStdString(part_number));
  return true;
}

}  // namespace kestrova::ui
