// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/graph_commands.h"

#include <cstdio>
#include <cstring>

#include "catalog/catalog_lookup.h"
#include "engine/results_list.h"
#include "state/current_design.h"
#include "state/design_state.h"
#include "state/messages.h"

namespace kestrova {

namespace {

constexpr const char* NegligibleAgingTitle = " -63 and -71 MATERIALS EXHIBIT NEGLIGABLE AGING";

void set_graph_material(const char* part_number) {
  part_material(part_number, DesignState.GraphMaterial, sizeof DesignState.GraphMaterial);
}

// The suffix may stand anywhere in the designation; a blank designation matches neither and so
// counts as a material that ages.
bool material_does_not_age(const char* material) {
  return std::strstr(material, "-63") || std::strstr(material, "-71");
}

// Refusals return without coming here, so GraphKind and GraphSource keep their former values until
// a command succeeds.
GraphOpening open(int kind, int source) {
  DesignState.GraphKind = static_cast<std::uint8_t>(kind);
  DesignState.GraphSource = source;
  return {true, {}, {}};
}

// TEMPERATURE vs AGE and its loss sibling, for a part number and core loss.
GraphOpening open_aging(int kind, int source, const char* part_number, float core_loss) {
  // Set before the checks, so GraphMaterial changes even when the graph is then refused.
  set_graph_material(part_number);
  // A default result has Open false and no title, so the command ends silently.
  if (core_loss <= 0) return {};
  if (material_does_not_age(DesignState.GraphMaterial)) return {false, "", NegligibleAgingTitle};
  return open(kind, source);
}

}  // namespace

// Clears the single material but leaves GraphSource as the previous graph set it.
GraphOpening open_material_graph(int kind) {
  DesignState.GraphMaterial[0] = '\0';
  return open(kind, DesignState.GraphSource);
}

GraphOpening open_design_graph(int kind) {
  const DesignResult& row = result_at(DesignState.SelectedDesign);
  // Checked before any state is written, so a row without turns leaves the design state untouched.
  if (row.Turns < 1) return {};
  set_graph_material(row.PartNumber);
  return open(kind, 0);
}

GraphOpening open_age_graph(int kind) {
  const DesignResult& row = result_at(DesignState.SelectedDesign);
  return open_aging(kind, 0, row.PartNumber, row.CoreLoss);
}

GraphOpening open_temperature_rise_graph(int kind) {
  const DesignResult& row = result_at(DesignState.SelectedDesign);
  std::string message;
  set_graph_material(row.PartNumber);
  if (DesignState.GraphMaterial[0] == '\0')
    message = message_text("Core Material Not Identified, P/N %s", row.PartNumber);
  if (material_does_not_age(DesignState.GraphMaterial)) message = NegligibleAgingTitle;
  // The checks run in sequence and the last that applies wins: a -63 part with a loss of 0.0005
  // reports negligible loss, not the ageing text.
  if (row.CoreLoss < 0.001f)
    message = message_text("Design Exhibits Negligable Core Loss, %7.2e", row.CoreLoss);
  if (message.size() >= 2) return {false, message, " DATA ERROR.  UNABLE TO DISPLAY AGING"};
  return open(kind, 0);
}

GraphOpening open_analysed_design_graph(int kind) {
  const CurrentDesignRecord& d = CurrentDesign;
  // Aging kinds branch off first because they depend on core loss and material; the turns test
  // below does not apply to them.
  if (kind == 8 || kind == 9) return open_aging(kind, 1, d.PartNumber, d.CoreLoss);
  set_graph_material(d.PartNumber);
  if (d.Turns <= 0 || DesignState.GraphMaterial[0] == '\0') return {};
  return open(kind, 1);
}

}  // namespace kestrova
