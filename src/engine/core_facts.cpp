// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/core_facts.h"

#include <cstdio>
#include <cstring>

#include "state/design_state.h"
#include "state/row_table.h"

namespace kestrova {

namespace {

// Materials the resonant inductor may use: the four of lowest permeability,
// whose small gap-free loss suits high-frequency AC flux.
constexpr const char* ResonantMaterials = "-11 -17 -21 -23";

// The materials named by the part tables: a few dozen at most.
constexpr int MaterialIdCount = 64;
char MaterialNames[MaterialIdCount][32];
int MaterialNameCount = 0;
// Per material id: -1 not yet asked in this run, else 0 or 1.
signed char SelectedById[MaterialIdCount];
bool SelectionForgotten = false;

int material_id(const char* material) {
  for (int id = 0; id < MaterialNameCount; ++id)
    if (std::strcmp(MaterialNames[id], material) == 0) return id;
  if (MaterialNameCount == MaterialIdCount) return -1;
  std::snprintf(MaterialNames[MaterialNameCount], sizeof MaterialNames[0], "%s", material);
  SelectedById[MaterialNameCount] = -1;
  return MaterialNameCount++;
}

// The models of a material at one initial permeability and shape, looked up
// for the first row of that material: the rows of one material share them.
struct MaterialModels {
  bool Known = false;
  std::int32_t InitialPerm = 0;
  std::uint8_t Shape = 0;
  MaterialCurves Curves;
  CoreLossModel Loss;
};
MaterialModels ModelsById[MaterialIdCount];

struct RowFacts {
  bool Resolved = false;
  CoreFacts Facts;
};

}  // namespace

void resolve_core_facts(const char* part_number, float initial_perm, std::uint8_t shape,
                        CoreFacts& facts) {
  char size[32];
  facts.Tokens = split_part_number(part_number, size, facts.Material);
  facts.Shape = shape;
  facts.MaterialId = facts.Tokens >= 2 ? material_id(facts.Material) : -1;
  // A material token is '-' and digits, which upper-casing leaves as it is: the
  // one lookup serves the DC-bias models (upper-cased names) and the AC ones.
  const auto perm = static_cast<std::int32_t>(initial_perm);
  if (facts.MaterialId < 0) {
    facts.Curves = resolve_material_curves(facts.Material, perm);
    facts.Loss = resolve_core_loss(shape, facts.Material);
  } else {
    MaterialModels& models = ModelsById[facts.MaterialId];
    if (!models.Known || models.InitialPerm != perm || models.Shape != shape)
      models = {true, perm, shape, resolve_material_curves(facts.Material, perm),
                resolve_core_loss(shape, facts.Material)};
    facts.Curves = models.Curves;
    facts.Loss = models.Loss;
  }
  facts.ResonantMaterial = facts.Tokens == 2 && std::strstr(ResonantMaterials, facts.Material);
}

const CoreFacts& catalog_row_facts(std::uint8_t shape, std::int32_t index,
                                   const CoreLineFields& fields) {
  const auto rows = [](std::uint8_t table_shape) {
    return static_cast<std::size_t>(catalog_row_count(table_shape));
  };
  static RowTable<RowFacts> tables[3] = {RowTable<RowFacts>(rows(Toroid)),
                                         RowTable<RowFacts>(rows(ECore)),
                                         RowTable<RowFacts>(rows(Composite))};
  RowTable<RowFacts>& table = tables[shape < 3 ? shape : 0];
  RowFacts& row = table[static_cast<std::size_t>(index)];
  if (!row.Resolved) {
    resolve_core_facts(fields.PartNumber, fields.InitialPerm, shape, row.Facts);
    row.Resolved = true;
  }
  return row.Facts;
}

bool material_selected(const CoreFacts& facts) {
  if (facts.Tokens < 2) return false;
  if (facts.MaterialId < 0) return material_in_selection(facts.Material);
  signed char& known = SelectedById[facts.MaterialId];
  if (known < 0 || !SelectionForgotten) known = material_in_selection(facts.Material) ? 1 : 0;
  return known == 1;
}

bool material_in_selection(const char* material) {
  for (const auto& slot : DesignState.SelectedMaterials)
    if (slot[0] != '\0' && std::strcmp(slot, material) == 0) return true;
  return false;
}

void forget_material_selection() {
  for (int id = 0; id < MaterialNameCount; ++id) SelectedById[id] = -1;
  SelectionForgotten = true;
}

}  // namespace kestrova
