// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/requirement_entry.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "state/design_state.h"
#include "support/fuzzy.h"
#include "support/state_fixture.h"
#include "support/working_values.h"

namespace kestrova {
namespace {

using Override = std::pair<int, const char*>;
using testing::WorkingValue;
using testing::WorkingValues;

// A complete, valid entry for every application: distinct numbers per field so a
// value stored from the wrong field shows. L 200 uH at 8 A, 400 uH at 2 A, 12 V on,
// 48 V off, 150 kHz, 30 deg C ambient, 2 stacked cores, 3 strands.
RequirementFields entry(const std::vector<Override>& overrides = {}) {
  RequirementFields fields = {"200", "0.05", "8", "400", "2", "12", "48", "150", "30", "2", "3"};
  // An override replaces the text at its field index and leaves the other ten alone, so {6, "0"}
  // changes only the output voltage. If an index is given twice, the later text wins.
  for (const auto& [field, text] : overrides) fields[field] = text;
  return fields;
}

ParameterFields parameters(const std::vector<Override>& overrides = {}) {
  // In field order: temperature rise, copper area per ampere, window fill in percent, minimum
  // percent permeability, resistivity factor, rise factor, rise exponent, length of one lead and
  // ambient temperature. The numbers differ from the defaults, so a value that was not stored
  // shows.
  ParameterFields fields = {"60", "200", "30", "50", "1.05", "2", "0.9", "0.5", "-10"};
  for (const auto& [field, text] : overrides) fields[field] = text;
  return fields;
}

constexpr float Untouched = -7.0f;  // no entry can produce a negative working value

class RequirementEntryTest : public testing::StateTest {
 protected:
  // Marks the values that a run of OK must not touch, so any stray write shows.
  void mark(std::uint8_t application) {
    // The reset comes first because it would wipe the marks. It also returns both tables to their
    // defaults, which the tests rely on when they look for cells that must not have changed.
    reset_design_state();
    DesignState.ApplicationType = application;
    // WorkingValues is a list of pointers to members, so one loop marks them all and a test can
    // later name a value by its pointer.
    for (WorkingValue value : WorkingValues) DesignState.*value = Untouched;
    // This value, the two design numbers and the text below change only when an entry is accepted.
    // expect_not_accepted_path looks for exactly these four marks.
    DesignState.MaxWindowFill = Untouched;
    DesignState.SelectedDesign = 3;
    DesignState.DesignCount = 7;
    std::strcpy(DesignState.RequirementText[0].Value, "old");
  }

