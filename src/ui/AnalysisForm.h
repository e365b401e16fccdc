// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>
#include <cstdint>
#include <memory>
#include <span>

#include "analysis/analysis_input.h"
#include "analysis/analysis_window_rules.h"
#include "pages/analysis_report.h"
#include "ui/entry_fields.h"
#include "ui/form.h"
#include "ui/layout_table.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace kestrova::ui {

// The window's controls, in the pixels of the screen they were drawn for
// (AnalysisForm_layout.cpp).
std::span<const ControlRow> analysis_layout();
// The design-time height of the two input panels, scaled with the font.
inline constexpr int AnalysisPanelHeight = 272;

// The analysis window: the user enters an existing design (core part number,
// stack count, wire and strands, turns) and its operating conditions, OK runs
// the analysis engine on it, and the report is drawn below the input rows,
// one page at a time. Its buttons switch the page, print the report and open
// the design graphs of the analysed design.
class TAnalysis : public QWidget, public Form {
 public:
  explicit TAnalysis(QWidget* parent = nullptr);
  ~TAnalysis() override;

  void FormCreate();
  void FormActivate() override;
  void FormClose();
  void load_fields() override { load_analysis_fields(); }

  // Fills the fields from the selected design of the results list and the
  // design state, and keeps the requirement values for FormClose.
  void load_analysis_fields();

  void Button_OKClick();
  void ElectricalClick();
  void MechanicalClick();
  void LossClick();
  void Perm_vs_IdcClick();
  void Perm_vs_AC_FluxClick();
  void L_vs_IClick();
  void Temp_RiseClick();
  void PRINTClick();
  // Saves the analysed inductor as an ngspice subcircuit, in a file the user picks.
  void SPICEClick();
  // Saves the analysed inductor as a MAS document, in a file the user picks.
  void MASClick();
  // Loads the design of a MAS document the user picks into the fields and
  // analyses it; a document the analysis cannot take is refused in a box.
  void OpenMasClick();
  // The part-number field's own rule on key release (virtual-key code).
  void Param_0KeyUp(int key);

  // Controls by their layout names, and the entry fields by number.
  QWidget* control(const char* name) const;
  QLineEdit* field(int number) const;
  QLabel* label(const char* name) const;
  QPushButton* button(const char* name) const;

  // The inputs as PRINT captures them from the window, with the time now.
  AnalysisPrintout printout() const;

  std::uint8_t ReportView() const { return report_view_; }
  const AnalysisFields& AnalysisFieldText() const { return field_text_; }
  // True after an OK whose analysis gave a report.
  bool analysed() const { return analysed_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void apply_application_captions();
  void place_controls(int width, double panel1_fraction, double panel2_fraction);
  void show_graph_of_analysis(int kind);
  int font_height() const;
  int report_width_needed() const;
  int screen_width_from(int left) const;
  void fit_report_width();

  std::unique_ptr<Controls> controls_;
  std::unique_ptr<EntryFields> entry_fields_;
  AnalysisFields field_text_;
  SavedRequirementText saved_requirements_;
  std::uint8_t report_view_ = 0;
  bool AnalysisFieldFresh = true;
  bool part_number_valid_ = true;
  bool analysed_ = false;
};

}  // namespace kestrova::ui
