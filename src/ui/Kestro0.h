// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMainWindow>
#include <memory>
#include <span>
#include <string>

#include "ui/form.h"
#include "ui/layout_table.h"

class QAction;
class QMenu;
class QPushButton;

namespace kestrova::ui {

// The window's controls, in the pixels of the screen they were drawn for
// (Kestro0_layout.cpp).
std::span<const ControlRow> main_layout();

// The main window: the program's frame with its menu tree, pop-up menu, tool
// bar, function buttons and title block. Every command sets fields of the
// design state and shows another window; CALCULATE re-runs the design.
class TMainForm : public QMainWindow, public Form {
 public:
  explicit TMainForm(QWidget* parent = nullptr);
  ~TMainForm() override;

  // Controls and menu items by their layout names ("DCBiased", "TOROIDm", ...).
  QPushButton* button(const char* name) const;
  QAction* menu_item(const char* name) const;
  QMenu* PopupMenu1() const { return popup_menu_; }
  QWidget* client() const { return client_; }
  // The rescaling ratio of the design-time layout on this screen.
  double layout_scale() const { return scale_; }

  void FormCreate();
  void FormResize();

  // Application commands.
  void DCBiasedClick();
  void DCBiasedMClick();
  void ControlledSwingClick();
  void CONTROLLEDSWINGmClick();
  void WIDESWINGmClick();
  void PFC_BoostClick();
  void PFCBOOST1Click();
  void Pwrline_freqClick();
  void N60HZ1Click();
  void ResonantClick();
  void RESONANT2Click();
  // Core shapes.
  void TOROIDmClick();
  void ECOREmClick();
  void COMPOSITEmClick();
  // Checks the CORES item of the design state's shape.
  void show_core_shape();
  // Windows.
  void MATERIALSmClick();
  void Button_MaterialClick();
  void Button_DesignClick();
  void Button_DataTableClick();
  void ELECTRICALmClick();
  void DIMENSIONALmClick();
  void Button_CalculateClick();
  void Button_AnalysisClick();
  void PARAMETERS1Click();
  void GettingStartedClick();
  void HelpMenuClick();
  void MaterialsDataClick();
  void MATERIALSDATA1Click();
  // Material-property graphs.
  void InitialPermvsDCBiasMClick();
  void PercentInitialPermvsDCBias1Click();
  void PercentInitialPermvsACFluxDensity1Click();
  void EffectivePermvsFrequencymClick();
  void CoreLossmClick();
  void CoreLossm2Click();
  // Design graphs.
  void PERMvsDCBIAS1Click();
  void PERMvsACFLUX1Click();
  void INDUCTANCEvsCURRENTmClick();
  void LOSSvsAGEmClick();
  void TEMPERATUREvsAGE1Click();
  // Hidden reference buttons and the menu title without a command.
  void CATALOGClick();
  void SalesClick();
  void DataDisplayMenuClick();
  // Design files and the CSV export (Kestro0_files.cpp).
  void NEW1Click();
  void OPEN1Click();
  void CLOSEmClick();
  // Saves to the design's file; asks for a name, as SAVE AS does, when there is none.
  void SAVE1Click();
  void SAVEAS1Click();
  void EXPORTCSV1Click();
  void EXPORTMAS1Click();
  // Asks what to do with unsaved changes; false when the user cancels.
  bool confirm_discard_changes();
  // The caption with the design file's name, marked while changes are unsaved.
  void update_title();
  // Reference windows (Kestro0_references.cpp).
  void KESTROVACATALOG1Click();
  void WIRETABLESmClick();
  void WIREClick();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void build_menus();
  void connect_buttons();
  void choose_application(int application);
  void choose_shape(int shape);
  void show_material_graph(int kind);
  void show_design_graph(int kind);
  void send_to_back();
  void show_data_table(int view);
  void pop_up_materials(int left, int top);
  void watch_for_changes();
  bool save_design_to(std::string path);
  void hide_result_windows();
  void hide_input_windows();
  void drop_design();

  QWidget* client_;
  std::unique_ptr<Controls> controls_;
  std::map<std::string, QAction*> menu_items_;
  QMenu* popup_menu_ = nullptr;
  double scale_ = 1.0;
  int outer_width_ = 0;
  int outer_height_ = 0;
  bool framed_ = false;
};

}  // namespace kestrova::ui
