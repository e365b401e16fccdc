// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <string>

#include "files/file_outcome.h"
#include "files/save_target.h"

namespace kestrova::ui {

// The design file the program's design came from or was last saved to, and
// whether the design has changed since. A change is anything a design file
// holds except which row of the table is selected and which view it shows.
struct DesignDocument {
  std::string Path;  // empty: never saved or opened
  std::string SavedFingerprint;
};

DesignDocument& design_document();

// The design as it counts for unsaved changes.
std::string design_fingerprint();

bool design_has_unsaved_changes();

// The design now matches the file at `path` (empty after NEW).
void mark_design_clean(const std::string& path);

// The file name shown in the window title ("untitled" before the first save).
std::string document_title_name();

enum class FileChoice { OpenDesign, SaveDesign, SaveCsv, SaveSpice, SaveMas, OpenMas };
enum class UnsavedAnswer { Save, Discard, Cancel };

// The questions the FILES commands ask. The program uses the Qt dialogs; a test
// puts its own answers in.
struct DesignFileDialogs {
  // The chosen file, or empty when the user cancels.
  std::function<std::string(FileChoice choice, const std::string& suggested)> ChooseFile;
  std::function<UnsavedAnswer()> AskUnsaved;
  // Asked before NEW clears the results of a run.
  std::function<bool()> ConfirmNew;
  // Asked before a save replaces a file marked read-only; true replaces it.
  std::function<bool(const std::string& path)> ConfirmReplaceReadOnly;
};

DesignFileDialogs& design_file_dialogs();

// Title of the message boxes of the FILES commands.
constexpr const char* DesignFileErrorTitle = "DESIGN FILE ERROR";

// Confirms a file written in the main window's status line: "SAVED what: path".
// Returns the text shown.
std::string show_written(const char* what, const std::string& path);

// Saves through `write`, which writes one file under the policy it is given. A
// file marked read-only is replaced only when the user agrees; a failure is
// shown in a box with `title`. True when the file was written.
bool save_file_asking(const std::string& path,
                      const std::function<FileOutcome(ReadOnlyFiles)>& write, const char* title);

// A file name next to the design file with the extension, or "design" + it.
std::string suggested_file_name(const char* extension);

// Asks for a file and writes the rows of the last run into it as CSV, in the
// user's units (the EXPORT CSV menu item and the data table's button).
void export_data_table_csv();

// Title of the message boxes about MAS documents.
constexpr const char* MasDocumentErrorTitle = "MAS DOCUMENT ERROR";

// Asks for a file, suggesting `name` beside the design file, and writes the MAS
// document `text` into it. Returns the confirmation shown, or empty when
// nothing was written.
std::string save_mas_document(const std::string& text, const std::string& name);

// The selected design of the last run as a MAS document, in a file the user
// picks (the EXPORT MAS menu item and the data table's button).
void export_selected_design_mas();

}  // namespace kestrova::ui
