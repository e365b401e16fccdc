// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

namespace kestrova {

// One node of the flux table: the flux linkage of the winding at a current,
// the integral of its differential inductance from zero.
struct FluxPoint {
  float Current;  // A
  double Flux;    // V s (weber-turns)
};

// A circuit-simulator model of an analysed inductor: the winding resistance in
// series with a flux linkage that follows the current, and optionally a
// parallel resistance that dissipates the predicted core loss. Between two
// nodes of the table the simulator sees the segment's mean inductance.
struct SpiceModel {
  std::string Name;  // subcircuit name
  std::string Header;
  double WindingResistance = 0;   // ohm, at ambient plus rise
  double CoreLossResistance = 0;  // ohm; 0 when there is no core loss to represent
  std::vector<FluxPoint> Table;   // from zero current up; the simulator mirrors it
};

// Largest relative difference between a segment's mean inductance and the
// material curve anywhere within the segment.
constexpr double InductanceTableTolerance = 0.005;

// The model of the design that the last successful analyze_design left in
// CurrentDesign and DesignState. False, with `model` untouched, when the
// analysed material has no DC-bias curve or the design has no turns.
bool build_spice_model(SpiceModel& model);

// Inductance in henries at `current` amperes (either sign) by the material's
// DC-bias curve, L = AL N^2 p(H) / 100 with H = 0.4 pi N |I| / Lm, for the core
// and turns of the last analysis; 0 when the material has no curve.
double curve_inductance(float current);

// The inductance the simulator sees at `current`: the slope of the segment of
// the table that holds it, and of the last segment beyond the table.
double table_inductance(const std::vector<FluxPoint>& table, double current);

// The subcircuit as ngspice reads it: comment header, then .subckt ... .ends.
std::string spice_model_text(const SpiceModel& model);

}  // namespace kestrova
