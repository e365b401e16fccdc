// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/requirement_entry.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "state/design_state.h"
#include "state/entry_characters.h"
#include "state/messages.h"
#include "state/utf8_text.h"

namespace kestrova {

namespace {

// Unlike entry_number it tells a missing number from a typed 0, which lets
// accept_design_parameters refuse an empty field. On failure `value` is left as it was.
bool read_number(const std::string& text, float& value) {
  return std::sscanf(text.c_str(), "%f", &value) == 1;
}

// An empty text passes, as it holds no character outside the set; what an empty field means is
// left to the number readers.
bool only_characters(const std::string& text, const char* allowed) {
  return text.find_first_not_of(allowed) == std::string::npos;
}

// Field 8 is the ambient temperature, which may be below zero; 9 and 10 are the stacked cores and
// the wire strands.
const char* requirement_characters(int field) {
  if (field == 8) return SignedCharacters;
  if (field >= 9) return CountCharacters;
  return PlainCharacters;
}

EntryResult reject(std::string message, const char* title = DataEntryErrorTitle) {
  return {false, std::move(message), title};
}

// Cuts the text to capacity - 1 bytes and terminates it. The "%s" keeps a percent sign in the text
// from being taken as a format.
void copy_text(char* target, std::size_t capacity, const std::string& text) {
  std::snprintf(target, capacity, "%s", text.c_str());
}

// Captions of the requirements rows: [row] for the applications that share a
// layout, with the per-application changes below.
struct RowText {
  const char* Caption;
  const char* Unit;
};
// Indexed by the same numbers as fields 0 to 8 of RequirementFields, so the order must not change
// on one side alone.
const RowText DesignTimeRows[9] = {
    {"INDUCTANCE AT MAX CURRENT:", "micro HENRIES"},
    {"MAXIMUM DC RESISTANCE", "OHMS (Optional)"},
    {"MAXIMUM CURRENT", "AMPERES"},
    {"INDUCTANCE AT MIN CURRENT:", "micro HENRIES"},
    {"MINIMUM CURRENT:", "AMPERES"},
    {"PEAK INDUCTOR VOLTAGE", "VOLTS"},
    {"DC OUTPUT VOLTAGE", "VOLTS"},
    {"FREQUENCY", "kHERTZ"},
    {"TEMPERATURE", "DEGREES C"},
};

}  // namespace

// Drops one character per call, the last one, when the text holds anything outside the filter:
// "12x" becomes "12". The cut to EntryFieldLength comes first, so the character dropped is the
// last of the shortened text.
std::string typed_entry_text(const std::string& text, bool signed_field) {
  const char* filter = signed_field ? "-.0123456789" : ".0123456789";
  std::string kept = utf8_prefix(text, EntryFieldLength);
  if (!kept.empty() && kept.find_first_not_of(filter) != std::string::npos) {
    // The last character goes with its continuation bytes (10xxxxxx).
    std::size_t last = kept.size() - 1;
    while (last > 0 && (static_cast<unsigned char>(kept[last]) & 0xC0) == 0x80) --last;
    kept.erase(last);
  }
  return kept;
}

// Reads the leading number and ignores what follows, so "12.5.3" gives 12.5. Empty or unreadable
// text gives 0, which callers cannot tell from a typed 0; their rules and guards therefore treat 0
// as no value.
float entry_number(const std::string& text) {
  float value = 0;
  // "%f" also reads "inf", "nan" and numbers beyond the float range (a pasted
  // text can hold them); none of them is a quantity.
  if (std::sscanf(text.c_str(), "%f", &value) != 1 || !std::isfinite(value)) return 0;
  return value;
}

// Area per ampere and current density multiply to CurrentDensityConstant, so the same division
// converts in either direction.
std::string converted_copper_area_text(const std::string& text) {
  return message_text("%6.2f", CurrentDensityConstant / entry_number(text));
}

// Reads leading decimal digits only, so "2.5" gives 2, and text without a number gives 0, which
// accept_requirements refuses.
std::int32_t entry_count(const std::string& text) {
  const char* begin = text.c_str();
  while (*begin == ' ') ++begin;
  char* end = nullptr;
  const long long value = std::strtoll(begin, &end, 10);
  if (end == begin) return 0;
  // strtoll itself stops at the limits of long long; the clamp then keeps the narrowing from
  // wrapping, so "99999999999" gives 2147483647 and not an unrelated count.
  return static_cast<std::int32_t>(std::clamp<long long>(value, INT32_MIN, INT32_MAX));
}

// Starts from the DC-biased layout and changes only what differs for the application. `row` must
// be 0 to 8. Visible affects display alone: accept_requirements checks and stores the fields of
// hidden rows as well.
RequirementRowCaption requirement_row_caption(int application, int row) {
  RequirementRowCaption caption{DesignTimeRows[row].Caption, DesignTimeRows[row].Unit, true};
  const bool swing = application == ControlledSwing || application == WideSwing;
  switch (row) {
    case 2:
      if (application == PowerlineFrequency) caption.Unit = "AMPERES RMS";
      if (application == Resonant) caption.Caption = "PEAK CURRENT";
      break;
    case 3:
      caption.Visible = swing || application == PowerlineFrequency;
      break;
    case 4:
      caption.Visible = swing || application == PowerlineFrequency;
      if (application == PowerlineFrequency) caption.Unit = "AMPERES RMS";
      break;
    case 5:
      caption.Visible = application != PowerlineFrequency;
      if (application == PfcBoost) caption.Caption = "PEAK REGULATOR INPUT VOLTAGE";
      if (application == Resonant) caption.Caption = "PEAK VOLTAGE";
      break;
    case 6:
      caption.Visible = application != PowerlineFrequency && application != Resonant;
      if (application == PfcBoost) caption.Caption = "REGULATOR DC OUTPUT VOLTAGE";
      break;
    case 7:
      if (application == PowerlineFrequency) caption.Unit = "HERTZ";
      break;
    default:
      break;
  }
  return caption;
}

RequirementFields requirement_fields_from_state(int application) {
  const DesignStateRecord& s = DesignState;
  RequirementFields fields;
  const float* cells = s.RequirementTable[application];
  for (int k = 0; k < 8; ++k) {
    const float scale = (k == 0 || k == 3) ? 1000.0f : 1.0f;  // mH shown as uH
    fields[k] = message_text("%6.2f", cells[k] * scale);
  }
  const float* parameters = s.DesignParameterTable[application];
  fields[8] = message_text("%6.1f", parameters[CellAmbientTemperature]);
  fields[9] = message_text("%4d", static_cast<int>(parameters[CellStackedCores]));
  fields[10] = message_text("%4d", static_cast<int>(parameters[CellWireStrands]));
  return fields;
}

// Takes the fields as typed, before they are accepted, and writes AcVoltage and RippleCurrent
// straight into DesignState.
void compute_ripple(const RequirementFields& fields) {
  DesignStateRecord& s = DesignState;
  auto input = [&](int k) { return entry_number(utf8_prefix(fields[k], EntryFieldLength)); };
  const float inductance = input(0), current = input(2), peak = input(5), output = input(6),
              frequency = input(7);
  // With 10 V peak and 10 V output this gives 2 * 100 / 20 = 10 V. The test on the product also
  // keeps the divisor from being zero when both fields are empty.
  const float ac_voltage = peak * output > 0 ? 2 * peak * output / (peak + output) : 0;
  // Extreme texts can overflow the products; such a value is not shown or stored.
  s.AcVoltage = std::isfinite(ac_voltage) ? ac_voltage : 0;
  if (inductance * current * frequency > 0) {
    // The factor 1000 makes amperes of volts per kHz and uH, and 0.5 takes half the swing: 10 V at
    // 100 kHz and 50 uH gives 10 / 100 / 50 * 1000 * 0.5 = 1 A.
    const float ripple = s.AcVoltage / frequency / inductance * 1000 * 0.5f;
    if (std::isfinite(ripple)) s.RippleCurrent = ripple;
  }
  // Applies to a ripple kept from an earlier call too, so the stored value does not exceed the
  // current now entered.
  if (s.RippleCurrent > current) s.RippleCurrent = current;
}

void update_resonant_frequency(RequirementFields& fields) {
  DesignStateRecord& s = DesignState;
  const float inductance = entry_number(utf8_prefix(fields[0], EntryFieldLength));
  const float current = entry_number(utf8_prefix(fields[2], EntryFieldLength));
  const float voltage = entry_number(utf8_prefix(fields[5], EntryFieldLength));
  if (inductance * current > 0) {
    const float frequency = 159.15507752443827 / inductance * voltage / current;
    if (std::isfinite(frequency)) s.Frequency = frequency;
  }
  // Written even when nothing was computed: the field then shows the last frequency in
  // DesignState.
  fields[7] = message_text("%4.1f", s.Frequency);
}

// `cell` counts from 0, the number in the message from 1. Both limits are allowed, and a NaN fails
// the comparisons and is rejected.
EntryResult check_parameter_range(int cell, float value) {
  const ParameterRange range = ParameterRanges[cell];
  if (value >= range.Minimum && value <= range.Maximum) return {};
  return reject(message_text("Parameter%2d. (%6.2f) Must Be In The Range: %6.2f To %6.2f", cell + 1,
                             value, range.Minimum, range.Maximum),
                "PARAMETER OUT OF RANGE ERROR");
}

// Judges the working values in DesignState, not the typed texts, so accept_requirements must store
// them first. An empty string means that the rules hold.
std::string requirement_rule_message() {
  const DesignStateRecord& s = DesignState;
  const int app = s.ApplicationType;
  // Each failing rule replaces the message of an earlier one.
  std::string message;
  const bool swing = app == ControlledSwing || app == WideSwing;
  // Each of these applications keeps its main current in a member of its own; testing MaxCurrent
  // for all would judge a value entered for another application.
  const float current = app == PowerlineFrequency ? s.LineCurrent
                        : app == Resonant         ? s.PeakCurrent
                                                  : s.MaxCurrent;
  if (current < 1e-6f) message = "Peak Current must be greater than 1 uA";
  const char* inductance_limit = "SPECIFIED INDUCTANCE:%5.1f nH is beyond the 100 nH lower Limit ";
  // Inductances are held in mH, so 0.0001 is 100 nH and the factor 1e6 gives nH: 0.00005 mH is
  // reported as 50.0 nH.
  if (s.InductanceAtMaxCurrent < 0.0001f)
    message = message_text(inductance_limit, s.InductanceAtMaxCurrent * 1e6);
  if (swing && s.InductanceAtMinCurrent < 0.0001f)
    message = message_text(inductance_limit, s.InductanceAtMinCurrent * 1e6);
  // Equal inductances fail too, as do equal currents below.
  if (swing && !(s.InductanceAtMinCurrent > s.InductanceAtMaxCurrent))
    message = "Inductance at Max current must be < Inductance at Min current ";
  if (swing && s.MinCurrent < 1e-6f) message = "Both Currents must be greater than 1 uA";
  if (swing && !(s.MinCurrent < s.MaxCurrent))
    message = "Min Current must be less than Max Current";
  return message;
}

// Characters and the ambient range are checked before anything is stored; the counts and the rules
// are judged on values already written to DesignState. The caption texts and the reset of the
// results follow only when everything has passed.
EntryResult accept_requirements(const RequirementFields& typed) {
  DesignStateRecord& s = DesignState;
  const int app = s.ApplicationType;
  RequirementFields fields;
  for (int k = 0; k < 11; ++k) fields[k] = utf8_prefix(typed[k], EntryFieldLength);

  for (int k = 0; k < 11; ++k)
    if (!only_characters(fields[k], requirement_characters(k)))
      return reject(message_text("INVALID CHARACTER in Parameter%2d.  %s ", k, fields[k].c_str()));

  // The ambient is the design parameter shared with this window: outside its
  // range the copper resistance of the models turns negative.
  if (EntryResult ambient = check_parameter_range(CellAmbientTemperature, entry_number(fields[8]));
      !ambient.Accepted)
    return ambient;

  // Must precede the switch below: it sets AcVoltage from the peak and output fields, and the PFC,
  // power-line and resonant cases then put their own value in its place.
  compute_ripple(fields);

  float* cells = s.RequirementTable[app];
  for (int k = 0; k < 8; ++k) cells[k] = entry_number(fields[k]);
  cells[0] *= 0.001f;  // uH to mH
  cells[3] *= 0.001f;
  float* parameters = s.DesignParameterTable[app];
  parameters[CellAmbientTemperature] = entry_number(fields[8]);
  parameters[CellStackedCores] = entry_number(fields[9]);
  parameters[CellWireStrands] = entry_number(fields[10]);

  // From here the entries are stored a second time, as the working values the engine reads; the
  // tables above keep one set per application.
  s.InductanceAtMaxCurrent = entry_number(fields[0]) * 0.001f;
  s.MaxDcResistance = entry_number(fields[1]);
  s.AmbientTemperature = entry_number(fields[8]);
  s.StackedCores = entry_count(fields[9]);
  s.WireStrands = entry_count(fields[10]);
  // 64-bit product: two 32-bit counts can overflow an int and read as not positive.
  if (static_cast<std::int64_t>(s.StackedCores) * s.WireStrands <= 0)
    return reject("ERROR: STACKED CORES and MIN WIRE STRANDS MUST BE GREATER THAN ZERO");

  auto field = [&](int k) { return entry_number(fields[k]); };
  switch (app) {
    case ControlledSwing:
    case WideSwing:
      // The swing inductors add a second operating point at minimum current and otherwise take the
      // same fields as the DC-biased one.
      s.InductanceAtMinCurrent = field(3) * 0.001f;
      s.MinCurrent = field(4);
      [[fallthrough]];
    case DcBiased:
      s.MaxCurrent = field(2);
      s.PeakInductorVoltage = field(5);
      s.DcOutputVoltage = field(6);
      s.Frequency = field(7);
      break;
    case PfcBoost:
      s.MaxCurrent = field(2);
      s.PfcPeakInputVoltage = field(5);
      s.PfcOutputVoltage = field(6);
      s.Frequency = field(7);
      s.AcVoltage = s.PfcOutputVoltage;
      // Guards the division: with an output near zero the ratio stays as it was.
      if (s.PfcOutputVoltage > 1e-6f)
        s.PfcVoltageRatio = s.PfcPeakInputVoltage / s.PfcOutputVoltage;
      break;
    case PowerlineFrequency:
      s.LineCurrent = field(2);
      s.InductanceAtMinCurrent = field(3) * 0.001f;
      s.LineMinCurrent = field(4);
      s.LineFrequency = field(7);
      s.AcVoltage = 0;
      break;
    case Resonant:
      s.PeakCurrent = field(2);
      s.ResonantPeakVoltage = field(5);
      // A peak of 10 V gives about 6.37 V.
      s.AcVoltage = s.ResonantPeakVoltage * 2 * 0.31831015504887655;  // 2/pi of the peak
      s.Frequency = field(7);
      break;
    default:
      break;
  }

  // Only now are the members for this application filled in, which the rules compare.
  const std::string message = requirement_rule_message();
  if (!message.empty()) return reject(message);

  for (int row = 0; row < 9; ++row) {
    const RequirementRowCaption caption = requirement_row_caption(app, row);
    RequirementTextRow& text = s.RequirementText[row];
    copy_text(text.Caption, sizeof text.Caption, caption.Caption);
    copy_text(text.Value, sizeof text.Value, typed[row]);
    copy_text(text.Unit, sizeof text.Unit, caption.Unit);
  }
  load_working_parameters(app);
  // Designs found for the earlier requirements no longer apply, so the selection and the count
  // start again from zero.
  s.SelectedDesign = 0;
  s.DesignCount = 0;
  return {};
}

ParameterFields parameter_fields_from_state(int application) {
  const DesignStateRecord& s = DesignState;
  const float* cells = s.DesignParameterTable[application];
  ParameterFields fields;
  for (int k = 0; k < 9; ++k) fields[k] = message_text("%6.2f", cells[k]);
  // The table holds copper area per ampere under every gauge standard; for metric, field 1 is
  // rewritten as the current density.
  if (s.WireGaugeStandard == MetricGauge)
    fields[1] = message_text("%6.2f", CurrentDensityConstant / cells[CellMinCopperArea]);
  // Two decimals would show an exponent of 0.8333 as 0.83, and accepting the window would then
  // store that.
  fields[6] = message_text("%6.4f", cells[CellTempRiseExponent]);
  return fields;
}

// All nine fields are checked for characters before the first is converted, and the working values
// and units are set only once every field has passed its range.
EntryResult accept_design_parameters(const ParameterFields& typed, std::uint8_t units,
                                     std::uint8_t gauge_standard) {
  DesignStateRecord& s = DesignState;
  float* cells = s.DesignParameterTable[s.ApplicationType];
  ParameterFields fields;
  for (int k = 0; k < 9; ++k) fields[k] = utf8_prefix(typed[k], EntryFieldLength);

  for (int k = 0; k < 9; ++k)
    if (!only_characters(fields[k], k == 8 ? SignedCharacters : PlainCharacters))
      return reject(message_text("INVALID CHARACTER in Parameter%2d.  %s ", k, fields[k].c_str()));

  float values[9];
  // Field 1 is in the standard being applied, the one the window shows it in,
  // which need not yet be the design state's.
  const bool metric = gauge_standard == MetricGauge;
  for (int k = 0; k < 9; ++k) {
    const ParameterRange range = ParameterRanges[k];
    // An empty field is out of range: no parameter of the design can be left unset.
    if (!read_number(fields[k], values[k]))
      return reject(message_text("Parameter%2d. (  NONE) Must Be In The Range: %6.2f To %6.2f",
                                 k + 1, range.Minimum, range.Maximum),
                    "PARAMETER OUT OF RANGE ERROR");
    if (EntryResult in_range = check_parameter_range(k, values[k]); !in_range.Accepted)
      return in_range;
    // Converted back to area per ampere, so that readers of the table need not know which standard
    // was used for the entry.
    cells[k] = (k == CellMinCopperArea && metric) ? CurrentDensityConstant / values[k] : values[k];
  }

  s.MaxTemperatureRise = values[0];
  // Taken from the cell, not from values[1], which is a current density under the metric standard.
  s.MinCopperArea = cells[CellMinCopperArea];
  // Entered in percent, used as a fraction: 40 becomes 0.4. MinPercentPerm below stays in percent.
  s.MaxWindowFill = values[2] * 0.01f;
  s.MinPercentPerm = values[3];
  s.WireResistivityFactor = values[4];
  s.TempRiseFactor = values[5];
  s.TempRiseExponent = values[6];
  // The entry is the length of each lead and a winding has two: 2 inches become 4.
  s.LeadLengthTotal = values[7] * 2;
  s.AmbientTemperature = values[8];
  s.WireGaugeStandard = gauge_standard;
  s.MeasurementUnits = units;
  apply_unit_labels(units, gauge_standard);
  return {};
}

}  // namespace kestrova
