// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/spice_model.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <numbers>

#include "engine/results_list.h"
#include "engine/screening.h"
#include "materials/permeability.h"
#include "state/current_design.h"
#include "state/design_state.h"
#include "state/messages.h"

namespace kestrova {

namespace {

// The analysis's own constant for H = 0.4 pi N I / Lm (oersted, A, cm).
constexpr float OerstedPerAmpereTurnCm = 1.256636f;
// Copper's resistance is proportional to T + 234.4 (deg C).
constexpr float CopperZeroResistanceOffset = 234.4f;
// The DC-bias curves are fitted up to these forces; the table reaches at least
// that far, and twice the operating force when that is higher.
constexpr float PowderCurveTopForce = 350;
constexpr float CompositeCurveTopForce = 70;
// Starting from equal steps means a bend of the curve is not missed by testing one very long
// segment. With a top of 350 Oe, each first step spans about 21.9 Oe.
constexpr int InitialTableIntervals = 16;
// Splitting stops once the table holds this many nodes. The ends of segments already begun are
// still added, so the final count can be slightly higher.
constexpr int MaxTableNodes = 2000;

// What the inductance formula needs of the core, taken once from CurrentDesign so that a whole
// table is computed from one set of values. AL is in nH per turn squared, Lm in cm.
struct CurveCore {
  char Designation[32];
  std::int32_t InitialPerm;
  float Turns, AL, Lm;
};

CurveCore analysed_core() {
  const CurrentDesignRecord& d = CurrentDesign;
  CurveCore core{};
  char size[32];
  // The material part of the part number goes straight into core.Designation; the size part is not
  // needed here.
  split_part_number(d.PartNumber, size, core.Designation);
  core.InitialPerm = static_cast<std::int32_t>(d.InitialPerm);
  core.Turns = d.Turns;
  core.AL = d.AL;
  core.Lm = d.Lm;
  return core;
}

// These grades have their DC-bias curve fitted over a shorter range, so flux_table takes a lower
// top force for them.
bool is_composite(const char* designation) {
  return std::strcmp(designation, "-181") == 0 || std::strcmp(designation, "-187") == 0;
}

// The magnitude of the current is used, which makes the curve the same for both directions. 50
// turns at 2 A on a path of 10 cm give about 12.57 Oe. Lm must not be zero, which callers check.
float force_at(const CurveCore& core, float current) {
  return OerstedPerAmpereTurnCm * core.Turns * std::fabs(current) / core.Lm;
}

// The float arithmetic of the analysis, so the node at its operating current
// carries exactly the analysis's inductance.
double inductance_at(const CurveCore& core, float current) {
  // Written as a negation so that a NaN path length is turned away as well. The 0 returned here
  // and for a missing permeability result means there is no usable inductance.
  if (!(core.Lm > 0)) return 0;
  char material[32];
  // The lookup works on its own copy, so the designation in `core` stays the same for the next
  // point whatever the call does with the text.
  std::memcpy(material, core.Designation, sizeof material);
  const PermResult* perm = calc_pct_perm_dc(material, core.InitialPerm, force_at(core, current));
  if (!perm) return 0;
  const float N = core.Turns;
  // AL in nH, divided by 1000, gives microhenries: 100 nH at 50 % with 20 turns is 100 * 0.5 * 400
  // / 1000 = 20 uH. Keep the types and the order of the factors, as a regrouping can change the
  // last bits of the float result.
  const float microhenries = core.AL * perm->Percent * 0.01f * N * N / 1000;
  return microhenries * 1e-6;
}

// Flux linkage gained from a to b: Simpson's rule on eight panels of the curve.
double flux_between(const CurveCore& core, float a, float b) {
  // Must be even for Simpson's rule. The weights 1, 4, 2, ... 4, 1 add up to 24 = 3 * 8, so a
  // constant inductance L gives exactly L times (b - a).
  constexpr int Panels = 8;
  double sum = inductance_at(core, a) + inductance_at(core, b);
  for (int k = 1; k < Panels; ++k) {
    const float x = a + (b - a) * static_cast<float>(k) / Panels;
    sum += (k % 2 ? 4 : 2) * inductance_at(core, x);
  }
  return sum * (static_cast<double>(b) - a) / (3 * Panels);
}

// Splits [a, b] in halves until the segment's mean inductance stays within the
// tolerance of the curve at its ends and quarter points, appending the nodes
// after `a` up to and including b.
void refine(const CurveCore& core, const FluxPoint& a, float b, std::vector<FluxPoint>& nodes) {
  // Flux is carried on from `a`, so each node holds the total since zero current. The slope from
  // node to node is the inductance a simulator will see there, and that slope is what is tested
  // against the curve.
  const double flux_b = a.Flux + flux_between(core, a.Current, b);
  const double mean = (flux_b - a.Flux) / (static_cast<double>(b) - a.Current);
  bool fine = true;
  for (const float t : {0.0f, 0.25f, 0.5f, 0.75f, 1.0f}) {
    const double exact = inductance_at(core, a.Current + t * (b - a.Current));
    if (std::fabs(mean - exact) > InductanceTableTolerance * exact) fine = false;
  }
  const float middle = 0.5f * (a.Current + b);
  // The tests on `middle` end the splitting when the two currents are so close that no float lies
  // between them; without them the recursion might not end.
  if (!fine && middle > a.Current && middle < b && static_cast<int>(nodes.size()) < MaxTableNodes) {
    // The left half goes first, so nodes stay in rising current and the right half can start from
    // the flux just reached. `a` may refer to an element of `nodes`, and a push can move the
    // elements: after this call it must not be read again, which is why the next one takes
    // nodes.back().
    refine(core, a, middle, nodes);
    refine(core, nodes.back(), b, nodes);
    return;
  }
  nodes.push_back({b, flux_b});
}

// The current of the operating point whose inductance the analysis reports.
float operating_current() {
  const DesignStateRecord& s = DesignState;
  switch (s.ApplicationType) {
    case PowerlineFrequency:
      return s.LineCurrent;
    case Resonant:
      // With no bias, twice the operating force is 0 and the table ends at the top of the fitted
      // curve.
      return 0;
    default:
      return s.MaxCurrent;
  }
}

std::vector<FluxPoint> flux_table(const CurveCore& core) {
  const float curve_top =
      is_composite(core.Designation) ? CompositeCurveTopForce : PowderCurveTopForce;
  // An operating force of 100 Oe on a powder core leaves the top at 350 Oe, one of 200 Oe raises
  // it to 400 Oe. The next line is force_at solved for the current, so Turns and Lm must be above
  // zero, as build_spice_model ensures.
  const float top_force = std::max(curve_top, 2 * force_at(core, operating_current()));
  const float top_current = top_force * core.Lm / (OerstedPerAmpereTurnCm * core.Turns);
  // The table holds the positive side only, starting at the origin; spice_model_text mirrors it
  // for negative currents.
  std::vector<FluxPoint> nodes{{0, 0}};
  for (int k = 1; k <= InitialTableIntervals; ++k)
    refine(core, nodes.back(), top_current * static_cast<float>(k) / InitialTableIntervals, nodes);
  return nodes;
}

// Mean square of the voltage across the inductance at the operating point, V^2.
double mean_square_voltage(double inductance_h) {
  // Used to turn the core loss into a resistor. The result is 0 for an application not listed,
  // which leaves the resistor out.
  const DesignStateRecord& s = DesignState;
  switch (s.ApplicationType) {
    case DcBiased:
    case ControlledSwing:
    // The squares weighted by their share of the period reduce to the product of the two voltages.
    // For 12 V ON and 5 V OFF, 144 * 5/17 + 25 * 12/17 = 60 V^2.
    case WideSwing:
      // ON voltage for D = OFF/(ON + OFF) of the period, OFF voltage for the rest.
      return static_cast<double>(s.PeakInductorVoltage) * s.DcOutputVoltage;
    case PfcBoost: {
      // Input Vpk |sin| during the ON time, output minus input during the OFF
      // time, averaged over the line cycle: Vo Vpk 2/pi - Vpk^2 / 2.
      const double peak = s.PfcPeakInputVoltage, out = s.PfcOutputVoltage;
      return out * peak * 2 / std::numbers::pi - peak * peak / 2;
    }
    case PowerlineFrequency: {
      // LineCurrent is an rms value, so the square needs no further factor. The resonant case
      // below starts from a peak current and halves it, and its frequency is in kHz, hence the
      // 1000.
      const double v = 2 * std::numbers::pi * s.LineFrequency * inductance_h * s.LineCurrent;
      return v * v;
    }
    case Resonant: {
      const double v = 2 * std::numbers::pi * 1000.0 * s.Frequency * inductance_h * s.PeakCurrent;
      return v * v / 2;
    }
    default:
      return 0;
  }
}

// Characters other than letters and digits become '_' to keep the name one plain word for the
// simulator. "T63-17B/55" in a stack of 2 with 40 turns gives T63_17B_55_X2_N40; a single core has
// no _X part.
std::string subcircuit_name(const std::string& part_number, int stack, float turns) {
  std::string name;
  for (const char ch : part_number)
    name += std::isalnum(static_cast<unsigned char>(ch))
                ? static_cast<char>(std::toupper(static_cast<unsigned char>(ch)))
                : '_';
  if (stack > 1) name += message_text("_X%d", stack);
  return name + message_text("_N%.0f", turns);
}

std::string conditions_line() {
  const DesignStateRecord& s = DesignState;
  switch (s.ApplicationType) {
    case PfcBoost:
      return message_text(
          "peak current %g A, peak input voltage %g V, output voltage %g V, "
          "frequency %g kHz",
          s.MaxCurrent, s.PfcPeakInputVoltage, s.PfcOutputVoltage, s.Frequency);
    case PowerlineFrequency:
      return message_text("line current %g A rms, line frequency %g Hz", s.LineCurrent,
                          s.LineFrequency);
    case Resonant:
      return message_text("peak current %g A, frequency %g kHz", s.PeakCurrent, s.Frequency);
    default:
      return message_text("DC current %g A, ON voltage %g V, OFF voltage %g V, frequency %g kHz",
                          s.MaxCurrent, s.PeakInductorVoltage, s.DcOutputVoltage, s.Frequency);
  }
}

std::string loss_frequency_text() {
  const DesignStateRecord& s = DesignState;
  if (s.ApplicationType == PowerlineFrequency) return message_text("%g Hz", s.LineFrequency);
  return message_text("%g kHz", s.Frequency);
}

// Reads the table, the winding resistance and the core-loss resistance of `model`, so those must
// be set first. Each line begins with '*', which makes it a comment to the simulator; a new line
// added here needs it too.
std::string header_text(const CurveCore& core, const SpiceModel& model, double inductance_uh) {
  const DesignStateRecord& s = DesignState;
  const CurrentDesignRecord& d = CurrentDesign;
  char wire[8];
  format_wire_name(d.Wire.Gauge, s.WireGaugeStandard, wire);
  std::string wire_text = wire;
  // The name can be padded on the left. If it were all spaces, find_first_not_of gives npos and
  // the whole text is erased.
  wire_text.erase(0, wire_text.find_first_not_of(' '));
  const float operating_temperature = s.AmbientTemperature + d.TemperatureRise;
  const FluxPoint& last = model.Table.back();
  // Needs two nodes, which flux_table ensures with the origin and at least one node for each
  // starting interval. The slope of this last segment is quoted as the inductance beyond the
  // table.
  const FluxPoint& before_last = model.Table[model.Table.size() - 2];
  const double last_inductance =
      (last.Flux - before_last.Flux) / (static_cast<double>(last.Current) - before_last.Current);

  std::string h;
  h += "* Kestrova Inductor Designer: circuit-simulator model of a designed inductor\n";
  h += message_text("* %s\n", ApplicationCaptions[s.ApplicationType]);
  h += message_text("* Part number: %s, stack of %d core%s\n", d.PartNumber, s.StackedCores,
                    s.StackedCores == 1 ? "" : "s");
  h += message_text("* Turns: %.0f   Wire: %s %s, %d strand%s\n", d.Turns, wire_text.c_str(),
                    s.GaugeLabel, s.WireStrands, s.WireStrands == 1 ? "" : "s");
  h += message_text(
      "* Core: material %s, initial permeability %d, AL %g nH/turn^2, Ac %g cm^2, "
      "Lm %g cm\n",
      core.Designation, core.InitialPerm, d.AL, d.Ac, d.Lm);
  h += "* Conditions: " + conditions_line() + "\n";
  h += message_text("* Temperature: ambient %g C + rise %.1f C = %.1f C\n", s.AmbientTemperature,
                    d.TemperatureRise, operating_temperature);
  std::string analysis = message_text(
      "* Analysis: inductance %.4g uH (%.1f %% of initial "
      "permeability)",
      inductance_uh, d.PercentPerm);
  if (s.ApplicationType != PowerlineFrequency && s.ApplicationType != Resonant)
    analysis += message_text(", ripple %.4g A p-p", s.RippleCurrent);
  h += analysis + "\n";
  h += message_text("* Winding resistance: %.6g ohm at %.1f C (%.6g ohm at the ambient)\n",
                    model.WindingResistance, operating_temperature, d.DcResistance);
  h += "* Inductance: flux linkage the integral of L(I) = AL N^2 p(H) / 100 over the current,\n";
  h += "*   H = 0.4 pi N |I| / Lm, p the material's DC-bias curve (% of initial permeability),\n";
  h += message_text(
      "*   the same for either direction; %zu nodes from 0 to %.6g A (%.0f Oe), each\n",
      model.Table.size(), last.Current, force_at(core, last.Current));
  h +=
      message_text("*   segment's inductance within %g %% of the curve; %.6g uH beyond the last.\n",
                   100 * InductanceTableTolerance, last_inductance * 1e6);
  if (s.ApplicationType == PowerlineFrequency)
    h += "*   The analysis takes the permeability under the line's AC flux instead.\n";
  if (model.CoreLossResistance > 0)
    h += message_text(
        "* Core loss: %.4g W at %s, as %.6g ohm across the inductance; it holds at this\n"
        "*   operating point only.\n",
        d.CoreLoss, loss_frequency_text().c_str(), model.CoreLossResistance);
  else
    h += "* Core loss: none represented.\n";
  h += "* Not modelled: winding capacitance and self-resonance; skin and proximity effects;\n";
  h += "*   the fall of permeability with frequency and under large AC flux; core loss that\n";
  h += "*   follows flux and frequency; hysteresis; heating; aging.\n";
  h += "* Terminals: 1 and 2. The initial current is the operating point's (zero with uic).\n";
  h += "* The current of Vsense is that of the inductance alone, without the core-loss resistor.\n";
  return h;
}

}  // namespace

double curve_inductance(float current) { return inductance_at(analysed_core(), current); }

double table_inductance(const std::vector<FluxPoint>& table, double current) {
  // One node has no slope, so there is no inductance to give.
  if (table.size() < 2) return 0;
  const double x = std::fabs(current);
  // Leaving out the first and last nodes from the search keeps both neighbours valid. With nodes
  // at 0, 1 and 2 A, a current of 5 A still uses the segment from 1 to 2 A, and a current of
  // exactly 1 A uses the segment to its right.
  auto after = std::upper_bound(table.begin() + 1, table.end() - 1, x,
                                [](double value, const FluxPoint& p) { return value < p.Current; });
  const FluxPoint& a = *(after - 1);
  const FluxPoint& b = *after;
  return (b.Flux - a.Flux) / (static_cast<double>(b.Current) - a.Current);
}

// Works from CurrentDesign and DesignState, so an analysis must have filled them. The model is
// built aside and moved into place at the end: on false the caller's model is unchanged.
bool build_spice_model(SpiceModel& model) {
  const DesignStateRecord& s = DesignState;
  const CurrentDesignRecord& d = CurrentDesign;
  const CurveCore core = analysed_core();
  // Keeps the divisions by turns and path length in flux_table valid and makes sure the curve
  // exists for this material. The negated comparisons reject NaN as well.
  if (!(core.Turns >= 1) || !(core.Lm > 0) || inductance_at(core, 0) <= 0) return false;

  SpiceModel built;
  built.Table = flux_table(core);
  const float ambient = s.AmbientTemperature;
  // DcResistance applies at the ambient and is scaled to the operating temperature. From 25 C with
  // a rise of 40 C the factor is 299.4 / 259.4, about 1.154.
  built.WindingResistance = d.DcResistance *
                            (ambient + d.TemperatureRise + CopperZeroResistanceOffset) /
                            (ambient + CopperZeroResistanceOffset);

  // The analysis's inductance at its operating point and the frequency of its loss.
  const float N = d.Turns;
  // Uses the analysis's own PercentPerm and not the DC-bias curve, because the core loss belongs
  // to the operating point as it was analysed.
  const double inductance_uh = d.AL * d.PercentPerm * 0.01f * N * N / 1000;
  const double square_voltage = mean_square_voltage(inductance_uh * 1e-6);
  // R = V^2 / P: 60 V^2 and 0.5 W give 120 ohm. Without a loss or a voltage the member keeps its
  // initial value, and no resistor is written unless that is above zero.
  if (d.CoreLoss > 0 && square_voltage > 0) built.CoreLossResistance = square_voltage / d.CoreLoss;

  // The header comes last, since it quotes the table and both resistances.
  built.Name = subcircuit_name(d.PartNumber, s.StackedCores, d.Turns);
  built.Header = header_text(core, built, inductance_uh);
  model = std::move(built);
  return true;
}

// Between the terminals, Rwinding leads from 1 to 3, Vsense from 3 to 4 and Einductance from 4 to
// 2. Vsense is a 0 V source, there to measure the current for Bflux. Lflux turns the flux, carried
// as a current, into its rate of change, and Einductance puts that voltage in the winding's path.
std::string spice_model_text(const SpiceModel& model) {
  std::string text = model.Header;
  text += message_text(".subckt %s 1 2\n", model.Name.c_str());
  text += message_text("Rwinding 1 3 %.7g\n", model.WindingResistance);
  text += "Vsense 3 4 0\n";
  text += "* Flux linkage of the winding current, as the current of a 1 H inductor: the\n";
  text += "* voltage across it is the voltage of the winding's inductance\n";
  text += "Bflux 0 5 I = pwl(i(Vsense),\n";
  const std::size_t count = model.Table.size();
  // Writes the mirrored half from the largest current down to node 1, so the pwl points rise
  // throughout. With 3 nodes k runs 2, 1; node 0 is left to the next loop, because the origin must
  // appear once only.
  for (std::size_t k = count; k-- > 1;)
    text += message_text("+ %.9g, %.12g,\n", -model.Table[k].Current, -model.Table[k].Flux);
  for (std::size_t k = 0; k < count; ++k)
    text += message_text("+ %.9g, %.12g%s\n", model.Table[k].Current, model.Table[k].Flux,
                         k + 1 < count ? "," : ")");
  text += "Lflux 5 0 1\n";
  text += "Einductance 4 2 5 0 1\n";
  // Connected from node 3, ahead of Vsense, so its current does not count towards the flux.
  if (model.CoreLossResistance > 0)
    text += message_text("Rcore 3 2 %.7g\n", model.CoreLossResistance);
  text += message_text(".ends %s\n", model.Name.c_str());
  return text;
}

}  // namespace kestrova
