// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>
#include <cstdint>
#include <string>
#include <vector>

#include "catalog/catalog_listing.h"
#include "ui/form.h"
#include "ui/reference_table.h"

class QComboBox;
class QTableWidget;

namespace kestrova::ui {

// The catalog of a shape as the design run sees it: part number, material,
// initial permeability, AL, Ac, Lm, window area, the three core dimensions and
// the price estimate, with the line's own precisions.
ReferenceTable catalog_table_text(std::uint8_t shape, const std::vector<CatalogListingRow>& rows);

// The size digits of a part number ("106" of "T106-31A" and of "ST106-187B").
std::string part_size(const std::string& part_number);

// The KESTROVA CATALOG window: the catalog of the chosen shape, sortable by any
// column, filtered by material and size; a double-click opens the analysis
// window on that part.
class TCatalogForm : public QWidget, public Form {
 public:
  explicit TCatalogForm(QWidget* parent = nullptr);

  // Shows the table of a shape (a CoreShape code).
  void set_shape(std::uint8_t shape);
  void ShapeListChange();
  void FilterChange();
  void TableDoubleClick(int row);
  void FormActivate() override;

  QComboBox* shape_list() const { return shape_list_; }
  QComboBox* material_list() const { return material_list_; }
  QComboBox* size_list() const { return size_list_; }
  QTableWidget* table() const { return table_; }
  // Rows the filters leave visible.
  int visible_rows() const;

 private:
  QComboBox* shape_list_;
  QComboBox* material_list_;
  QComboBox* size_list_;
  QTableWidget* table_;
  void fill_table();

  std::uint8_t shape_ = 0;
  std::vector<CatalogListingRow> rows_;
  float shown_length_factor_ = 0;
};

// Opens the analysis window on a catalog part, as if the user had typed its
// part number there; false when the program has no analysis window.
bool open_analysis_on_part(const std::string& part_number);

}  // namespace kestrova::ui
