// SPDX-License-Identifier: GPL-3.0-or-later
// The FILES menu of the main window: design files opened and saved, the
// design put back to its starting values, the result windows closed, and the
// data table's rows exported as CSV.
#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QFileInfo>
#include <QStatusBar>

#include "analysis/engine_scope.h"
#include "catalog/catalog_lookup.h"
#include "engine/results_list.h"
#include "files/design_file.h"
#include "state/current_design.h"
#include "state/design_state.h"
#include "state/messages.h"
#include "ui/Kestro0.h"
#include "ui/Tab_data.h"
#include "ui/design_document.h"
#include "ui/forms.h"

namespace kestrova::ui {

namespace {

constexpr const char* MainCaption = "KESTROVA INDUCTORS FOR POWER FILTER APPLICATIONS";

// Whenever one of the program's windows comes to the front, the title catches
// up with changes made in the other windows.
class ChangeWatcher : public QObject {
 public:
  explicit ChangeWatcher(TMainForm& main) : QObject(&main), main_(main) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::WindowActivate) main_.update_title();
    return QObject::eventFilter(watched, event);
  }

 private:
  TMainForm& main_;
};

std::string with_extension(std::string path, const char* extension) {
  if (QFileInfo(QString::fromStdString(path)).suffix().isEmpty()) path += extension;
  return path;
}

bool run_exists() { return results_rows_in_use(DesignState, ResultsList) > 0; }

}  // namespace

void TMainForm::watch_for_changes() {
  design_document();  // the starting design is the clean one
  qApp->installEventFilter(new ChangeWatcher(*this));
  update_title();
}

void TMainForm::update_title() {
  // Only a title naming a design file carries the modified mark.
  if (design_document().Path.empty()) {
    setWindowModified(false);
    setWindowTitle(MainCaption);
    return;
  }
  setWindowTitle(
      QString("%1 - %2[*]").arg(MainCaption, QString::fromStdString(document_title_name())));
  setWindowModified(design_has_unsaved_changes());
}

bool TMainForm::save_design_to(std::string path) {
  if (path.empty())
    path = design_file_dialogs().ChooseFile(FileChoice::SaveDesign,
                                            suggested_file_name(DesignFileExtension));
  if (path.empty()) return false;
  path = with_extension(path, DesignFileExtension);
  if (!save_file_asking(
          path, [&](ReadOnlyFiles policy) { return save_design_file(path, policy); },
          DesignFileErrorTitle))
    return false;
  mark_design_clean(path);
  update_title();
  show_written("DESIGN", path);
  return true;
}

bool TMainForm::confirm_discard_changes() {
  if (!design_has_unsaved_changes()) return true;
  switch (design_file_dialogs().AskUnsaved()) {
    case UnsavedAnswer::Save:
      return save_design_to(design_document().Path);
    case UnsavedAnswer::Discard:
      return true;
    default:
      return false;
  }
}

void TMainForm::hide_result_windows() {
  for (Form* form :
       {forms().DataForm1.existing(), forms().GraphicsForm.existing(), forms().Analysis.existing()})
    if (form) form->window().hide();
}

// The input windows show what they loaded at their last activation. After NEW or
// OPEN that is the design that was dropped; left open, the requirements window
// showed its old numbers, and its OK would have run them over the new design.
// Hidden, they load the new design when the next command shows them.
void TMainForm::hide_input_windows() {
  for (Form* form : {forms().ReqtForm1.existing(), forms().ParamsForm.existing(),
                     forms().MaterialSelector.existing()})
    if (form) form->window().hide();
}

void TMainForm::NEW1Click() {
  if (design_has_unsaved_changes()) {
    if (!confirm_discard_changes()) return;
  } else if (run_exists() && !design_file_dialogs().ConfirmNew()) {
    return;
  }
  drop_design();
}

// NEW and CLOSE leave no window showing the design they drop, a title that
// names no file, and no status line about what was saved of it.
void TMainForm::drop_design() {
  hide_result_windows();
  hide_input_windows();
  reset_engine();
  show_core_shape();
  mark_design_clean("");
  update_title();
  statusBar()->clearMessage();
}

void TMainForm::OPEN1Click() {
  if (!confirm_discard_changes()) return;
  const std::string path =
      design_file_dialogs().ChooseFile(FileChoice::OpenDesign, design_document().Path);
  if (path.empty()) return;
  const FileOutcome opened = open_design_file(path);
  if (!opened.Ok) {
    show_message(opened.Message, DesignFileErrorTitle);
    return;
  }
  mark_design_clean(path);
  update_title();
  hide_result_windows();
  hide_input_windows();
  // The saved run, exactly as it was: its data table, not a new run.
  if (TDataForm1* table = forms().DataForm1) {
    table->update();
    table->show_form();
  }
}

// CLOSE puts the design file away: unsaved changes are asked about first, then
// the program is back at its start, as after NEW.
void TMainForm::CLOSEmClick() {
  if (!confirm_discard_changes()) return;
  drop_design();
}

void TMainForm::SAVE1Click() { save_design_to(design_document().Path); }

void TMainForm::SAVEAS1Click() { save_design_to(""); }

void TMainForm::EXPORTCSV1Click() { export_data_table_csv(); }

void TMainForm::EXPORTMAS1Click() { export_selected_design_mas(); }

}  // namespace kestrova::ui