  // After a rejection nothing of the accepted path has happened.
  static void expect_not_accepted_path() {
    EXPECT_STREQ(DesignState.RequirementText[0].Value, "old");
    EXPECT_EQ(DesignState.MaxWindowFill, Untouched);
    EXPECT_EQ(DesignState.SelectedDesign, 3);
    EXPECT_EQ(DesignState.DesignCount, 7);
  }
};

// clang-format off
struct StorageCase {
  std::uint8_t Application;
  std::vector<Override> Overrides;
  std::vector<std::pair<WorkingValue, float>> Expected;  // every other value untouched
};
// Inductances are entered in uH and stored in mH, so 400 becomes 0.4. For PfcBoost the ratio is
// input peak over output, 12 / 48 = 0.25. The inductance at maximum current and the DC resistance
// are missing from the lists because every application stores them; the test adds both itself.
const StorageCase StorageCases[] = {
  {DcBiased, {}, {
    {&DesignStateRecord::MaxCurrent, 8}, {&DesignStateRecord::PeakInductorVoltage, 12},
    {&DesignStateRecord::DcOutputVoltage, 48}, {&DesignStateRecord::Frequency, 150},
    {&DesignStateRecord::AcVoltage, 19.2f}}},  // 2 x 12 x 48 / (12 + 48)
  {ControlledSwing, {}, {
    {&DesignStateRecord::InductanceAtMinCurrent, 0.4f}, {&DesignStateRecord::MinCurrent, 2},
    {&DesignStateRecord::MaxCurrent, 8}, {&DesignStateRecord::PeakInductorVoltage, 12},
    {&DesignStateRecord::DcOutputVoltage, 48}, {&DesignStateRecord::Frequency, 150},
    {&DesignStateRecord::AcVoltage, 19.2f}}},
  {WideSwing, {}, {
    {&DesignStateRecord::InductanceAtMinCurrent, 0.4f}, {&DesignStateRecord::MinCurrent, 2},
    {&DesignStateRecord::MaxCurrent, 8}, {&DesignStateRecord::PeakInductorVoltage, 12},
    {&DesignStateRecord::DcOutputVoltage, 48}, {&DesignStateRecord::Frequency, 150},
    {&DesignStateRecord::AcVoltage, 19.2f}}},
  {PfcBoost, {}, {
    {&DesignStateRecord::MaxCurrent, 8}, {&DesignStateRecord::PfcPeakInputVoltage, 12},
    {&DesignStateRecord::PfcOutputVoltage, 48}, {&DesignStateRecord::Frequency, 150},
    {&DesignStateRecord::AcVoltage, 48}, {&DesignStateRecord::PfcVoltageRatio, 0.25f}}},
  // No output voltage: the ratio keeps its last value.
  {PfcBoost, {{6, "0"}}, {
    {&DesignStateRecord::MaxCurrent, 8}, {&DesignStateRecord::PfcPeakInputVoltage, 12},
    {&DesignStateRecord::PfcOutputVoltage, 0}, {&DesignStateRecord::Frequency, 150},
    {&DesignStateRecord::AcVoltage, 0}}},
  // Line frequency in Hz; the switching frequency is left alone.
  {PowerlineFrequency, {}, {
    {&DesignStateRecord::LineCurrent, 8}, {&DesignStateRecord::InductanceAtMinCurrent, 0.4f},
    {&DesignStateRecord::LineMinCurrent, 2}, {&DesignStateRecord::LineFrequency, 150},
    {&DesignStateRecord::AcVoltage, 0}}},
  // The average of a sine's full-wave rectified peak: 2/pi x 12 V.
  {Resonant, {}, {
    {&DesignStateRecord::PeakCurrent, 8}, {&DesignStateRecord::ResonantPeakVoltage, 12},
    {&DesignStateRecord::Frequency, 150}, {&DesignStateRecord::AcVoltage, 7.6394373f}}},
};
// clang-format on

TEST_F(RequirementEntryTest, StoresTheCellsAndOnlyTheApplicationsWorkingValues) {
  for (const StorageCase& c : StorageCases) {
    // The application is a one-byte number, which a stream would print as a character; the cast
    // prints it as a number.
    SCOPED_TRACE(::testing::Message() << "application " << int(c.Application));
    mark(c.Application);
    const EntryResult result = accept_requirements(entry(c.Overrides));
    ASSERT_TRUE(result.Accepted) << result.Message;

    const DesignStateRecord& s = DesignState;
    // Walks through all working values and not only the expected ones. A value that nobody lists
    // must still be -7, so a store into a member of another application fails here. The loop needs
    // a reference, because the index printed below is the distance of the element from the start
    // of the array.
    for (const WorkingValue& value : WorkingValues) {
      float expected = Untouched;
      if (value == &DesignStateRecord::InductanceAtMaxCurrent) expected = 0.2f;
      if (value == &DesignStateRecord::MaxDcResistance) expected = 0.05f;
      for (const auto& [member, stored] : c.Expected)
        if (member == value) expected = stored;
      EXPECT_FUZZY(s.*value, expected) << "working value #" << (&value - WorkingValues);
    }
    const float* cells = s.RequirementTable[c.Application];
    // The only row with an override sets the output voltage to 0, so having any override is taken
    // to mean that. A new row that overrides another field needs this line and the cells below
    // adapted.
    const float six = c.Overrides.empty() ? 48.0f : 0.0f;
    // The cells keep the typed order of the first eight fields, and only the two inductances are
    // scaled. The frequency is stored as typed, so for PowerlineFrequency the 150 means hertz.
    const float expected_cells[8] = {0.2f, 0.05f, 8, 0.4f, 2, 12, six, 150};  // mH, ohm, A, V, kHz
    for (int k = 0; k < 8; ++k) EXPECT_FUZZY(cells[k], expected_cells[k]) << "cell " << k;
    const float* row = s.DesignParameterTable[c.Application];
    EXPECT_EQ(row[CellAmbientTemperature], 30);
    EXPECT_EQ(row[CellStackedCores], 2);
    EXPECT_EQ(row[CellWireStrands], 3);
    EXPECT_EQ(s.AmbientTemperature, 30);
    EXPECT_EQ(s.StackedCores, 2);
    EXPECT_EQ(s.WireStrands, 3);
    // Looks at the row of the next application, wrapping from the last to the first. It is all
    // zero after the reset, so a nonzero cell means that the entry was written into the wrong row.
    const int other = (c.Application + 1) % ApplicationCount;
    for (int k = 0; k < 8; ++k) EXPECT_EQ(s.RequirementTable[other][k], 0) << "other row";
  }
}

TEST_F(RequirementEntryTest, AcceptanceLoadsTheApplicationsDesignParameters) {
  mark(Resonant);
  // The last number, 99, is an ambient temperature that must not survive: the entry brings 30,
  // which has to reach the row before the row is loaded into the working values.
  const float row[9] = {60, 200, 30, 50, 1.05f, 2, 0.9f, 0.5f, 99};
  std::memcpy(DesignState.DesignParameterTable[Resonant], row, sizeof row);
  ASSERT_TRUE(accept_requirements(entry()).Accepted);

  const DesignStateRecord& s = DesignState;
  EXPECT_EQ(s.MaxTemperatureRise, 60);
  EXPECT_EQ(s.MinCopperArea, 200);
  EXPECT_FUZZY(s.MaxWindowFill, 0.3);  // percent to fraction
  EXPECT_EQ(s.MinPercentPerm, 50);
  EXPECT_FUZZY(s.WireResistivityFactor, 1.05);
  EXPECT_EQ(s.TempRiseFactor, 2);
  EXPECT_FUZZY(s.TempRiseExponent, 0.9);
  EXPECT_FUZZY(s.LeadLengthTotal, 1.0);  // both leads
  EXPECT_EQ(s.AmbientTemperature, 30);   // the ambient just entered
  EXPECT_EQ(s.SelectedDesign, 0);
  EXPECT_EQ(s.DesignCount, 0);
}

TEST_F(RequirementEntryTest, RequirementTextHoldsTheShownCaptionsAndTypedTexts) {
  mark(PowerlineFrequency);
  // Fields 1 and 2 take texts of any length; the text keeps 15 characters of it.
  ASSERT_TRUE(accept_requirements(entry({{2, "8.00000000000000000000"}})).Accepted);
  const RequirementTextRow* text = DesignState.RequirementText;
  EXPECT_STREQ(text[0].Caption, "INDUCTANCE AT MAX CURRENT:");
  EXPECT_STREQ(text[0].Value, "200");
  EXPECT_STREQ(text[0].Unit, "micro HENRIES");
  EXPECT_STREQ(text[2].Caption, "MAXIMUM CURRENT");
  EXPECT_STREQ(text[2].Value, "8.0000000000000");
  EXPECT_STREQ(text[2].Unit, "AMPERES RMS");
  EXPECT_STREQ(text[7].Unit, "HERTZ");
  EXPECT_STREQ(text[8].Caption, "TEMPERATURE");
  EXPECT_STREQ(text[8].Value, "30");
}

TEST_F(RequirementEntryTest, ReadsTwelveCharacterFieldsAsTheirFirstEleven) {
  mark(DcBiased);
  // The twelfth character would fail the character check, and the count would be 12.
  const EntryResult result = accept_requirements(entry({{0, "10.00000000X"}, {9, "000000000012"}}));
  // The first eleven characters of "10.00000000X" are a plain 10, stored as 0.01 mH. Those of
  // "000000000012" end in the first 1, which gives a stack of one core. The stored requirement
  // text is not cut at eleven and still shows the X.
  ASSERT_TRUE(result.Accepted) << result.Message;
  EXPECT_FUZZY(DesignState.InductanceAtMaxCurrent, 0.01);
  EXPECT_EQ(DesignState.StackedCores, 1);
  EXPECT_STREQ(DesignState.RequirementText[0].Value, "10.00000000X");
}

// clang-format off
struct CharacterCase {
  std::vector<Override> Overrides;
  const char* Message;  // nullptr: accepted
};
// Only field 8 takes a minus sign, and the two counts in fields 9 and 10 take no decimal point
// either. Blanks around a number are fine. The field number is printed two characters wide, hence
// "Parameter 2." but "Parameter10.", and the message repeats the text with a blank behind it.
const CharacterCase CharacterCases[] = {
  {{{2, "5A"}},               "INVALID CHARACTER in Parameter 2.  5A "},
  {{{8, "-20"}},              nullptr},  // a temperature may be below zero
  {{{8, " -20.5 "}},          nullptr},
  {{{7, "-20"}},              "INVALID CHARACTER in Parameter 7.  -20 "},
  {{{0, "-1"}},               "INVALID CHARACTER in Parameter 0.  -1 "},
  {{{1, "1e-3"}},             "INVALID CHARACTER in Parameter 1.  1e-3 "},
  {{{9, "1.0"}},              "INVALID CHARACTER in Parameter 9.  1.0 "},
  {{{10, "2."}},              "INVALID CHARACTER in Parameter10.  2. "},
  {{{9, "-1"}},               "INVALID CHARACTER in Parameter 9.  -1 "},
  {{{9, "  2 "}},             nullptr},
  {{{6, "4,8"}, {3, "4O0"}},  "INVALID CHARACTER in Parameter 3.  4O0 "},  // lowest field first
};
// clang-format on

TEST_F(RequirementEntryTest, ChecksTheCharactersOfEachFieldBeforeStoringAnything) {
  for (const CharacterCase& c : CharacterCases) {
    SCOPED_TRACE(c.Overrides.front().second);
    mark(ControlledSwing);
    const EntryResult result = accept_requirements(entry(c.Overrides));
    if (!c.Message) {
      EXPECT_TRUE(result.Accepted) << result.Message;
      continue;
    }
    EXPECT_FALSE(result.Accepted);
    EXPECT_EQ(result.Message, c.Message);
    EXPECT_EQ(result.Title, "DATA ENTRY ERROR");
    // The reset left these cells at 0 and the stack cell at 1, while the entry carries 200 and 2.
    // A check that ran field by field along with the storing would leave the earlier fields
    // changed.
    for (int k = 0; k < 8; ++k) EXPECT_EQ(DesignState.RequirementTable[ControlledSwing][k], 0);
    EXPECT_EQ(DesignState.DesignParameterTable[ControlledSwing][CellStackedCores], 1);
    for (WorkingValue value : WorkingValues) EXPECT_EQ(DesignState.*value, Untouched);
    expect_not_accepted_path();
  }
}

// clang-format off
struct CountCase { const char* Stack; const char* Strands; bool Accepted; };
// 65536 x 32768 is 2147483648, one more than a 32-bit signed integer can hold. Each count has to
// be tested by itself, since a test on their product could wrap to a negative number and refuse a
// valid entry.
const CountCase CountCases[] = {
  {"0",     "5",     false},
  {"5",     "0",     false},
  {"",      "1",     false},  // no number is no core
  {"1",     "1",     true},
  {"65536", "32768", true},   // the product passes 2^31
};
// clang-format on

TEST_F(RequirementEntryTest, RejectsAStackOrStrandCountOfZeroAfterStoringTheCells) {
  for (const CountCase& c : CountCases) {
    SCOPED_TRACE(::testing::Message() << c.Stack << " x " << c.Strands);
    mark(DcBiased);
    const EntryResult result = accept_requirements(entry({{9, c.Stack}, {10, c.Strands}}));
    EXPECT_EQ(result.Accepted, c.Accepted) << result.Message;
    if (c.Accepted) continue;
    EXPECT_EQ(result.Message,
              "ERROR: STACKED CORES and MIN WIRE STRANDS MUST BE GREATER THAN ZERO");
    EXPECT_EQ(result.Title, "DATA ENTRY ERROR");
    // The checks below follow the order of the work: cells first, then the values that all
    // applications share, then the ripple, then the counts, and last the values of the
    // application. A refused count stops between the last two steps, so the AC voltage is new
    // while MaxCurrent still has its mark.
    const DesignStateRecord& s = DesignState;
    EXPECT_FUZZY(s.RequirementTable[DcBiased][0], 0.2);
    EXPECT_EQ(s.RequirementTable[DcBiased][7], 150);
    EXPECT_EQ(s.DesignParameterTable[DcBiased][CellAmbientTemperature], 30);
    EXPECT_FUZZY(s.InductanceAtMaxCurrent, 0.2);
    EXPECT_FUZZY(s.MaxDcResistance, 0.05);
    EXPECT_EQ(s.AmbientTemperature, 30);
    EXPECT_FUZZY(s.AcVoltage, 19.2);     // the ripple computation ran before the counts
    EXPECT_EQ(s.MaxCurrent, Untouched);  // the application's values come after the counts
    expect_not_accepted_path();
  }
}

// clang-format off
struct ValidationCase {
  std::uint8_t Application;
  const char* AtMax;      // uH
  const char* MaxCurrent;
  const char* AtMin;      // uH
  const char* MinCurrent;
  const char* Message;    // nullptr: accepted
};
// The rows with two faults fix the order of the rules. With 0.02 uH and 0 A both the current and
// the inductance fail, and the inductance is shown. With both swing currents at 0, "Min Current
// must be less" is shown and not the rule on 1 uA. The limits are strict between the pairs: 100
// against 100 and 8 against 8 are refused, 7.99 against 8 passes. 0.09 uH is reported as 90.0 nH.
const ValidationCase ValidationCases[] = {
  {DcBiased,           "0.1",  "8", "0",    "0", nullptr},  // exactly the 100 nH limit
  {DcBiased,           "0.09", "8", "0",    "0",
   "SPECIFIED INDUCTANCE: 90.0 nH is beyond the 100 nH lower Limit "},
  {DcBiased,           "200",  "0", "0",    "0", "Peak Current must be greater than 1 uA"},
  // The last failing rule wins: the inductance replaces the current.
  {DcBiased,           "0.02", "0", "0",    "0",
   "SPECIFIED INDUCTANCE: 20.0 nH is beyond the 100 nH lower Limit "},
  {ControlledSwing,    "0.02", "8", "0.05", "2",
   "SPECIFIED INDUCTANCE: 50.0 nH is beyond the 100 nH lower Limit "},
  {ControlledSwing,    "100",  "8", "100",  "2",
   "Inductance at Max current must be < Inductance at Min current "},
  {WideSwing,          "400",  "8", "200",  "2",
   "Inductance at Max current must be < Inductance at Min current "},
  {ControlledSwing,    "200",  "0", "400",  "0", "Min Current must be less than Max Current"},
  {ControlledSwing,    "200",  "8", "400",  "0", "Both Currents must be greater than 1 uA"},
  {WideSwing,          "200",  "8", "400",  "8", "Min Current must be less than Max Current"},
  {WideSwing,          "200",  "8", "400",  "7.99", nullptr},
  // The swing rules belong to the swing applications only.
  {PowerlineFrequency, "400",  "8", "200",  "9", nullptr},
  {PowerlineFrequency, "200",  "0", "400",  "2", "Peak Current must be greater than 1 uA"},
  {PfcBoost,           "200",  "0", "0",    "0", "Peak Current must be greater than 1 uA"},
  {Resonant,           "200",  "0", "0",    "0", "Peak Current must be greater than 1 uA"},
  {Resonant,           "0.09", "2", "0",    "0",
   "SPECIFIED INDUCTANCE: 90.0 nH is beyond the 100 nH lower Limit "},
};
// clang-format on

TEST_F(RequirementEntryTest, ValidatesAfterStoringAndShowsTheLastFailingRule) {
  for (const ValidationCase& c : ValidationCases) {
    SCOPED_TRACE(::testing::Message()
                 << "application " << int(c.Application) << ", " << c.AtMax << " uH at "
                 << c.MaxCurrent << " A, " << c.AtMin << " uH at " << c.MinCurrent << " A");
    // Marks the state anew for each row, because an accepted row clears the marks that the next
    // refused row is checked against.
    mark(c.Application);
    const RequirementFields fields =
        entry({{0, c.AtMax}, {2, c.MaxCurrent}, {3, c.AtMin}, {4, c.MinCurrent}});
    const EntryResult result = accept_requirements(fields);
    if (!c.Message) {
      EXPECT_TRUE(result.Accepted) << result.Message;
      EXPECT_STREQ(DesignState.RequirementText[0].Value, c.AtMax);
      // 0.4 is the default window fill of 40 percent as a fraction, so it shows that the parameter
      // row was loaded.
      EXPECT_FUZZY(DesignState.MaxWindowFill, 0.4);
      EXPECT_EQ(DesignState.SelectedDesign, 0);
      EXPECT_EQ(DesignState.DesignCount, 0);
      continue;
    }
    EXPECT_FALSE(result.Accepted);
    EXPECT_EQ(result.Message, c.Message);
    EXPECT_EQ(result.Title, "DATA ENTRY ERROR");
    // The working values of the application are stored all the same.
    const float current = c.Application == PowerlineFrequency ? DesignState.LineCurrent
                          : c.Application == Resonant         ? DesignState.PeakCurrent
                                                              : DesignState.MaxCurrent;
    // Each application keeps its current in another member. The mark was -7, so even the rows that
    // enter a current of 0 prove that the value was written before the rule refused it.
    EXPECT_FUZZY(current, std::stod(c.MaxCurrent));
    expect_not_accepted_path();
  }
}

// clang-format off
struct RippleCase {
  const char* Inductance;  // uH
  const char* Current;     // A
  const char* Peak;        // V
  const char* Output;      // V
  const char* Frequency;   // kHz
  double AcVoltage;
  double Ripple;           // A peak-to-peak
};
// The AC voltage is 2 x 7 x 5 / (7 + 5) = 5.8333 V. The ripple is that voltage over twice
// frequency times inductance: 5.8333 / (2 x 100 kHz x 10 uH) = 2.9167 A. With a current of only 2
// A it is cut to 2. Where it cannot be computed the preset 1.5 A stays, but a current of 1 A still
// cuts that to 1.
const RippleCase RippleCases[] = {
  {"10", "10", "7", "5", "100", 70.0 / 12, 2.9166667},
  {"10", "2",  "7", "5", "100", 70.0 / 12, 2.0},   // never above the current
  {"0",  "10", "7", "5", "100", 70.0 / 12, 1.5},   // no inductance: the last ripple stays
  {"10", "10", "7", "5", "",    70.0 / 12, 1.5},
  {"10", "1",  "7", "5", "0",   70.0 / 12, 1.0},   // kept, but still limited to the current
  {"10", "10", "0", "5", "100", 0.0,       0.0},
  // Pasted texts that "%f" reads as no quantity, or that overflow the ripple.
  {"10", "10", "inf", "5", "100", 0.0,     0.0},
  {"10", "10", "7", "5", "nan", 70.0 / 12, 1.5},
  {"1e-38", "10", "7", "5", "100", 70.0 / 12, 1.5},  // ripple overflows: kept
  {"10", "10", "1e38", "1e38", "100", 0.0, 0.0},     // AC voltage overflows: none
};
// clang-format on

TEST_F(RequirementEntryTest, RippleCurrentFromTheSwitchingVoltages) {
  for (const RippleCase& c : RippleCases) {
    SCOPED_TRACE(::testing::Message() << c.Inductance << " uH, " << c.Current << " A, " << c.Peak
                                      << "/" << c.Output << " V, " << c.Frequency);
    // Set again for each row, because the rows without a usable inductance or frequency expect
    // this very value back, and the row before may have replaced it.
    DesignState.RippleCurrent = 1.5f;
    RequirementFields fields = entry();
    fields[0] = c.Inductance;
    fields[2] = c.Current;
    fields[5] = c.Peak;
    fields[6] = c.Output;
    fields[7] = c.Frequency;
    // Called directly and not through accept_requirements, whose character check refuses letters,
    // so "inf", "nan" and "1e38" would never get as far as the computation.
    compute_ripple(fields);
    EXPECT_FUZZY(DesignState.AcVoltage, c.AcVoltage);
    EXPECT_FUZZY(DesignState.RippleCurrent, c.Ripple);
  }
}

TEST_F(RequirementEntryTest, OkComputesTheRippleOfTheEnteredFields) {
  mark(DcBiased);
  // Starts from 0, so the 2.917 A below can only come from the fields entered here.
  DesignState.RippleCurrent = 0;
  ASSERT_TRUE(
      accept_requirements(entry({{0, "10"}, {2, "10"}, {5, "7"}, {6, "5"}, {7, "100"}})).Accepted);
  EXPECT_FUZZY(DesignState.AcVoltage, 70.0 / 12);
  EXPECT_NEAR(DesignState.RippleCurrent, 2.917, 0.0005);
}

// clang-format off
struct ResonanceCase {
  const char* Inductance;  // uH
  const char* Current;     // A
  const char* Voltage;     // V
  const char* Shown;
  double Frequency;        // kHz
};
// With 0 volts the frequency is computed and becomes 0. With no inductance or no current there is
// nothing to divide by, so the stored 50 kHz stays. The text has one decimal and at least four
// characters, which is why zero is shown as " 0.0".
const ResonanceCase ResonanceCases[] = {
  {"10", "2", "100", "795.8", 795.77539},  // 100 / (2 pi x 10 uH x 2 A)
  {"0",  "2", "100", "50.0",  50.0},       // not recomputed, shown again
  {"10", "",  "100", "50.0",  50.0},
  {"10", "2", "0",   " 0.0",  0.0},
  {"1e-38", "2", "100", "50.0", 50.0},  // would overflow: not recomputed
  {"10", "2", "inf", " 0.0",  0.0},     // "inf" is no voltage
};
// clang-format on

TEST_F(RequirementEntryTest, ResonantFrequencyFollowsTheInductanceCurrentAndVoltage) {
  for (const ResonanceCase& c : ResonanceCases) {
    SCOPED_TRACE(::testing::Message()
                 << c.Inductance << " uH, " << c.Current << " A, " << c.Voltage << " V");
    // The preset tells a frequency that was kept from one that was computed, so it is set again
    // for each row.
    DesignState.Frequency = 50;
    RequirementFields fields = entry({{0, c.Inductance}, {2, c.Current}, {5, c.Voltage}});
    update_resonant_frequency(fields);
    // The function writes the shown text back into the fields it was given, besides setting the
    // working frequency.
    EXPECT_EQ(fields[7], c.Shown);
    EXPECT_FUZZY(DesignState.Frequency, c.Frequency);
  }

  mark(Resonant);
  RequirementFields fields = entry({{0, "10"}, {2, "2"}, {5, "100"}});
  update_resonant_frequency(fields);
  // From here the two steps run in their real order: the update puts "795.8" into field 7, and
  // accepting reads that text again. The working frequency therefore ends at the rounded 795.8 and
  // no longer at 795.77539.
  ASSERT_TRUE(accept_requirements(fields).Accepted);
  EXPECT_FUZZY(DesignState.Frequency, 795.8);  // read back from the shown text
  EXPECT_FUZZY(DesignState.AcVoltage, 200 / 3.14159265);
}

TEST(RequirementRowCaption, FollowsTheApplicationsLayout) {
  // clang-format off
  const struct { std::uint8_t Application; int Row; const char* Caption; const char* Unit; } cases[] = {
    {DcBiased,           0, "INDUCTANCE AT MAX CURRENT:",   "micro HENRIES"},
    {DcBiased,           1, "MAXIMUM DC RESISTANCE",        "OHMS (Optional)"},
    {ControlledSwing,    2, "MAXIMUM CURRENT",              "AMPERES"},
    {PowerlineFrequency, 2, "MAXIMUM CURRENT",              "AMPERES RMS"},
    {Resonant,           2, "PEAK CURRENT",                 "AMPERES"},
    {WideSwing,          3, "INDUCTANCE AT MIN CURRENT:",   "micro HENRIES"},
    {WideSwing,          4, "MINIMUM CURRENT:",             "AMPERES"},
    {PowerlineFrequency, 4, "MINIMUM CURRENT:",             "AMPERES RMS"},
    {DcBiased,           5, "PEAK INDUCTOR VOLTAGE",        "VOLTS"},
    {PfcBoost,           5, "PEAK REGULATOR INPUT VOLTAGE", "VOLTS"},
    {Resonant,           5, "PEAK VOLTAGE",                 "VOLTS"},
    {ControlledSwing,    6, "DC OUTPUT VOLTAGE",            "VOLTS"},
    {PfcBoost,           6, "REGULATOR DC OUTPUT VOLTAGE",  "VOLTS"},
    {Resonant,           7, "FREQUENCY",                    "kHERTZ"},
    {PowerlineFrequency, 7, "FREQUENCY",                    "HERTZ"},
    {PfcBoost,           8, "TEMPERATURE",                  "DEGREES C"},
  };
  // Rows 3 to 6 by application; the other rows are always shown.
  const bool shown[ApplicationCount][4] = {
    {false, false, true,  true },  // DcBiased
    {true,  true,  true,  true },  // ControlledSwing
    {true,  true,  true,  true },  // WideSwing
    {false, false, true,  true },  // PfcBoost
    {true,  true,  false, false},  // PowerlineFrequency
    {false, false, true,  false},  // Resonant
  };
  // clang-format on
  for (const auto& c : cases) {
    const RequirementRowCaption caption = requirement_row_caption(c.Application, c.Row);
    EXPECT_STREQ(caption.Caption, c.Caption) << int(c.Application) << " row " << c.Row;
    EXPECT_STREQ(caption.Unit, c.Unit) << int(c.Application) << " row " << c.Row;
  }
  for (int app = 0; app < ApplicationCount; ++app)
    for (int row = 0; row < 9; ++row) {
      // Rows 0 to 2 and 7 to 8 are decided before the table is read, so the index row - 3 stays
      // within 0 to 3.
      const bool expected = row < 3 || row > 6 || shown[app][row - 3];
      EXPECT_EQ(requirement_row_caption(app, row).Visible, expected) << app << " row " << row;
    }
}

TEST_F(RequirementEntryTest, FieldsShowTheStoredRequirementsInMicrohenries) {
  // The texts are padded to the width of the field: quantities take six characters with two
  // decimals, the temperature six with one, and the counts four with none. The comparison is on
  // the text, so the leading blanks matter.
  const RequirementFields initial = {"  0.00", "  0.00", "  0.00", "  0.00", "  0.00", "  0.00",
                                     "  0.00", "  0.00", "  55.0", "   1",   "   1"};
  EXPECT_EQ(requirement_fields_from_state(WideSwing), initial);

  // Cells 0 and 3 hold millihenries and are shown times 1000: 0.01 becomes 10.00 and 0.0225
  // becomes 22.50. The other six are shown as stored.
  const float cells[8] = {0.01f, 0.05f, 5, 0.0225f, 0.5f, 12, 5, 100};
  // Only the first eight fields come from this table. The temperature and the two counts are kept
  // in the design parameter table, so they are set separately below.
  std::memcpy(DesignState.RequirementTable[PfcBoost], cells, sizeof cells);
  float* row = DesignState.DesignParameterTable[PfcBoost];
  row[CellAmbientTemperature] = -12.5f;
  row[CellStackedCores] = 2.9f;  // counts shown truncated
  row[CellWireStrands] = 12;
  const RequirementFields shown = {" 10.00", "  0.05", "  5.00", " 22.50", "  0.50", " 12.00",
                                   "  5.00", "100.00", " -12.5", "   2",   "  12"};
  EXPECT_EQ(requirement_fields_from_state(PfcBoost), shown);
}

// clang-format off
struct ParameterCase {
  std::vector<Override> Overrides;
  const char* Message;  // nullptr: accepted
  const char* Title;
};
const char* const OutOfRange = "PARAMETER OUT OF RANGE ERROR";
// The first rows sit exactly on a limit, such as 0.25 and 1.0 for the exponent, and must pass. The
// refused ones lie just outside, such as 0.24. The message repeats the value with two decimals, so
// 250.1 appears as 250.10.
const ParameterCase ParameterCases[] = {
  {{{6, "0.25"}},  nullptr, nullptr},  // range ends are inside the range
  {{{6, "1.0"}},   nullptr, nullptr},
  {{{8, "250"}},   nullptr, nullptr},
  {{{8, "-200"}},  nullptr, nullptr},
  {{{2, "0.1"}},   nullptr, nullptr},
  {{{4, "1.1"}},   nullptr, nullptr},
  {{{1, "9999"}},  nullptr, nullptr},
  {{{6, "0.24"}},  "Parameter 7. (  0.24) Must Be In The Range:   0.25 To   1.00", OutOfRange},
  {{{8, "250.1"}}, "Parameter 9. (250.10) Must Be In The Range: -200.00 To 250.00", OutOfRange},
  {{{2, "100"}},   "Parameter 3. (100.00) Must Be In The Range:   0.10 To  99.00", OutOfRange},
  {{{1, "9"}},     "Parameter 2. (  9.00) Must Be In The Range:  10.00 To 9999.00", OutOfRange},
  {{{0, "201"}},   "Parameter 1. (201.00) Must Be In The Range:   0.00 To 200.00", OutOfRange},
  // The character check counts fields from 0, the range check from 1.
  {{{2, "-5"}},    "INVALID CHARACTER in Parameter 2.  -5 ", "DATA ENTRY ERROR"},
  {{{7, "0,5"}},   "INVALID CHARACTER in Parameter 7.  0,5 ", "DATA ENTRY ERROR"},
  // Every field is character-checked before any range check.
  {{{0, "300"}, {5, "x"}}, "INVALID CHARACTER in Parameter 5.  x ", "DATA ENTRY ERROR"},
};
// clang-format on

TEST_F(RequirementEntryTest, DesignParametersAreCheckedForCharactersThenRanges) {
  for (const ParameterCase& c : ParameterCases) {
    SCOPED_TRACE(c.Overrides.front().second);
    // Needed for every row: an accepted row leaves a temperature rise of 60 in the working values,
    // and the refused rows expect the default of 40.
    reset_design_state();
    const EntryResult result =
        accept_design_parameters(parameters(c.Overrides), EnglishUnits, AwgGauge);
    if (!c.Message) {
      EXPECT_TRUE(result.Accepted) << result.Message;
      const auto [field, text] = c.Overrides.front();
      // The reset makes DcBiased the current application, so its row receives the value. With an
      // AWG gauge the copper area is stored as typed, which lets field 1 be compared without a
      // conversion.
      EXPECT_FUZZY(DesignState.DesignParameterTable[DcBiased][field], std::stod(text));
      continue;
    }
    EXPECT_FALSE(result.Accepted);
    EXPECT_EQ(result.Message, c.Message);
    EXPECT_EQ(result.Title, c.Title);
    EXPECT_EQ(DesignState.MaxTemperatureRise, 40);  // working parameters untouched
  }
}

TEST_F(RequirementEntryTest, AnEmptyParameterFieldIsOutOfRange) {
  // None of these texts holds a digit, yet all three pass the character check: blanks and a point
  // are allowed characters. The range check is therefore the one that has to refuse them, and it
  // calls field 3 Parameter 4.
  for (const char* empty : {"", "  ", "."}) {
    const EntryResult result = accept_design_parameters(parameters({{3, empty}}), 1, 1);
    EXPECT_FALSE(result.Accepted) << '"' << empty << '"';
    EXPECT_EQ(result.Title, "PARAMETER OUT OF RANGE ERROR");
    EXPECT_EQ(result.Message.rfind("Parameter 4. (", 0), 0u) << result.Message;
  }
}

TEST_F(RequirementEntryTest, FieldsBeforeAnOutOfRangeFieldKeepTheirNewValues) {
  // A row other than DcBiased, so the test can also see that the values went to the current
  // application and left the DcBiased row at its default.
  DesignState.ApplicationType = PfcBoost;
  // Field 1 in the metric standard being applied: 987 A/cm2 is 200 cmil/A.
  const EntryResult result =
      accept_design_parameters(parameters({{1, "987"}, {2, "100"}}), MetricUnits, MetricGauge);
  ASSERT_FALSE(result.Accepted);
  const float* row = DesignState.DesignParameterTable[PfcBoost];
  EXPECT_EQ(row[0], 60);
  // Density and area per ampere are turned into each other by dividing 197400 by the shown number:
  // 197400 / 987 = 200. The conversion follows the gauge standard passed in, although the stored
  // standard is still AWG.
  EXPECT_EQ(row[1], 200);
  EXPECT_EQ(row[2], 40);  // the failing field and those after it are unchanged
  EXPECT_EQ(row[3], 40);
  EXPECT_EQ(DesignState.DesignParameterTable[DcBiased][0], 40);
  // The row is written field by field, but the working values, gauge standard, units and factors
  // change only once all nine fields have passed. A refused entry thus leaves the running settings
  // alone even though two cells are new.
  EXPECT_EQ(DesignState.MaxTemperatureRise, 40);
  EXPECT_EQ(DesignState.WireGaugeStandard, AwgGauge);
  EXPECT_EQ(DesignState.MeasurementUnits, EnglishUnits);
  EXPECT_EQ(DesignState.LengthFactor, 1.0f);
}

TEST_F(RequirementEntryTest, AcceptedParametersBecomeTheWorkingParameters) {
  DesignState.ApplicationType = WideSwing;
  // AWG to SWG: both take the copper area in circular mils per ampere.
  ASSERT_TRUE(accept_design_parameters(parameters(), MixedEnglishUnits, SwgGauge).Accepted);
  const DesignStateRecord& s = DesignState;
  EXPECT_EQ(s.WireGaugeStandard, SwgGauge);
  EXPECT_EQ(s.MeasurementUnits, MixedEnglishUnits);
  EXPECT_STREQ(s.GaugeLabel, "SWG");
  // Row and working values differ in two places: the row keeps the fill as 30 percent and one lead
  // as 0.5, while the working values hold 0.3 and the 1.0 of both leads.
  const float expected_row[9] = {60, 200, 30, 50, 1.05f, 2, 0.9f, 0.5f, -10};
  for (int k = 0; k < 9; ++k) EXPECT_FUZZY(s.DesignParameterTable[WideSwing][k], expected_row[k]);
  EXPECT_EQ(s.MaxTemperatureRise, 60);
  EXPECT_EQ(s.MinCopperArea, 200);
  EXPECT_FUZZY(s.MaxWindowFill, 0.3);
  EXPECT_EQ(s.MinPercentPerm, 50);
  EXPECT_FUZZY(s.WireResistivityFactor, 1.05);
  EXPECT_EQ(s.TempRiseFactor, 2);
  EXPECT_FUZZY(s.TempRiseExponent, 0.9);
  EXPECT_FUZZY(s.LeadLengthTotal, 1.0);
  EXPECT_EQ(s.AmbientTemperature, -10);
}

TEST_F(RequirementEntryTest, MetricStandardEntersCopperAreaAsCurrentDensity) {
  // The exponent in field 6 is shown with four decimals, the others with two. Two decimals would
  // turn the default 0.8330 into 0.83 as soon as the shown text is entered again.
  const ParameterFields initial = {" 40.00", "150.00", " 40.00", " 40.00", "  1.00",
                                   "  1.00", "0.8330", "  0.25", " 55.00"};
  EXPECT_EQ(parameter_fields_from_state(DcBiased), initial);
  // The shown text depends on the gauge standard alone; the stored area does not change. 150
  // cmil/A becomes 197400 / 150 = 1316 A/cm2.
  DesignState.WireGaugeStandard = MetricGauge;
  EXPECT_EQ(parameter_fields_from_state(DcBiased)[1], "1316.00");  // A/cm2 for 150 cmil/A

  ASSERT_TRUE(
      accept_design_parameters(parameters({{1, "500"}}), MetricUnits, MetricGauge).Accepted);
  // The table always holds the area per ampere, whatever was typed: 197400 / 500 = 394.8. Showing
  // it again divides the other way and gives back the 500.00 that was entered.
  EXPECT_FUZZY(DesignState.DesignParameterTable[DcBiased][CellMinCopperArea], 394.8);
  EXPECT_FUZZY(DesignState.MinCopperArea, 394.8);
  EXPECT_EQ(parameter_fields_from_state(DcBiased)[1], "500.00");
  EXPECT_EQ(parameter_fields_from_state(DcBiased)[6], "0.9000");

  // The range of the field applies to the density that was entered.
  const EntryResult low =
      accept_design_parameters(parameters({{1, "5"}}), MetricUnits, MetricGauge);
  // 5 A/cm2 would be 39480 cmil/A after the conversion. The message names 5.00 and its lower limit
  // of 10, so the check looks at the typed number before it is converted.
  EXPECT_EQ(low.Message, "Parameter 2. (  5.00) Must Be In The Range:  10.00 To 9999.00");
}

// A change of gauge standard converts the shown field itself, either way, so
// that a density is never read as an area per ampere nor the other way round.
TEST(ConvertedCopperArea, TurnsAreaPerAmpereAndDensityIntoEachOther) {
  // clang-format off
  const std::pair<const char*, const char*> cases[] = {
      {"150.00", "1316.00"}, {"1316.00", "150.00"}, {"  500", "394.80"}, {" 40", "4935.00"},
  };
  // clang-format on
  for (const auto& [given, converted] : cases)
    EXPECT_EQ(converted_copper_area_text(given), converted) << given;
}

TEST_F(RequirementEntryTest, UnitsAndGaugeStandardSetTheirLabelsAndFactors) {
  // clang-format off
  const struct {
    std::uint8_t Units, Gauge;
    // The blanks in the labels count: metric labels are padded, as in "mm ", and the two English
    // unit systems differ only in "in." against "in". The gauge label follows the gauge standard
    // alone, so a metric gauge can stand beside lengths in inches.
    const char *GaugeLabel, *Length, *LongLength, *Weight;
    // Factors that turn English into shown units: 25.4 mm to the inch, 0.3048 m to the foot and
    // 453.6 g to the pound. Both English systems use 1.
    float LengthFactor, LongLengthFactor, WeightFactor;
  } cases[] = {
    {MetricUnits,       MetricGauge, "mm ", "mm ", "m ", "gm",  25.4f, 0.3048f, 453.6f},
    {EnglishUnits,      AwgGauge,    "AWG", "in.", "ft", "Lbs", 1.0f,  1.0f,    1.0f},
    {MixedEnglishUnits, SwgGauge,    "SWG", "in",  "ft", "Lbs", 1.0f,  1.0f,    1.0f},
    {MetricUnits,       SwgGauge,    "SWG", "mm ", "m ", "gm",  25.4f, 0.3048f, 453.6f},
    {MixedEnglishUnits, MetricGauge, "mm ", "in",  "ft", "Lbs", 1.0f,  1.0f,    1.0f},
  };
  // clang-format on
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << int(c.Units) << "/" << int(c.Gauge));
    reset_design_state();
    // Must be set before the fields are read. For a metric gauge the area is then shown as 1316.00
    // and converts back to 150. Without this line the text would be 150.00, would be taken as a
    // density, and would end as 1316 cmil/A.
    DesignState.WireGaugeStandard = c.Gauge;  // the gauge list takes effect at once
    ASSERT_TRUE(
        accept_design_parameters(parameter_fields_from_state(DcBiased), c.Units, c.Gauge).Accepted);
    const DesignStateRecord& s = DesignState;
    EXPECT_EQ(s.WireGaugeStandard, c.Gauge);
    EXPECT_EQ(s.MeasurementUnits, c.Units);
    EXPECT_STREQ(s.GaugeLabel, c.GaugeLabel);
    EXPECT_STREQ(s.LengthUnitLabel, c.Length);
    EXPECT_STREQ(s.LongLengthUnitLabel, c.LongLength);
    EXPECT_STREQ(s.WeightUnitLabel, c.Weight);
    // Compared exactly and not with a tolerance, since each factor is a fixed number that is
    // stored and never computed.
    EXPECT_EQ(s.LengthFactor, c.LengthFactor);
    EXPECT_EQ(s.LongLengthFactor, c.LongLengthFactor);
    EXPECT_EQ(s.WeightFactor, c.WeightFactor);
    EXPECT_FUZZY(s.MinCopperArea, 150);  // the shown density converts back to 150 cmil/A
  }
}

}  // namespace
}  // namespace kestrova

