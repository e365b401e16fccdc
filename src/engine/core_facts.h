// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

#include "catalog/catalog_lookup.h"
#include "materials/core_loss.h"
#include "materials/permeability.h"

namespace kestrova {

// A catalog part number split into its fields and its material's models looked
// up, once: a design run then walks numbers instead of scanning text on every
// row and every curve evaluation.
struct CoreFacts {
  int Tokens = 0;  // fields split_part_number found: 2 with size and material
  char Material[32] = "";
  int MaterialId = -1;  // the material's slot in the run's selection memo, -1 none
  std::uint8_t Shape = 0;
  MaterialCurves Curves;  // at the core's initial permeability
  CoreLossModel Loss;
  bool ResonantMaterial = false;  // one the resonant inductor may use
};

void resolve_core_facts(const char* part_number, float initial_perm, std::uint8_t shape,
                        CoreFacts& facts);

// The facts of row `index` of the shape's table, whose fields are `fields`;
// resolved when the row is first asked for.
const CoreFacts& catalog_row_facts(std::uint8_t shape, std::int32_t index,
                                   const CoreLineFields& fields);

// Whether the material is one of DesignState.SelectedMaterials. Remembered per
// material until forget_material_selection(), which a run calls as it starts.
bool material_selected(const CoreFacts& facts);
void forget_material_selection();

// Whether `material` is one of DesignState.SelectedMaterials, asked afresh.
bool material_in_selection(const char* material);

}  // namespace kestrova
