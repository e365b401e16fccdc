// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/mas_document.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <nlohmann/json.hpp>
#include <numbers>

#include "analysis/analysis_engine.h"
#include "analysis/analysis_input.h"
#include "catalog/catalog_lookup.h"
#include "engine/results_list.h"
#include "engine/screening.h"
#include "export/mas_terms.h"
#include "state/current_design.h"
#include "state/design_state.h"
#include "state/float_text.h"
#include "state/messages.h"

#ifndef KESTROVA_VERSION
// Fallback for a build that passes no version. The value must be a string literal, because
// MasProgramName is formed by joining adjacent literals.
#define KESTROVA_VERSION "0.0.0"
#endif

namespace kestrova {

const char* const MasProgramName = "Kestrova Inductor Designer " KESTROVA_VERSION;

namespace {

using Json = nlohmann::ordered_json;

// The engine keeps lengths in inches and flux density in gauss; the document is in SI units, so
// 1000 G is written as 0.1 T.
constexpr double MetresPerInch = 0.0254;
constexpr double TeslaPerGauss = 1e-4;
// Points of one period of a written waveform.
constexpr int WaveformPoints = 64;

// A float of the engine as the decimal it was typed or printed as (0.1f reads
// 0.1, not 0.100000001490116), so a document read back gives the same float.
double exact(float value) { return shortest_decimal(value); }

// Prefixes a model description with program name and version, so that a reader of the outputs can
// tell which build computed a value.
std::string method(const char* model) { return std::string(MasProgramName) + ": " + model; }

// The operating point of the analysis in SI units.
struct Excitation {
  // The design state holds the switching frequency in kHz but the line frequency in Hz;
  // analysed_excitation brings both to Hz here.
  double Frequency = 0;  // Hz
  // DC-biased, swing and PFC: the DC (at the PFC line peak) with its triangular
  // ripple, and the ON and OFF voltages of the switch.
  double Bias = 0, Ripple = 0, OnVoltage = 0, OffVoltage = 0;
  // Powerline and resonant: the sinusoid's current and voltage amplitudes.
  double CurrentPeak = 0, VoltagePeak = 0;
  // Tells which group of fields above is filled. The fields of the other group keep their 0.
  bool Sinusoidal = false;
};

// Depends on AL, PercentPerm and Turns of the current design, so these must already belong to the
// design being written.
double analysed_inductance() {
  const CurrentDesignRecord& d = CurrentDesign;
  const float N = d.Turns;
  // AL in nH per squared turn, scaled by the permeability left under bias, gives nH; /1000 makes
  // uH and 1e-6 makes H. With AL 100, 80 percent and 50 turns: 100 * 0.8 * 2500 = 200000 nH = 200
  // uH = 2e-4 H.
  return d.AL * d.PercentPerm * 0.01f * N * N / 1000 * 1e-6;  // H, as the report computes it
}

// Reads the globals afresh on each call. The inputs and the outputs both take their operating
// point from here, so they agree as long as the design state does not change between the two
// calls.
Excitation analysed_excitation() {
  const DesignStateRecord& s = DesignState;
  Excitation e;
  e.Frequency = exact(s.Frequency) * 1000;
  switch (s.ApplicationType) {
    case PfcBoost:
      e.Bias = exact(s.MaxCurrent);
      e.Ripple = exact(s.RippleCurrent);
      // The switch puts the input across the inductor while it is on. With 325 V in and 400 V out
      // the OFF voltage is 75 V; an output below the input peak is clamped to 0 instead of turning
      // negative.
      e.OnVoltage = exact(s.PfcPeakInputVoltage);
      // A boost inductor sees the output minus the input while the switch is off.
      e.OffVoltage = std::max(0.0, exact(s.PfcOutputVoltage) - e.OnVoltage);
      break;
    case PowerlineFrequency:
      // The line frequency replaces the kHz value set before the switch, and it must do so before
      // VoltagePeak is derived from it. The entered line current is an rms value, hence the factor
      // sqrt(2).
      e.Sinusoidal = true;
      e.Frequency = exact(s.LineFrequency);
      e.CurrentPeak = std::sqrt(2.0) * exact(s.LineCurrent);
      // Amplitude across an ideal inductor, 2 pi f L I: 60 Hz, 1 mH and 14.14 A give about 5.33 V.
      e.VoltagePeak = 2 * std::numbers::pi * e.Frequency * analysed_inductance() * e.CurrentPeak;
      break;
    case Resonant:
      e.Sinusoidal = true;
      e.CurrentPeak = exact(s.PeakCurrent);
      // An entered resonant voltage takes precedence. Without one, the amplitude follows from the
      // inductance and the current as for the powerline case.
      e.VoltagePeak = s.ResonantPeakVoltage > 0 ? exact(s.ResonantPeakVoltage)
                                                : 2 * std::numbers::pi * e.Frequency *
                                                      analysed_inductance() * e.CurrentPeak;
      break;
    default:
      e.Bias = exact(s.MaxCurrent);
      e.Ripple = exact(s.RippleCurrent);
      e.OnVoltage = exact(s.PeakInductorVoltage);
      e.OffVoltage = exact(s.DcOutputVoltage);
      break;
  }
  return e;
}

// Share of the period the switch is on: volt-seconds balance across the inductance.
double duty_cycle(const Excitation& e) {
  // Balance means OnVoltage * D = OffVoltage * (1 - D), so D = off / (on + off). For 325 V on and
  // 75 V off, D = 75 / 400 = 0.1875. With both voltages 0 there is nothing to balance and 0.5
  // stands in.
  const double sum = e.OnVoltage + e.OffVoltage;
  return sum > 0 ? e.OffVoltage / sum : 0.5;
}

// One period sampled at equidistant times; MAS's point-and-time form cannot
// be told from the equidistant one by the schemas.
template <typename Value>
Json sampled(Value value) {
  // `value` is called with the time as a fraction of the period, from 0 to 63/64. The point at 1
  // is left out because it would repeat the first point of the next period.
  Json data = Json::array();
  for (int k = 0; k < WaveformPoints; ++k)
    data.push_back(value(static_cast<double>(k) / WaveformPoints));
  return {{"data", data}, {"numberPeriods", 1}};
}

// The current rises from low to high during the ON share and falls back during the rest. A bias of
// 10 A with 4 A ripple runs between 8 A and 12 A.
Json triangular_current(const Excitation& e) {
  const double D = duty_cycle(e), low = e.Bias - e.Ripple / 2, high = e.Bias + e.Ripple / 2;
  Json signal;
  // Without a frequency there is no period to sample, so only the processed values are written.
  if (e.Frequency > 0)
    signal["waveform"] = sampled([&](double t) {
      // The comparison also guards the divisions: with D = 0 no t is below D, so t / D is not
      // evaluated, and with D = 1 each sampled t is below D, so the division by 1 - D is not
      // reached.
      return t < D ? low + (high - low) * t / D : high - (high - low) * (t - D) / (1 - D);
    });
  // A triangle of height Ripple adds Ripple^2 / 12 to the squared mean, whatever the duty cycle.
  // For 10 A and 4 A the rms is sqrt(100 + 16 / 12) = 10.07 A.
  signal["processed"] = {{"label", "triangular"},
                         {"offset", e.Bias},
                         {"peakToPeak", e.Ripple},
                         {"peak", std::max(std::fabs(low), std::fabs(high))},
                         {"dutyCycle", D},
                         {"average", e.Bias},
                         {"rms", std::sqrt(e.Bias * e.Bias + e.Ripple * e.Ripple / 12)}};
  return signal;
}

// The offset can be a fixed 0 because duty_cycle balances the volt-seconds. For 100 V on and 300 V
// off, D = 0.75, both areas are 75, and the rms is sqrt(0.75 * 10000 + 0.25 * 90000) = 173.2 V.
Json rectangular_voltage(const Excitation& e) {
  const double D = duty_cycle(e), on = e.OnVoltage, off = e.OffVoltage;
  Json signal;
  if (e.Frequency > 0) signal["waveform"] = sampled([&](double t) { return t < D ? on : -off; });
  signal["processed"] = {
      {"label", "rectangular"}, {"offset", 0.0},
      {"peakToPeak", on + off}, {"peak", std::max(on, off)},
      {"positivePeak", on},     {"negativePeak", -off},
      {"dutyCycle", D},         {"rms", std::sqrt(D * on * on + (1 - D) * off * off)}};
  return signal;
}

// A sinusoid of amplitude `peak` leading the current by `phase` degrees.
Json sinusoid(double peak, double phase) {
  // The waveform is written here whatever the frequency, which this function does not know;
  // excitation_json removes it when there is none.
  Json signal;
  signal["waveform"] = sampled([&](double t) {
    return peak * std::sin(2 * std::numbers::pi * t + phase * std::numbers::pi / 180);
  });
  signal["processed"] = {{"label", "sinusoidal"}, {"offset", 0.0},
                         {"peak", peak},          {"peakToPeak", 2 * peak},
                         {"phase", phase},        {"rms", peak / std::sqrt(2.0)}};
  return signal;
}

Json excitation_json(const Excitation& e) {
  Json excitation;
  excitation["name"] = "winding";
  excitation["frequency"] = e.Frequency;
  if (e.Sinusoidal) {
    excitation["current"] = sinusoid(e.CurrentPeak, 0);
    // The voltage of an inductor leads its current by a quarter period, so its first sample is at
    // the positive peak while the current starts at 0.
    excitation["voltage"] = sinusoid(e.VoltagePeak, 90);
    // Written as a negation so that a NaN frequency also drops the waveforms.
    if (!(e.Frequency > 0)) {
      excitation["current"].erase("waveform");
      excitation["voltage"].erase("waveform");
    }
  } else {
    excitation["current"] = triangular_current(e);
    excitation["voltage"] = rectangular_voltage(e);
  }
  return excitation;
}

Json design_requirements(MasRequirement requirement) {
  const DesignStateRecord& s = DesignState;
  Json inductance;
  const std::uint8_t app = s.ApplicationType;
  // The caller decides what the document asks for: the inductance the analysed design really has,
  // or the one entered as the design goal.
  if (requirement == MasRequirement::AnalysedInductance) {
    inductance["nominal"] = analysed_inductance();
  } else if ((app == ControlledSwing || app == WideSwing || app == PowerlineFrequency) &&
             s.InductanceAtMinCurrent > 0) {
    // The inductance at the light load, and what it may fall to at full current.
    inductance["minimum"] = exact(s.InductanceAtMaxCurrent) * 1e-3;
    // The entries are in mH, so 0.5 becomes 5e-4 H. The light-load value is the nominal one and
    // the full-current value is the floor.
    inductance["nominal"] = exact(s.InductanceAtMinCurrent) * 1e-3;
  } else {
    // Also reached by swing and powerline designs for which no light-load inductance was entered.
    inductance["nominal"] = exact(s.InductanceAtMaxCurrent) * 1e-3;
  }
  inductance["unit"] = "H";
  Json requirements;
  requirements["name"] = ApplicationCaptions[app];
  requirements["magnetizingInductance"] = inductance;
  // There is a single winding, so the list of ratios stays empty.
  requirements["turnsRatios"] = Json::array();
  // The hottest the winding may run: the ambient plus the allowed rise.
  requirements["operatingTemperature"] = {
      {"maximum", exact(s.AmbientTemperature) + exact(s.MaxTemperatureRise)}};
  if (app == PfcBoost) requirements["topology"] = "powerFactorCorrection";
  requirements["application"] = "power";
  requirements["subApplication"] = "powerFiltering";
  return requirements;
}

Json inputs_json(MasRequirement requirement) {
  const DesignStateRecord& s = DesignState;
  Json point;
  point["name"] = ApplicationCaptions[s.ApplicationType];
  point["conditions"] = {{"ambientTemperature", exact(s.AmbientTemperature)}};
  // One operating point with one excitation, matching the single winding that coil_json writes.
  point["excitationsPerWinding"] = Json::array({excitation_json(analysed_excitation())});
  Json inputs;
  inputs["designRequirements"] = design_requirements(requirement);
  inputs["operatingPoints"] = Json::array({point});
  return inputs;
}

// The dimensions of one core of the stack, in metres, under the labels of the
// shape family: a toroid's A outside diameter, B inside diameter, C height; an
// E-core half's A width, B height, C depth, D window height, E span between the
// outer legs and F centre-leg width.
Json shape_json(std::uint8_t shape, const std::string& part_number) {
  const CurrentDesignRecord& d = CurrentDesign;
  // A stack count of 0 is taken as 1, which also keeps the divisions below valid.
  const int stack = std::max(1, static_cast<int>(DesignState.StackedCores));
  const auto metres = [](float inches) { return exact(inches) * MetresPerInch; };
  Json dimensions;
  if (shape == ECore) {
    const ECoreSize& e = CurrentECore;
    // The record describes the assembled pair, so the heights B and D are halved for one half. E
    // and F change places: the record's F is the span between the outer legs and its E the centre
    // leg. C is the depth of the whole stack; 1 inch over two cores gives 0.0127 m each.
    dimensions = {{"A", metres(e.A)},     {"B", metres(e.B) / 2}, {"C", metres(e.C / stack)},
                  {"D", metres(e.D) / 2}, {"E", metres(e.F)},     {"F", metres(e.E)}};
  } else {
    dimensions = {{"A", metres(d.CoreDim2)},
                  {"B", metres(d.CoreDim1)},
                  {"C", metres(d.CoreDim3 / static_cast<float>(stack))}};
  }
  Json shape_data;
  shape_data["type"] = "standard";
  shape_data["family"] = shape == ECore ? "e" : "t";
  shape_data["name"] = mas_shape_name(part_number);
  shape_data["dimensions"] = dimensions;
  return shape_data;
}

Json core_json(const std::string& part_number, const std::string& material) {
  const std::uint8_t shape = part_number_shape(part_number.c_str());
  Json functional;
  functional["type"] = shape == ECore ? "twoPieceSet" : "toroidal";
  functional["material"] = material;
  functional["shape"] = shape_json(shape, part_number);
  // Powder cores have their gap distributed through the material: the
  // permeability of the grade carries it and no discrete gap is cut.
  functional["gapping"] = Json::array();
  // Must follow the same rule as the stack in shape_json, since the dimensions there are for one
  // core and this count multiplies them back to the whole.
  functional["numberStacks"] = std::max(1, static_cast<int>(DesignState.StackedCores));
  Json core;
  core["name"] = part_number;
  core["manufacturerInfo"] = {{"name", MasCatalogMaker}, {"reference", part_number}};
  core["functionalDescription"] = functional;
  return core;
}

Json wire_json() {
  const DesignStateRecord& s = DesignState;
  const WireData& w = CurrentDesign.Wire;
  const std::string name = mas_wire_name(w.Gauge, s.WireGaugeStandard);
  Json wire;
  wire["type"] = "round";
  wire["name"] = name;
  // A gauge standard whose table entry is null gets no "standard" key; the wire is then identified
  // by its name and diameters.
  if (const char* standard = MasWireStandards[s.WireGaugeStandard]) wire["standard"] = standard;
  wire["standardName"] = name;
  wire["material"] = "copper";
  // Strands are separate round wires here. Their number goes into numberParallels of the coil, so
  // counting them in the wire too would double the copper.
  wire["numberConductors"] = 1;
  wire["conductingDiameter"] = {{"nominal", exact(w.BareDiameter) * MetresPerInch}};
  wire["outerDiameter"] = {{"nominal", exact(w.InsulatedDiameter) * MetresPerInch},
                           {"maximum", exact(w.MaxInsulatedDiameter) * MetresPerInch}};
  return wire;
}

Json coil_json(const std::string& part_number) {
  const DesignStateRecord& s = DesignState;
  Json winding;
  winding["name"] = "winding";
  winding["numberTurns"] = static_cast<long long>(CurrentDesign.Turns);
  // A strand count of 0 is written as one wire.
  winding["numberParallels"] = std::max(1, static_cast<int>(s.WireStrands));
  winding["isolationSide"] = "primary";
  winding["wire"] = wire_json();
  // The allowance for the two leads, from the last turns to the terminals.
  const double lead = exact(s.LeadLengthTotal) / 2 * MetresPerInch;
  // The entered lead length covers both leads, so each connection gets half: 4 inches in total
  // become 0.0508 m per lead.
  winding["connections"] = {{{"type", "flyingLead"}, {"direction", "input"}, {"length", lead}},
                            {{"type", "flyingLead"}, {"direction", "output"}, {"length", lead}}};
  Json coil;
  // A toroid is wound straight onto the core; an E-core set onto its bobbin.
  coil["bobbin"] = part_number_shape(part_number.c_str()) == ECore
                       ? "bobbin of the " + mas_shape_name(part_number) + " set"
                       : std::string("none");
  coil["functionalDescription"] = Json::array({winding});
  return coil;
}

// Needs the results of a finished analysis in CurrentDesign. The temperature section is written in
// any case, while inductance, core loss and winding loss appear only when they are above 0.
Json outputs_json(const std::string& part_number) {
  const DesignStateRecord& s = DesignState;
  const CurrentDesignRecord& d = CurrentDesign;
  const Excitation e = analysed_excitation();
  const double ambient = exact(s.AmbientTemperature);
  const double hot = ambient + exact(d.TemperatureRise);
  Json output;

  const double inductance = analysed_inductance();
  // The check also protects the reluctance N^2 / L from a division by 0. With 50 turns and 2e-4 H
  // it is 2500 / 2e-4 = 1.25e7 per henry.
  if (inductance > 0) {
    Json condition = {{"temperature", ambient}};
    if (e.Frequency > 0) condition["frequency"] = e.Frequency;
    if (!e.Sinusoidal) condition["dcBiasCurrent"] = e.Bias;
    const double N = d.Turns;
    output["inductance"]["magnetizingInductance"] = {
        {"origin", "simulation"},
        {"methodUsed", method("AL and the grade's permeability at the operating point")},
        {"magnetizingInductance", {{"nominal", inductance}, {"unit", "H"}}},
        {"measurementCondition", condition},
        {"coreReluctance", N * N / inductance}};
  }

  const double core_loss = exact(d.CoreLoss);
  if (core_loss > 0) {
    const std::uint8_t shape = part_number_shape(part_number.c_str());
    // An E-core brings its volume from the size record; for a toroid it is the cross-section times
    // the magnetic path length, cm2 * cm.
    const double volume_cm3 = shape == ECore ? exact(CurrentECore.Ve) : exact(d.Ac) * exact(d.Lm);
    Json losses = {{"origin", "simulation"},
                   {"methodUsed", method("the grade's core-loss law at the AC flux density")},
                   {"coreLosses", core_loss},
                   {"temperature", hot}};
    // 1e-6 turns cm3 into m3, so 10 cm3 divides the loss by 1e-5. Without a volume the density is
    // left out.
    if (volume_cm3 > 0) losses["volumetricLosses"] = core_loss / (volume_cm3 * 1e-6);
    Json flux;
    flux["processed"] = {{"label", e.Sinusoidal ? "sinusoidal" : "triangular"},
                         {"peak", exact(d.AcFluxDensity) * TeslaPerGauss},
                         {"offset", 0.0}};
    losses["magneticFluxDensity"] = flux;
    output["coreLosses"] = losses;
  }

  const double copper_loss = exact(d.CopperLoss);
  if (copper_loss > 0) {
    // The resonant winding carries its sinusoid at the AC resistance; the other
    // applications' losses are those of the DC (or line) current.
    const double dc_loss = s.ApplicationType == Resonant
                               ? 0.5 * e.CurrentPeak * e.CurrentPeak * exact(d.DcResistance)
                               : copper_loss;
    // Outside the resonant case both terms are equal and this is 0. With a 10 A peak, 0.01 ohm and
    // a copper loss of 0.6, the DC part is 0.5 * 100 * 0.01 = 0.5 and 0.1 remains. The clamp keeps
    // rounding from producing a negative loss.
    const double ac_loss = std::max(0.0, copper_loss - dc_loss);
    Json per_winding = {{"name", "winding"},
                        {"ohmicLosses",
                         {{"origin", "simulation"},
                          {"methodUsed", method("DC resistance of the wound length")},
                          {"losses", dc_loss}}}};
    // The loss is listed per harmonic, which means nothing without a frequency. When present, the
    // entry holds the fundamental alone.
    if (e.Frequency > 0)
      per_winding["skinEffectLosses"] = {
          {"origin", "simulation"},
          {"methodUsed", method("AC to DC resistance ratio of the wire at the frequency")},
          {"lossesPerHarmonic", {ac_loss}},
          {"harmonicFrequencies", {e.Frequency}}};
    output["windingLosses"] = {{"origin", "simulation"},
                               {"methodUsed", method("DC and AC resistance of the winding")},
                               {"windingLosses", copper_loss},
                               {"windingLossesPerWinding", Json::array({per_winding})},
                               {"dcResistancePerWinding", {exact(d.DcResistance)}}};
  }

  Json temperature = {{"origin", "simulation"},
                      {"methodUsed", method("temperature rise of the loss per wound surface")},
                      {"initialTemperature", ambient},
                      {"maximumTemperature", hot}};
  // Rise divided by total loss; skipped when there is no loss to divide by.
  if (core_loss + copper_loss > 0)
    temperature["bulkThermalResistance"] = exact(d.TemperatureRise) / (core_loss + copper_loss);
  output["temperature"] = temperature;
  return output;
}

}  // namespace

// Works on the global design as it stands and runs no analysis itself, so the caller must have
// analysed the design first, as mas_document_of_row does.
std::string mas_document_text(MasRequirement requirement) {
  char size[32], designation[32];
  split_part_number(CurrentDesign.PartNumber, size, designation);
  std::string part_number = CurrentDesign.PartNumber;
  // Keeps the part number up to its first blank. Without a blank, find returns npos and the
  // minimum leaves the full length.
  part_number.resize(std::min(part_number.find(' '), part_number.size()));

  // The ordered JSON type writes keys in the order they are assigned, so moving these lines
  // changes the layout of the text.
  Json document;
  document["masVersion"] = MasVersion;
  document["masConformance"] = "A";
  document["inputs"] = inputs_json(requirement);
  Json magnetic;
  magnetic["core"] = core_json(part_number, designation);
  magnetic["coil"] = coil_json(part_number);
  document["magnetic"] = magnetic;
  document["outputs"] = Json::array({outputs_json(part_number)});
  return document.dump(2) + "\n";
}

// The analysis works through global state, so this saves the globals, analyses the row's design in
// them, writes the document and puts them back. An empty return value means failure, with the
// reason in `failure`; on success `failure` is left untouched.
std::string mas_document_of_row(int row, std::string& failure) {
  const DesignStateRecord state = DesignState;
  const CurrentDesignRecord design = CurrentDesign;
  const ECoreSize ecore = CurrentECore;
  const bool ecore_present = CurrentECorePresent;
  const BobbinRecord bobbin = Bobbin;
  ReportRow report[ReportRowCount];
  std::copy(std::begin(AnalysisReportRows), std::end(AnalysisReportRows), report);

  std::string text;
  // The range tests come first because result_at may only be asked for a row of the run.
  if (row < 0 || row >= DesignState.DesignCount || result_at(row).Turns < 1) {
    failure = message_text("There is no design with turns in row %d of the run.", row);
  } else {
    // The order matters: select the row, build the entry fields from its result, have them
    // accepted into the state, analyse, and only then write the text from what the analysis left
    // behind.
    DesignState.SelectedDesign = row;
    AnalysisFields fields = analysis_fields_from_results(row);
    const EntryResult entry = accept_analysis_fields(fields);
    if (!entry.Accepted)
      failure = entry.Message;
    else if (analyze_design(DesignState.ApplicationType) != 1)
      failure = message_text("The design %s could not be analysed.", result_at(row).PartNumber);
    else
      text = mas_document_text(MasRequirement::DesignRun);
  }

  // Reached after success and failure alike. A return added above this point would leave the
  // exported row's design in the globals instead of the user's.
  DesignState = state;
  CurrentDesign = design;
  CurrentECore = ecore;
  CurrentECorePresent = ecore_present;
  Bobbin = bobbin;
  std::copy(std::begin(report), std::end(report), AnalysisReportRows);
  return text;
}

}  // namespace kestrova
