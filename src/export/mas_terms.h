// SPDX-License-Identifier: GPL-3.0-or-later
// The names this program's MAS documents use for its own catalog, grades, shapes
// and wires: written by the document writer and recognised by the reader.
#pragma once

#include <cstdint>
#include <string>

namespace kestrova {

// The MAS release whose schemas the documents are written to.
constexpr const char* MasVersion = "0.1.0";
// The maker that the cores' manufacturer information names.
constexpr const char* MasCatalogMaker = "Kestrova";

// MAS's wire standard of each gauge standard (metric, AWG, SWG); SWG has none.
extern const char* const MasWireStandards[3];

// The wire's name in its standard: "18 AWG", "000 AWG", "0.56 mm", "20 SWG".
std::string mas_wire_name(float gauge, std::uint8_t standard);

// The core shape of a part number: its letters and size digits with the size
// suffix that follows the grade ("T63B" of "T63-17B/55", "E100" of "E100-26").
std::string mas_shape_name(const std::string& part_number);

}  // namespace kestrova
