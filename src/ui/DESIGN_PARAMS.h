// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>
#include <array>
#include <memory>
#include <span>
#include <string>

#include "engine/requirement_entry.h"
#include "ui/entry_fields.h"
#include "ui/form.h"
#include "ui/layout_table.h"

namespace kestrova::ui {

// The window's controls, in the pixels of the screen they were drawn for
// (DESIGN_PARAMS_layout.cpp).
std::span<const ControlRow> parameters_layout();

// The design-parameters window: the nine limits and factors of the current
// application's design, the measurement units and the wire gauge standard.
// In the metric gauge standard the copper area per ampere is entered as a
// current density (Param1A in place of Param1).
class TParamsForm : public QWidget, public Form {
 public:
  explicit TParamsForm(QWidget* parent = nullptr);
  ~TParamsForm() override;

  QLineEdit* Param(int k) const { return params_[k]; }
  QLineEdit* Param1A() const { return param1a_; }
  QComboBox* UnitsBox() const { return units_box_; }
  QComboBox* WireGageBox() const { return gauge_box_; }
  QLabel* label(const char* name) const { return controls_->get<QLabel>(name); }
  QPushButton* button(const char* name) const { return controls_->get<QPushButton>(name); }
  EntryFields& entry_fields() { return *entry_fields_; }

  void FormCreate();
  void FormActivate() override;
  void LabelApplicationClick();
  void WireGageBoxChange(int index);
  void Param0Exit();
  void Button_OKClick();
  void ButtonCancelClick();

 private:
  void show_gauge_field(bool metric);
  void show_texts();

  std::unique_ptr<Controls> controls_;
  std::array<QLineEdit*, 9> params_{};
  QLineEdit* param1a_ = nullptr;
  QComboBox* units_box_ = nullptr;
  QComboBox* gauge_box_ = nullptr;
  std::unique_ptr<EntryFields> entry_fields_;
  // The texts and the table row last loaded by activation or accepted by OK:
  // CANCEL puts both back, also after an OK that was refused part way (whose
  // fields before the failing one were already written to the row).
  ParameterFields texts_;
  std::array<float, 9> accepted_cells_{};
};

}  // namespace kestrova::ui
