// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/design_document.h"

#include <QFileInfo>
#include <QStatusBar>
#include <memory>

#include "engine/results_list.h"
#include "export/mas_document.h"
#include "files/atomic_file.h"
#include "files/design_file.h"
#include "files/results_csv.h"
#include "platform/file_dialog.h"
#include "platform/message_box.h"
#include "state/design_state.h"
#include "state/messages.h"
#include "ui/Kestro0.h"
#include "ui/forms.h"

namespace kestrova::ui {

namespace {

// Opening and saving share one filter for each kind of file. The choices not tested here,
// OpenDesign and SaveDesign, fall through to the design filter; ";;" separates the entries in Qt's
// filter syntax.
std::string filter_of(FileChoice choice) {
  if (choice == FileChoice::SaveCsv) return "CSV tables (*.csv);;All files (*)";
  if (choice == FileChoice::SaveSpice) return "SPICE subcircuits (*.cir);;All files (*)";
  if (choice == FileChoice::SaveMas || choice == FileChoice::OpenMas)
    return "MAS documents (*.json);;All files (*)";
  return std::string("Kestrova designs (*") + DesignFileExtension + ");;All files (*)";
}

std::string qt_choose_file(FileChoice choice, const std::string& suggested) {
  using platform::FileDialogMode;
  const auto ask = [&](FileDialogMode mode, const char* title) {
    return platform::choose_file(mode, title, suggested, filter_of(choice));
  };
  switch (choice) {
    case FileChoice::OpenDesign:
      return ask(FileDialogMode::Open, "OPEN DESIGN");
    case FileChoice::SaveDesign:
      return ask(FileDialogMode::Save, "SAVE DESIGN AS");
    case FileChoice::SaveCsv:
      return ask(FileDialogMode::Save, "EXPORT DATA TABLE AS CSV");
    case FileChoice::SaveSpice:
      return ask(FileDialogMode::Save, "SAVE SPICE MODEL");
    case FileChoice::SaveMas:
      return ask(FileDialogMode::Save, "SAVE MAS DOCUMENT");
    case FileChoice::OpenMas:
      return ask(FileDialogMode::Open, "OPEN MAS DOCUMENT");
  }
  // Reached only by a value outside the enumeration; the empty path reads as a cancelled dialog.
  return {};
}

UnsavedAnswer qt_ask_unsaved() {
  switch (platform::ask_save_discard_cancel("The design has changed since it was last saved (" +
                                                document_title_name() + ").\nSave it first?",
                                            "UNSAVED DESIGN")) {
    case platform::SaveAnswer::Save:
      return UnsavedAnswer::Save;
    case platform::SaveAnswer::Discard:
      return UnsavedAnswer::Discard;
    case platform::SaveAnswer::Cancel:
      // Leaves the switch for the shared return, so an answer that is neither Save nor Discard
      // also counts as Cancel.
      break;
  }
  return UnsavedAnswer::Cancel;
}

bool qt_confirm_new() {
  return platform::ask_yes_no(
      "Start a new design? The requirements, parameters and the results of the last run go "
      "back to their starting values.",
      "NEW DESIGN");
}

bool qt_confirm_replace_read_only(const std::string& path) {
  return platform::ask_yes_no(path + "\nis read-only. Replace it anyway?", "READ-ONLY FILE");
}

}  // namespace

bool save_file_asking(const std::string& path,
                      const std::function<FileOutcome(ReadOnlyFiles)>& write, const char* title) {
  // Stays at Refuse unless the user agrees below, so a file that turns read-only after the plan
  // was made is still written under the refusing policy.
  ReadOnlyFiles policy = ReadOnlyFiles::Refuse;
  const SavePlan plan = plan_save(path);
  if (plan.ReadOnly) {
    const auto& confirm = design_file_dialogs().ConfirmReplaceReadOnly;
    // An unset question counts as a no, since calling an empty std::function would throw.
    // Declining returns false without a message box; only a failed write shows one.
    if (!confirm || !confirm(path)) return false;
    policy = ReadOnlyFiles::Replace;
  }
  const FileOutcome written = write(policy);
  if (!written.Ok) show_message(written.Message, title);
  return written.Ok;
}

DesignDocument& design_document() {
  // Built on the first call, which takes the design as it stands then as the saved one. Changes
  // count as unsaved only against that state, until mark_design_clean replaces it.
  static DesignDocument document{"", design_fingerprint()};
  return document;
}

std::string design_fingerprint() {
  // Works on a copy, so clearing the two view fields leaves the live state alone. Selecting row 7
  // instead of row 0 therefore yields the same text.
  auto state = std::make_unique<DesignStateRecord>(DesignState);
  state->SelectedDesign = 0;
  state->DataTableView = 0;
  return design_file_text(*state, ResultsList);
}

bool design_has_unsaved_changes() {
  // Compares whole texts rather than keeping a changed flag: a value edited and then set back
  // counts as unchanged. Each call builds the full design text again.
  return design_fingerprint() != design_document().SavedFingerprint;
}

void mark_design_clean(const std::string& path) {
  DesignDocument& document = design_document();
  document.Path = path;
  document.SavedFingerprint = design_fingerprint();
}

std::string document_title_name() {
  const std::string& path = design_document().Path;
  if (path.empty()) return "untitled";
  return QFileInfo(QString::fromStdString(path)).fileName().toStdString();
}

std::string suggested_file_name(const char* extension) {
  const std::string& path = design_document().Path;
  if (path.empty()) return std::string("design") + extension;
  const QFileInfo file(QString::fromStdString(path));
  // Only the last suffix is dropped: "/work/choke.v2.dat" with ".csv" gives "/work/choke.v2.csv".
  return (file.path() + "/" + file.completeBaseName()).toStdString() + extension;
}

void export_data_table_csv() {
  // Checked before the dialog opens, so the user is not asked for a file that would have no rows.
  if (results_rows_in_use(DesignState, ResultsList) == 0) {
    show_message("There is no design run to export yet.", DesignFileErrorTitle);
    return;
  }
  std::string path =
      design_file_dialogs().ChooseFile(FileChoice::SaveCsv, suggested_file_name(".csv"));
  if (path.empty()) return;
  // A name typed without a suffix gets one, "run1" becoming "run1.csv", while "run1.txt" is kept.
  // This comes before save_file_asking, so the read-only check and the write see the same final
  // path.
  if (QFileInfo(QString::fromStdString(path)).suffix().isEmpty()) path += ".csv";
  const std::string csv = results_csv_text();
  if (save_file_asking(
          path, [&](ReadOnlyFiles policy) { return write_file_atomically(path, csv, policy); },
          DesignFileErrorTitle))
    show_written("CSV TABLE", path);
}

std::string save_mas_document(const std::string& text, const std::string& name) {
  // Only the folder of the suggestion is used. For an untitled design it is ".", so the dialog is
  // offered "./" followed by the name.
  const QString folder = QFileInfo(QString::fromStdString(suggested_file_name(".json"))).path();
  std::string path =
      design_file_dialogs().ChooseFile(FileChoice::SaveMas, (folder + "/").toStdString() + name);
  if (path.empty()) return {};
  if (QFileInfo(QString::fromStdString(path)).suffix().isEmpty()) path += ".json";
  if (!save_file_asking(
          path, [&](ReadOnlyFiles policy) { return write_file_atomically(path, text, policy); },
          MasDocumentErrorTitle))
    return {};
  return show_written("MAS DOCUMENT", path);
}

void export_selected_design_mas() {
  const DesignStateRecord& s = DesignState;
  // With no designs there is no row for SelectedDesign to refer to, so this test comes before the
  // row is read.
  if (s.DesignCount == 0) {
    show_message("There is no design run to export yet.", MasDocumentErrorTitle);
    return;
  }
  std::string failure;
  const std::string text = mas_document_of_row(s.SelectedDesign, failure);
  // An empty text is the sign of failure, and the reason for the box is then taken from `failure`.
  if (text.empty()) {
    show_message(failure, MasDocumentErrorTitle);
    return;
  }
  std::string name = result_at(s.SelectedDesign).PartNumber;
  // A slash in the part number would otherwise read as a folder separator in the suggested path:
  // "A 12/3" becomes "A_12_3".
  for (char& ch : name)
    if (ch == ' ' || ch == '/') ch = '_';
  // The returned confirmation can be dropped, as show_written has already put it in the status
  // line and a failed write has shown its own box.
  save_mas_document(text, name + ".json");
}

std::string show_written(const char* what, const std::string& path) {
  std::string text = std::string("SAVED ") + what + ": " + path;
  // Without a main window nothing is displayed, but the caller still gets the text.
  if (TMainForm* main = forms().MainForm)
    main->statusBar()->showMessage(QString::fromStdString(text));
  return text;
}

DesignFileDialogs& design_file_dialogs() {
  // The initialisers follow the order of the struct's members. The object is shared and handed out
  // by reference, so an answer put in its place stays for all later callers.
  static DesignFileDialogs dialogs{qt_choose_file, qt_ask_unsaved, qt_confirm_new,
                                   qt_confirm_replace_read_only};
  return dialogs;
}

}  // namespace kestrova::ui
