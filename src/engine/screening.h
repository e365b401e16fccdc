// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

#include "catalog/catalog_lookup.h"
#include "engine/core_facts.h"

namespace kestrova {

// Advances through the part table of the current core shape to the next core
// whose material is allowed and whose operating point meets the application;
// leaves its core data, PercentPerm and Turns in CurrentDesign. `first` > 0
// starts a run at row 0. Returns the rows remaining (1 or more) for a
// candidate, 0 at the end of the table, -2 when the run's first call found no
// candidate in the whole table while the energy requirement is positive.
std::int32_t screen_next_core(std::int32_t first, float min_percent, std::uint8_t application);

// Back to the state before any walk: the cursor at the first row, no core
// screened, no material selection remembered.
void reset_screening();

// 1 when the material of CurrentDesign.PartNumber is in SelectedMaterials.
int material_selected();

// Why no core of the current shape can become a candidate, before the table is
// walked: composite cores for an application they do not serve, or an empty
// material selection for an application that consults it. Null when the walk
// can find candidates.
struct NoCoreReason {
  const char* Text;
  const char* Title;
};
const NoCoreReason* no_core_reason(std::uint8_t application, std::uint8_t shape);

// Percent of initial permeability at full current for a core that meets the
// inductance swing between L1 at I1 (light load) and L2 at I2 (full current);
// -1 when it cannot. When a wide swing has to be met at light load, the turns
// that give L1 at I1 are stored in CurrentDesign.Turns.
float solve_swing_perm(std::uint8_t application, const char* material, float L1, float L2, float I1,
                       float I2);
float solve_swing_perm(std::uint8_t application, const DcBiasFit& curve, float L1, float L2,
                       float I1, float I2);

// Copies the core data of a catalog line into CurrentDesign (all but the part number).
void copy_core_fields(const CoreLineFields& fields);

// n identical cores side by side: cross-section, inductance index, height (and
// for an E-core its depth and volume) add up; path length and window stay.
void stack_core_fields(int stack, std::uint8_t shape);

// Solves the application's operating point of the core in CurrentDesign, whose
// part number has `facts`; on a hit (1) PercentPerm and Turns are set.
int evaluate_core(const CoreFacts& facts, bool selected, std::uint8_t application,
                  float min_percent);

// The facts of the core the last screening found when CurrentDesign still holds
// it (`part_number` and `shape` match); null otherwise.
const CoreFacts* screened_core_facts(const char* part_number, std::uint8_t shape);

}  // namespace kestrova
