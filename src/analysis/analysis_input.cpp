// SPDX-License-Identifier: GPL-3.0-or-later
#include "analysis/analysis_input.h"

#include <cstdio>
#include <cstring>

#include "catalog/wire_lookup.h"
#include "engine/results_list.h"
#include "state/current_design.h"
#include "state/design_state.h"
#include "state/entry_characters.h"
#include "state/messages.h"
#include "state/utf8_text.h"

namespace kestrova {

namespace {

// Turns the analysis window's texts into the design and operating conditions the analysis reads,
// and fills those texts from a results-list row. On the way in, texts are cut to length and
// screened for characters, then part number, wire, counts and ambient temperature are checked in
// turn, and the first check to fail ends the pass. Both directions share DesignState and
// CurrentDesign, and DesignState.ApplicationType decides which voltage fields count. The wire text
// is rebuilt from the record the wire lookup leaves, so the lookup must come first.
constexpr const char* GaugeCharacters = " #.0123456789";

// Gauges of the heavy AWG sizes: 00, 000 and 0000 are stored as -1, -2, -3.
constexpr float LightestGauge = 50;
constexpr float HeaviestGauge = -3;

EntryResult reject(std::string message, const char* title = DataEntryErrorTitle) {
  return {false, std::move(message), title};
}

// The gauge label's own letters are allowed in the wire field so that a text written back by this
// code, such as "# 18 AWG", passes again. Stack, turns and strands (1, 3 and 9) take the default.
std::string allowed_characters(int field) {
  switch (field) {
    case 2:
      return std::string(GaugeCharacters) + DesignState.GaugeLabel;
    case 4:
    case 5:
    case 6:
    case 7:
      return PlainCharacters;
    case 8:
      return SignedCharacters;
    default:
      return CountCharacters;
  }
}

// Must agree with store_operating_conditions: a voltage the application does not store goes
// unchecked, so leftover text in its row cannot block the entry.
bool field_checked(std::uint8_t application, int field) {
  if (application == PowerlineFrequency) return field != 5 && field != 6;
  if (application == Resonant) return field != 6;
  return true;
}

EntryResult check_characters(const AnalysisFields& fields) {
  const std::uint8_t application = DesignState.ApplicationType;
  for (int field = 1; field <= 9; ++field) {
    if (!field_checked(application, field)) continue;
    const std::string& text = fields[field];
    // The span length is the offset of the first refused character, so a bad third character has
    // offset 2 and is reported as 3. An empty text passes here.
    const std::size_t valid = std::strspn(text.c_str(), allowed_characters(field).c_str());
    if (valid < text.size())
      return reject(message_text("INVALID CHARACTER %2d in Parameter%2d.  %s ",
                                 static_cast<int>(valid + 1), field, text.c_str()));
  }
  return {};
}

// The gauge number of a wire text such as "# 18 AWG", "18", "# 000 AWG" or
// "0.56 mm"; false when the text holds no number.
bool read_gauge(const std::string& text, float& gauge) {
  gauge = 0;
  char hash[AnalysisFieldReadLength + 1];
  // With a # the scan needs the sign to open the text and a number to follow; without one, a
  // leading number is enough, so "0.56 mm" gives 0.56.
  const bool read = text.find('#') != std::string::npos
                        ? std::sscanf(text.c_str(), "%13[#] %f", hash, &gauge) == 2
                        : std::sscanf(text.c_str(), " %f", &gauge) == 1;
  if (!read) return false;
  // The scan reads 0, 00, 000 and 0000 all as 0, so the zeros are looked for in the text, longest
  // first because "0000" also contains "000". "# 000 AWG" becomes -2 and a single 0 stays 0.
  if (gauge == 0 && DesignState.WireGaugeStandard == AwgGauge) {
    if (text.find("0000") != std::string::npos)
      gauge = -3;
    else if (text.find("000") != std::string::npos)
      gauge = -2;
    else if (text.find("00") != std::string::npos)
      gauge = -1;
  }
  return true;
}

// The wire field as it reads back after a lookup.
std::string wire_field_text() {
  const DesignStateRecord& s = DesignState;
  const float gauge = CurrentDesign.Wire.Gauge;
  if (s.WireGaugeStandard == MetricGauge) return message_text("%5.2f %s", gauge, s.GaugeLabel);
  if (gauge > -1) return message_text("#%3d %s", static_cast<int>(gauge), s.GaugeLabel);
  if (s.WireGaugeStandard == AwgGauge && gauge >= HeaviestGauge) {
    static const char* const Aughts[3] = {"0000", "000", "00"};
    // Gauge -3 gives index 0, "0000", and -1 gives index 2, "00"; the HeaviestGauge test above
    // keeps the index from going negative.
    return message_text("# %4s %s", Aughts[static_cast<int>(gauge) + 3], s.GaugeLabel);
  }
  return {};
}

// Gathers the missing pieces into one message instead of stopping at the first. "T106-31" yields
// T, 106 and 31. GraphMaterial is written as soon as digits follow the first dash, even if another
// piece is missing and the part is refused.
EntryResult check_part_number(const std::string& part_number) {
  if (part_number.empty()) return reject("MISSING CORE PART NUMBER");
  const char* text = part_number.c_str();
  std::string message;
  // The 13 in the scan formats must not exceed AnalysisFieldReadLength, which sizes these buffers
  // with one more byte for the terminator.
  char letters[AnalysisFieldReadLength + 1];
  if (std::sscanf(text, "%13[EST]", letters) != 1) {
    message += "\n MISSING E, T, or ST in CORE PART NUMBER";
  } else {
    char size[AnalysisFieldReadLength + 1];
    int digits = 0;
    const bool sized = std::sscanf(text, "%13[EST0-9]", size) == 1 &&
                       std::strpbrk(size, "0123456789") &&
                       std::sscanf(std::strpbrk(size, "0123456789"), "%d", &digits) == 1;
    if (!sized) message += "\n MISSING SIZE Digits in CORE PART NUMBER";
  }
  const char* dash = std::strchr(text, '-');
  if (!dash) {
    message += "\n MISSING DASH (-) IN CORE PART NUMBER";
  } else {
    char material[AnalysisFieldReadLength + 1];
    if (std::sscanf(dash + 1, "%13[0-9]", material) == 1)
      std::snprintf(DesignState.GraphMaterial, sizeof DesignState.GraphMaterial, "%s", material);
    else
      message += "\n MISSING MATERIAL CODE in CORE PART NUMBER";
  }
  if (!message.empty()) return reject(message);
  return {};
}

void store_operating_conditions(const AnalysisFields& fields) {
  DesignStateRecord& s = DesignState;
  switch (s.ApplicationType) {
    case DcBiased:
    case ControlledSwing:
    case WideSwing:
      s.MaxCurrent = entry_number(fields[4]);
      s.PeakInductorVoltage = entry_number(fields[5]);
      s.DcOutputVoltage = entry_number(fields[6]);
      s.Frequency = entry_number(fields[7]);
      break;
    case PfcBoost:
      s.MaxCurrent = entry_number(fields[4]);
      s.PfcPeakInputVoltage = entry_number(fields[5]);
      s.PfcOutputVoltage = entry_number(fields[6]);
      s.Frequency = entry_number(fields[7]);
      break;
    case PowerlineFrequency:
      s.LineCurrent = entry_number(fields[4]);
      s.LineFrequency = entry_number(fields[7]);
      break;
    case Resonant:
      s.PeakCurrent = entry_number(fields[4]);
      s.ResonantPeakVoltage = entry_number(fields[5]);
      s.Frequency = entry_number(fields[7]);
      break;
    default:
      break;
  }
  s.AmbientTemperature = entry_number(fields[8]);
}

}  // namespace

// A refused character leaves the shared state untouched, but a later refusal keeps the part number
// and counts already stored, and the gauge too once its lookup has succeeded. Operating conditions
// are written only after the last check passes. The caller's fields come back shortened and, after
// a good lookup, with the wire text rewritten.
EntryResult accept_analysis_fields(AnalysisFields& fields) {
  DesignStateRecord& s = DesignState;
  CurrentDesignRecord& d = CurrentDesign;
  for (std::string& text : fields) text = utf8_prefix(text, AnalysisFieldReadLength);

  if (EntryResult characters = check_characters(fields); !characters.Accepted) return characters;

  std::snprintf(d.PartNumber, sizeof d.PartNumber, "%s", fields[0].c_str());
  s.WireStrands = entry_count(fields[9]);
  d.Turns = static_cast<float>(entry_count(fields[3]));
  s.StackedCores = entry_count(fields[1]);
  // The inputs are checked in the order of their rows: the part number first.
  if (EntryResult part = check_part_number(fields[0]); !part.Accepted) return part;

  float gauge = 0;
  if (!read_gauge(fields[2], gauge) || !wire_lookup(s.WireGaugeStandard, WireByGauge, gauge))
    return reject("Invalid Wire Size");
  d.SelectedGauge = gauge;
  if (std::string wire = wire_field_text(); !wire.empty()) fields[2] = wire;

  if (d.SelectedGauge < HeaviestGauge || d.SelectedGauge > LightestGauge ||
      !gauge_in_table(s.WireGaugeStandard, d.SelectedGauge))
    return reject("WIRE GAGE is OUT OF RANGE", EssentialDataMissingTitle);
  // A zero in any count makes the product 0 and is refused, while 2 strands, 40 turns and 1 core
  // give 80. Multiplying as floats avoids integer overflow on large counts.
  if (static_cast<float>(s.WireStrands) * d.Turns * static_cast<float>(s.StackedCores) < 1)
    return reject("CHECK TURNS, STRANDS, STACKED CORES", EssentialDataMissingTitle);

  if (EntryResult ambient = check_parameter_range(CellAmbientTemperature, entry_number(fields[8]));
      !ambient.Accepted)
    return ambient;
  store_operating_conditions(fields);
  return {};
}

// Starts from the previous texts, so voltage rows the application does not use keep theirs. Values
// are rounded by their formats: a current of 1.234 is shown as 1.23, and accepting the fields
// would store 1.23.
AnalysisFields analysis_fields_from_results(int selected_design, const AnalysisFields& previous) {
  DesignStateRecord& s = DesignState;
  const DesignResult& row = result_at(selected_design);
  AnalysisFields fields = previous;

  // A stacked design is listed as "T106-31 x2".
  std::string part_number = row.PartNumber;
  // In "T106-31 x2" the blank is at index 7 and the scan after the x gives 2, which goes into
  // StackedCores before the name is cut to "T106-31". This must precede the stack field below,
  // which prints StackedCores. A name without a blank leaves the count as it was.
  if (const std::size_t blank = part_number.find(' '); blank != std::string::npos) {
    if (const std::size_t x = part_number.find('x'); x != std::string::npos) {
      int stack = 0;
      if (std::sscanf(part_number.c_str() + x + 1, "%d", &stack) == 1) s.StackedCores = stack;
    }
    part_number.resize(blank);
  }
  fields[0] = part_number;
  fields[9] = row.Strands < 1 ? "1" : message_text("%d", row.Strands);
  fields[3] = message_text("%d", row.Turns);
  fields[2] = message_text("%s %s", row.WireName, s.GaugeLabel);
  fields[8] = message_text("%6.1f", s.AmbientTemperature);
  fields[1] = message_text("%d", s.StackedCores);

  switch (s.ApplicationType) {
    case DcBiased:
    case ControlledSwing:
    case WideSwing:
      fields[4] = message_text("%6.2f", s.MaxCurrent);
      fields[5] = message_text("%6.2f", s.PeakInductorVoltage);
      fields[6] = message_text("%6.2f", s.DcOutputVoltage);
      fields[7] = message_text("%6.1f", s.Frequency);
      break;
    case PfcBoost:
      fields[4] = message_text("%6.2f", s.MaxCurrent);
      fields[5] = message_text("%6.2f", s.PfcPeakInputVoltage);
      fields[6] = message_text("%6.2f", s.PfcOutputVoltage);
      fields[7] = message_text("%6.1f", s.Frequency);
      break;
    case PowerlineFrequency:
      fields[4] = message_text("%6.2f", s.LineCurrent);
      fields[7] = message_text("%6.2f", s.LineFrequency);
      break;
    case Resonant:
      fields[4] = message_text("%6.2f", s.PeakCurrent);
      fields[5] = message_text("%6.2f", s.ResonantPeakVoltage);
      fields[7] = message_text("%6.2f", s.Frequency);
      break;
    default:
      break;
  }
  return fields;
}

}  // namespace kestrova
