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

#include "engine/application_choices.h"
#include "engine/requirement_entry.h"
#include "state/design_state.h"
#include "ui/entry_fields.h"
#include "ui/form.h"
#include "ui/layout_table.h"

namespace kestrova::ui {

// The window's controls, in the pixels of the screen they were drawn for
// (REQMNTS1_layout.cpp).
std::span<const ControlRow> requirements_layout();

// The requirements window: the electrical requirements of the current
// application, the ambient temperature, core shape, winding type, stack and
// strand counts. Its layout follows the application; its OK checks and stores
// the entries through the engine's entry checks and starts the design run.
class TReqtForm1 : public QWidget, public Form {
 public:
  explicit TReqtForm1(QWidget* parent = nullptr);
  ~TReqtForm1() override;

  static constexpr int FieldCount = 11;

  QLineEdit* Param(int k) const { return params_[k]; }
  QLabel* label(const char* name) const { return controls_->get<QLabel>(name); }
  QComboBox* ShapeBox() const { return shape_box_; }
  QComboBox* WindgBox() const { return winding_box_; }
  QPushButton* button(const char* name) const { return controls_->get<QPushButton>(name); }
  EntryFields& entry_fields() { return *entry_fields_; }

  void FormCreate();
  void FormActivate() override;
  void ParamExit();
  void Param9Exit();
  void Button_OKClick();
  void ButtonCancelClick();
  void ButtonMaterialClick();
  void ShapeBoxChange(int index);
  void WindgBoxChange(int index);
  void LabelApplicationClick();
  // Selects the shape and winding of the design state in the lists and the
  // main window's CORES menu.
  void show_core_shape();
  // A shape the user chose elsewhere (the CORES menu) is the one to return to.
  void remember_shape(std::uint8_t shape) { kestrova::remember_shape(choices_, shape); }

 private:
  void fit_lists_to_their_names();
  RequirementFields field_texts() const;
  void show_layout(int application);
  void show_ripple(const RequirementFields& fields);

  std::unique_ptr<Controls> controls_;
  std::array<QLineEdit*, FieldCount> params_{};
  QComboBox* shape_box_ = nullptr;
  QComboBox* winding_box_ = nullptr;
  std::unique_ptr<EntryFields> entry_fields_;

  std::array<std::string, FieldCount> FieldText;
  ApplicationChoices choices_;
};

}  // namespace kestrova::ui
