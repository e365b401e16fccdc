// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace kestrova::web {

// Design files pass through the browser's in-memory file system, so that the
// desktop's reader and writer check and write them.
std::string save_design_text();
std::string open_design_text(const std::string& text);
// EXPORT CSV of the last run; SPICE of the design last analysed.
std::string export_csv();
std::string export_spice();
// The wire tables of a gauge standard and the catalog of a shape.
std::string wire_table_rows(int standard);
std::string catalog_rows(int shape);

}  // namespace kestrova::web
