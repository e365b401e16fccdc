// SPDX-License-Identifier: GPL-3.0-or-later
// The design run's results as design --format json writes them.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>

#include "engine/results_list.h"

namespace kestrova::cli {

bool is_terminator(const DesignResult& row);

// Rows the run left: its designs and, after them, the end-of-catalog row.
int rows_to_show();

// Requirement lines that the data table leaves out for an application.
bool requirement_line_hidden(int app, int line);

// One design of a run as design --format json writes it: its DesignResult,
// ResultWire and ResultDims (the dimensions of the shape's family only).
nlohmann::json design_record_json(const DesignResult& result, const ResultWire& wire,
                                  const ResultDims& dims, std::uint8_t shape);

// The requirements of the design state as the document's "Requirements".
nlohmann::json requirements_json();

// The whole document: Requirements, DesignCount and Designs (the terminator row
// with its DesignResult only).
nlohmann::json design_document_json();

}  // namespace kestrova::cli
