// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>

#include "catalog/catalog_lookup.h"

namespace kestrova {

// Writes `values` into `line` as core_data_line_format prints them and reads
// the eleven fields back as scan_core_data_line would, giving the same text and
// the same floats; returns the number of fields read. It rounds each number
// once and takes both its digits and its float from that integer, without
// printf's and scanf's format and locale machinery (some 30,000 instructions a
// row); the compiled-in rows are written with it. Values the fast form does
// not cover (non-finite numbers, a line too long for `size`, a part number
// that is not one short token) go through printf and scanf.
int write_core_data_line(const CoreLineValues& values, char* line, std::size_t size,
                         CoreLineFields& fields);

}  // namespace kestrova