namespace kestrova {
namespace {

TEST(EntryReadingTest, CountsAndNumbersReadAsTheFieldsShowThem) {
  // clang-format off
  struct Row { const char* Text; std::int32_t Count; float Number; };
  // A count drops the decimals and does not round, so 12.7 gives 12. Digits beyond the 32-bit
  // range stop at the nearest limit, while the same text read as a number keeps its size. Text
  // without digits reads as 0, which the entry checks then refuse as a count.
  const Row rows[] = {
      {"   3",          3,         3.0f},
      {"12.7",          12,        12.7f},
      {"",              0,         0.0f},   // no number: none
      {"  .",           0,         0.0f},
      {"-4",            -4,        -4.0f},
      {"99999999999",   INT32_MAX, 1e11f},  // a long run of digits cannot wrap
      {"-99999999999",  INT32_MIN, -1e11f},
  };
  // clang-format on
  for (const Row& row : rows) {
    EXPECT_EQ(entry_count(row.Text), row.Count) << row.Text;
    EXPECT_FLOAT_EQ(entry_number(row.Text), row.Number) << row.Text;
  }
}

TEST(TypedEntryText, KeepsWhatTheFieldTakesAndDropsTheKeyThatBrokeIt) {
  // The function sees the text after a key was pressed. If the text is not allowed, its last
  // character goes, wherever the bad one stands: "-5" without a sign allowed becomes "-", and
  // "1x2" becomes "1x". Twelve characters are cut to eleven. A character of several UTF-8 bytes
  // goes as a whole, two bytes after "12" and four after "1", so no broken piece of it stays
  // behind.
  const struct {
    const char* Before;
    bool Signed;
    const char* After;
  } cases[] = {
      {"12.5", false, "12.5"},
      {"12a", false, "12"},
      {"-5", false, "-"},
      {"-5", true, "-5"},
      {"1x2", true, "1x"},
      {"", false, ""},
      {"123456789012", false, "12345678901"},
      {"12\xc3\xa9", false, "12"},
      {"1\xf0\x9f\x98\x80", true, "1"},
  };
  for (const auto& c : cases) EXPECT_EQ(typed_entry_text(c.Before, c.Signed), c.After) << c.Before;
}

}  // namespace
}  // namespace kestrova
