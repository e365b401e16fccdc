// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

namespace kestrova {

// The graph kinds, as the graph commands take them and the design state keeps them.
enum GraphKindCode : std::uint8_t {
  InitialPermVsDcBias = 1,
  PercentPermVsDcBias = 2,
  PercentPermVsAcFlux = 3,
  EffectivePermVsFrequency = 4,
  CoreLossAt1kHz = 5,
  CoreLossAt100kHz = 6,
  InductanceVsCurrent = 7,
  DecayLossVsAge = 8,
  TemperatureVsAge = 9,
};

// What a graph command decided: open the graph window on the graph it set in
// the design state, tell the user why not, or do nothing.
struct GraphOpening {
  bool Open = false;
  std::string Message;  // shown in a message box when Title is not empty
  std::string Title;
};

// The material-property graphs (kinds 1 to 6) for every selected material.
GraphOpening open_material_graph(int kind);

// Graphs of the selected design of the results list: % PERM vs DC BIAS (2),
// % PERM vs AC FLUX (3) and INDUCTANCE vs CURRENT (7) of the main window and
// the data table's INDUCTANCE; nothing while the row has no turns.
GraphOpening open_design_graph(int kind);

// The main window's aging graphs of the selected design (9 TEMPERATURE vs AGE,
// 8 LOSS vs AGE): materials that do not age get a message; a design without
// core loss does nothing.
GraphOpening open_age_graph(int kind);

// The data table's T RISE (kind 9), with the fuller data check of its own
// message box; the same check serves the loss graph (kind 8).
GraphOpening open_temperature_rise_graph(int kind = 9);

// Graphs of the design last analysed (GraphSource 1), as the analysis window's
// buttons open them: 2, 3 and 7 when it has turns and a material, 9 like the
// main window's TEMPERATURE vs AGE.
GraphOpening open_analysed_design_graph(int kind);

}  // namespace kestrova
