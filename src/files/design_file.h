// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>

#include "engine/results_list.h"
#include "files/file_outcome.h"
#include "files/save_target.h"
#include "state/design_state.h"

namespace kestrova {

// A design file holds everything a user set up and the last run's results, as
// JSON with a format name and a version (docs/design-file-format.md).
constexpr const char* DesignFileFormatName = "kestrova-design";
constexpr int DesignFileVersion = 1;
constexpr const char* DesignFileExtension = ".kid";
// No design file comes near this; a larger file is refused unread.
constexpr std::size_t DesignFileMaxBytes = std::size_t{4} << 20;

// What a design file carries: the design state (its presentation fields
// GraphKind, GraphMaterial, GraphSource and FieldFresh excepted) and the rows
// of the results list that the last run filled.
struct DesignFileContents {
  DesignStateRecord State;
  ResultsListRecord Results;
};

// Rows of the results list that hold the last run: its designs and, when the
// run reached the end of the catalog, the end row after them.
int results_rows_in_use(const DesignStateRecord& state, const ResultsListRecord& results);

// The current design state and results list as the text of a design file.
std::string design_file_text();
std::string design_file_text(const DesignStateRecord& state, const ResultsListRecord& results);

// Reads and checks a design file's text. `base` supplies the fields a file does
// not carry; on a fault `fault` says what is wrong and nothing is returned.
std::optional<DesignFileContents> parse_design_file(const std::string& text,
                                                    const DesignStateRecord& base,
                                                    std::string& fault);

// The current design as the text of a design file to be saved to `path`,
// checked to open again; a design that would not is refused.
FileOutcome design_file_for_saving(const std::string& path, std::string& text);

// Saves the current design atomically; the old file survives any failure.
FileOutcome save_design_file(const std::string& path, ReadOnlyFiles policy = ReadOnlyFiles::Refuse);

// Reads a design file into the design state and the results list. All or
// nothing: a refused file leaves both exactly as they were.
FileOutcome open_design_file(const std::string& path);

}  // namespace kestrova
