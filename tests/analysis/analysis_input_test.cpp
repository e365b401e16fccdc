// SPDX-License-Identifier: GPL-3.0-or-later
#include "analysis/analysis_input.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "engine/results_list.h"
#include "state/current_design.h"
#include "state/design_state.h"
#include "support/state_fixture.h"

namespace kestrova {
namespace {

// A complete DC-biased entry: T106-31, one core, AWG 18, 40 turns, 5 A, 20 V and
// 5 V at 100 kHz, 25 deg C, one strand.
AnalysisFields valid_fields() {
  // The position in this list is the field number used by the tests and by the "Parameter" number
  // in the messages: 0 is the part number, 2 the gauge, 4 the current, 7 the frequency, 8 the
  // ambient and 9 the strand count.
  return {"T106-31", "1", "# 18 AWG", "40", "5", "20", "5", "100", "25", "1"};
}

// The tests change a field or two of a valid entry, pass it to accept_analysis_fields and then
// look in three places: the returned result, the global design records and the rewritten field
// texts.
class AnalysisInputTest : public testing::StateTest {
 protected:
  // Starts again from the valid entry on each call, so a text left by an earlier case cannot cause
  // the rejection. The global records are not reset here; a loop that needs a fresh state resets
  // them itself.
  EntryResult accept_with(int field, const std::string& text) {
    fields_ = valid_fields();
    fields_[field] = text;
    return accept_analysis_fields(fields_);
  }
  // A member rather than a local because accepting an entry also rewrites its texts, and the tests
  // read them afterwards.
  AnalysisFields fields_;
};

TEST_F(AnalysisInputTest, ValidEntryStoresTheDesignAndItsConditions) {
  // Field 0 receives the text it already has, so this is the valid entry unchanged.
  ASSERT_TRUE(accept_with(0, "T106-31").Accepted);
  EXPECT_STREQ(CurrentDesign.PartNumber, "T106-31");
  EXPECT_EQ(CurrentDesign.SelectedGauge, 18);
  EXPECT_EQ(CurrentDesign.Turns, 40);
  EXPECT_EQ(DesignState.StackedCores, 1);
  EXPECT_EQ(DesignState.WireStrands, 1);
  // The graph material is the part number's material code without its dash: T106-31 gives "31".
  EXPECT_STREQ(DesignState.GraphMaterial, "31");
  EXPECT_EQ(DesignState.MaxCurrent, 5);
  EXPECT_EQ(DesignState.PeakInductorVoltage, 20);
  EXPECT_EQ(DesignState.DcOutputVoltage, 5);
  EXPECT_EQ(DesignState.Frequency, 100);
  EXPECT_EQ(DesignState.AmbientTemperature, 25);
}

// Gauges written with several zeros are stored as numbers below zero: 0 is 0, 00 is -1, 000 is -2
// and 0000 is -3. A metric gauge is stored as the wire's diameter in mm.
TEST_F(AnalysisInputTest, GaugeTextsAndTheirRewrite) {
  struct Case {
    std::uint8_t standard;
    const char* text;
    float gauge;
    // Ordinary numbers are right-aligned in two columns and the multi-zero sizes in four, so "0"
    // comes back with two blanks after the hash and "00" with three.
    const char* rewritten;
  };
  // clang-format off
  const Case cases[] = {
      {AwgGauge,    "18",         18, "# 18 AWG"},
      {AwgGauge,    "#18",        18, "# 18 AWG"},
      {AwgGauge,    "# 00 AWG",   -1, "#   00 AWG"},
      {AwgGauge,    "# 000 AWG",  -2, "#  000 AWG"},
      {AwgGauge,    "# 0000 AWG", -3, "# 0000 AWG"},
      {AwgGauge,    "0",           0, "#  0 AWG"},
      {AwgGauge,    "00",         -1, "#   00 AWG"},  // the hash is optional
      {SwgGauge,    "# 20 SWG",   20, "# 20 SWG"},
      {MetricGauge, "0.56 mm",  0.56f, " 0.55 mm "},  // the largest wire not above 0.56 mm
      {MetricGauge, "0.5",      0.5f,  " 0.50 mm "},
  };
  // clang-format on
  for (const Case& c : cases) {
    reset_design_state();
    // The standard is set after the reset so that it is in force when the entry is read. The
    // labels have to follow it, because the gauge field accepts the letters of the current label.
    DesignState.WireGaugeStandard = c.standard;
    apply_unit_labels(DesignState.MeasurementUnits, c.standard);
    ASSERT_TRUE(accept_with(2, c.text).Accepted) << c.text;
    // The stored gauge stays as typed even when the text is rewritten to a listed wire: 0.56 mm is
    // stored as 0.56 while the field then shows 0.55 mm.
    EXPECT_FLOAT_EQ(CurrentDesign.SelectedGauge, c.gauge) << c.text;
    EXPECT_EQ(fields_[2], c.rewritten) << c.text;
  }
}

TEST_F(AnalysisInputTest, CharacterChecks) {
  struct Case {
    // The application decides where "n/a" may stand: in both voltage fields for
    // PowerlineFrequency, in field 6 but not field 5 for Resonant.
    std::uint8_t application;
    int field;
    const char* text;
    // The first number in a message is the 1-based position of the first bad character, the second
    // is the 0-based field. In "# 20 SWG" under the AWG label the S is the sixth character, hence
    // 6 in Parameter 2.
    const char* message;  // nullptr: accepted
  };
  // clang-format off
  const Case cases[] = {
      {DcBiased,           2, "2/0",   "INVALID CHARACTER  2 in Parameter 2.  2/0 "},
      // The gauge field takes the letters of the chosen standard's label only.
      {DcBiased,           2, "# 20 SWG", "INVALID CHARACTER  6 in Parameter 2.  # 20 SWG "},
      {DcBiased,           1, "2x",    "INVALID CHARACTER  2 in Parameter 1.  2x "},
      {DcBiased,           4, "-5",    "INVALID CHARACTER  1 in Parameter 4.  -5 "},
      {DcBiased,           8, "-40.5", nullptr},
      {DcBiased,           9, "1.5",   "INVALID CHARACTER  2 in Parameter 9.  1.5 "},
      {DcBiased,           6, "5V",    "INVALID CHARACTER  2 in Parameter 6.  5V "},
      {PowerlineFrequency, 5, "n/a",   nullptr},
      {PowerlineFrequency, 6, "n/a",   nullptr},
      {Resonant,           6, "n/a",   nullptr},
      {Resonant,           5, "n/a",   "INVALID CHARACTER  1 in Parameter 5.  n/a "},
  };
  // clang-format on
  for (const Case& c : cases) {
    DesignState.ApplicationType = c.application;
    const EntryResult result = accept_with(c.field, c.text);
    // Accepted cases must leave the loop here, since their null message cannot be compared with a
    // string below.
    if (!c.message) {
      EXPECT_TRUE(result.Accepted) << c.text << ": " << result.Message;
      continue;
    }
    // A minus sign is refused in the current, field 4, but accepted in the ambient temperature,
    // field 8. A decimal point is refused in the strand count, field 9.
    EXPECT_FALSE(result.Accepted) << c.text;
    EXPECT_EQ(result.Message, c.message);
    EXPECT_EQ(result.Title, "DATA ENTRY ERROR");
  }
}

TEST_F(AnalysisInputTest, TheFirstCheckedFieldWithABadCharacterIsReported) {
  struct Case {
    std::uint8_t application;
    const char* message;
  };
  // clang-format off
  const Case cases[] = {
      {DcBiased,           "INVALID CHARACTER  2 in Parameter 5.  2V "},
      {PowerlineFrequency, "INVALID CHARACTER  1 in Parameter 9.  x "},
  };
  // clang-format on
  for (const Case& c : cases) {
    DesignState.ApplicationType = c.application;
    fields_ = valid_fields();
    // Three fields are bad at once. With DcBiased, field 5 is reported ahead of 6 and 9.
    // PowerlineFrequency does not report the voltages in 5 and 6, which leaves the "x" in field 9.
    fields_[9] = "x";
    fields_[6] = "5V";
    fields_[5] = "2V";
    EXPECT_EQ(accept_analysis_fields(fields_).Message, c.message) << int(c.application);
  }
}

TEST_F(AnalysisInputTest, OnlyTheFirst13CharactersAreRead) {
  // The 14th character would be an invalid one.
  EXPECT_TRUE(accept_with(7, "100.000000000x").Accepted);
  // The shortened text is also written back: three digits, the point and nine zeros make the 13
  // characters that remain.
  EXPECT_EQ(fields_[7], "100.000000000");
}

TEST_F(AnalysisInputTest, GaugeWithoutAWireIsAnInvalidSize) {
  // Under SWG a 60 is an invalid size with the data entry title. The same text under the AWG
  // labels gives the out-of-range message in the EssentialData test.
  DesignState.WireGaugeStandard = SwgGauge;
  apply_unit_labels(DesignState.MeasurementUnits, SwgGauge);
  // "60" is a number with no wire behind it, while "#" and the empty text hold no number at all.
  // All three end in the same message rather than in a character error.
  for (const char* text : {"60", "#", ""}) {
    const EntryResult result = accept_with(2, text);
    EXPECT_FALSE(result.Accepted) << text;
    EXPECT_EQ(result.Message, "Invalid Wire Size") << text;
    EXPECT_EQ(result.Title, "DATA ENTRY ERROR");
  }
}

TEST_F(AnalysisInputTest, PartNumberChecks) {
  struct Case {
    const char* part;
    // Each failed check adds its own line with a leading newline, so "63" collects two lines, for
    // the letters and for the dash. Without a dash the material code is not reported as well. An
    // empty part number gets one message of its own, without the newline.
    const char* message;
  };
  // clang-format off
  const Case cases[] = {
      {"63-17", "\n MISSING E, T, or ST in CORE PART NUMBER"},
      {"T63",   "\n MISSING DASH (-) IN CORE PART NUMBER"},
      {"T-17",  "\n MISSING SIZE Digits in CORE PART NUMBER"},
      {"T63-",  "\n MISSING MATERIAL CODE in CORE PART NUMBER"},
      {"63",    "\n MISSING E, T, or ST in CORE PART NUMBER"
                "\n MISSING DASH (-) IN CORE PART NUMBER"},
      {"T-",    "\n MISSING SIZE Digits in CORE PART NUMBER"
                "\n MISSING MATERIAL CODE in CORE PART NUMBER"},
      {"",      "MISSING CORE PART NUMBER"},
  };
  // clang-format on
  for (const Case& c : cases) {
    const EntryResult result = accept_with(0, c.part);
    EXPECT_FALSE(result.Accepted) << c.part;
    EXPECT_EQ(result.Message, c.message) << c.part;
    EXPECT_EQ(result.Title, "DATA ENTRY ERROR") << c.part;
  }
}

TEST_F(AnalysisInputTest, CountsStayStoredWhenThePartNumberIsRejected) {
  fields_ = valid_fields();
  // "T63" has no dash and is rejected, yet the turns and strands of the same entry are already
  // stored by then. A rejected entry therefore does not leave the global records as they were.
  fields_[0] = "T63";
  fields_[3] = "12";
  fields_[9] = "3";
  ASSERT_FALSE(accept_analysis_fields(fields_).Accepted);
  EXPECT_EQ(CurrentDesign.Turns, 12);
  EXPECT_EQ(DesignState.WireStrands, 3);
  EXPECT_EQ(DesignState.MaxCurrent, 0);  // the conditions come after the checks
}

TEST_F(AnalysisInputTest, EssentialData) {
  struct Case {
    int field;
    const char* text;
    // The second field allows two faults in one entry. Where a single fault is wanted, it just
    // repeats the valid value, such as 40 turns.
    int other_field;
    const char* other_text;
    const char* message;
  };
  // clang-format off
  const Case cases[] = {
      {1, "0",  3, "40", "CHECK TURNS, STRANDS, STACKED CORES"},
      {3, "",   9, "1",  "CHECK TURNS, STRANDS, STACKED CORES"},
      {9, "0",  3, "40", "CHECK TURNS, STRANDS, STACKED CORES"},
      {2, "60", 3, "40", "WIRE GAGE is OUT OF RANGE"},
      {2, "60", 3, "0",  "WIRE GAGE is OUT OF RANGE"},  // both apply: the gauge wins
  };
  // clang-format on
  for (const Case& c : cases) {
    fields_ = valid_fields();
    fields_[c.field] = c.text;
    fields_[c.other_field] = c.other_text;
    const EntryResult result = accept_analysis_fields(fields_);
    // An empty turns field counts as missing in the same way as a zero in the stack or strand
    // fields.
    EXPECT_FALSE(result.Accepted) << c.text;
    EXPECT_EQ(result.Message, c.message) << c.field << " " << c.text;
    EXPECT_EQ(result.Title, "ESSENTIAL DATA MISSING");
  }
}

TEST_F(AnalysisInputTest, ConditionsGoToTheApplicationsFields) {
  const AnalysisFields fields{"T106-31", "1", "18", "40", "2.5", "200", "400", "60", "-10", "1"};
  struct Case {
    std::uint8_t application;
    // Pointers to members let a case name the record field that must receive the entered current
    // or frequency, so one loop body serves all the applications.
    float DesignStateRecord::*current;
    float DesignStateRecord::*frequency;
  };
  const Case cases[] = {
      {PfcBoost, &DesignStateRecord::MaxCurrent, &DesignStateRecord::Frequency},
      {PowerlineFrequency, &DesignStateRecord::LineCurrent, &DesignStateRecord::LineFrequency},
      {Resonant, &DesignStateRecord::PeakCurrent, &DesignStateRecord::Frequency},
  };
  for (const Case& c : cases) {
    // Without the reset a value stored by the previous application could satisfy the checks of the
    // next one.
    reset_design_state();
    DesignState.ApplicationType = c.application;
    fields_ = fields;
    ASSERT_TRUE(accept_analysis_fields(fields_).Accepted);
    EXPECT_EQ(DesignState.*c.current, 2.5f);
    EXPECT_EQ(DesignState.*c.frequency, 60);
    EXPECT_EQ(DesignState.AmbientTemperature, -10);
  }
  // These two lines see the state left by the last case, Resonant, because each pass resets the
  // records. Another case at the end of the table would break them.
  EXPECT_EQ(DesignState.ResonantPeakVoltage, 200);
  EXPECT_EQ(DesignState.PeakInductorVoltage, 0);
}

// Fields 4 to 7 go to the application's own condition values and nowhere else.
TEST_F(AnalysisInputTest, EachApplicationWritesOnlyItsConditions) {
  using Member = float DesignStateRecord::*;
  // Fields 4 to 7 hold four different numbers, so a value that lands in the wrong record field
  // cannot be mistaken for the right one.
  const AnalysisFields fields{"T106-31", "1", "18", "40", "2.5", "200", "400", "60", "25", "1"};
  // A stray write is noticed only in the members listed here, so a new condition value has to be
  // added to this list as well as to the cases.
  const Member all[] = {
      &DesignStateRecord::MaxCurrent,       &DesignStateRecord::LineCurrent,
      &DesignStateRecord::PeakCurrent,      &DesignStateRecord::PeakInductorVoltage,
      &DesignStateRecord::DcOutputVoltage,  &DesignStateRecord::PfcPeakInputVoltage,
      &DesignStateRecord::PfcOutputVoltage, &DesignStateRecord::ResonantPeakVoltage,
      &DesignStateRecord::Frequency,        &DesignStateRecord::LineFrequency};
  struct Case {
    std::uint8_t application;
    Member field4, field5, field6, field7;  // nullptr: not read
  };
  using S = DesignStateRecord;
  // clang-format off
  const Case cases[] = {
      {DcBiased,           &S::MaxCurrent,  &S::PeakInductorVoltage, &S::DcOutputVoltage,
                           &S::Frequency},
      {WideSwing,          &S::MaxCurrent,  &S::PeakInductorVoltage, &S::DcOutputVoltage,
                           &S::Frequency},
      {PfcBoost,           &S::MaxCurrent,  &S::PfcPeakInputVoltage, &S::PfcOutputVoltage,
                           &S::Frequency},
      {PowerlineFrequency, &S::LineCurrent, nullptr,                 nullptr,
                           &S::LineFrequency},
      {Resonant,           &S::PeakCurrent, &S::ResonantPeakVoltage, nullptr,
                           &S::Frequency},
  };
  // clang-format on
  for (const Case& c : cases) {
    reset_design_state();
    DesignState.ApplicationType = c.application;
    fields_ = fields;
    ASSERT_TRUE(accept_analysis_fields(fields_).Accepted) << int(c.application);
    for (const Member m : all) {
      // Turns the case around: for each record field it finds the entry field that should have
      // filled it. A nullptr in the case matches no member, so with Resonant the 400 of field 6 is
      // expected nowhere and DcOutputVoltage must still be 0.
      const float expected = m == c.field4   ? 2.5f
                             : m == c.field5 ? 200.0f
                             : m == c.field6 ? 400.0f
                             : m == c.field7 ? 60.0f
                                             : 0.0f;
      EXPECT_EQ(DesignState.*m, expected) << int(c.application);
    }
  }
}

TEST_F(AnalysisInputTest, FieldsOfAStackedResultRow) {
  DesignResult& row = ResultsList.Designs[2];
  // The " x3" is the stack count of the row. It is split off the part number, goes to field 1 as
  // "3" and is also stored in DesignState.StackedCores.
  std::snprintf(row.PartNumber, sizeof row.PartNumber, "T106-31 x3");
  std::snprintf(row.WireName, sizeof row.WireName, "# 000");
  row.Turns = 17;
  // A row with zero strands must come out as "1", since an entry with zero strands would be
  // rejected as missing data.
  row.Strands = 0;
  DesignState.ApplicationType = PowerlineFrequency;
  DesignState.LineCurrent = 1.5f;
  DesignState.LineFrequency = 50;
  AnalysisFields previous;
  // PowerlineFrequency has no voltage to show, so the text already in field 5 is carried over from
  // the previous fields.
  previous[5] = "kept";
  const AnalysisFields fields = analysis_fields_from_results(2, previous);
  EXPECT_EQ(DesignState.StackedCores, 3);
  const AnalysisFields expected{"T106-31", "3", "# 000 AWG", "17",     "  1.50",
                                "kept",    "",  " 50.00",    "  55.0", "1"};
  EXPECT_EQ(fields, expected);

  // Loads the produced texts back as an entry, which shows that the padded numbers and the added
  // AWG label are accepted. A copy is needed because accepting rewrites the fields and the
  // original is const.
  AnalysisFields loaded = fields;
  ASSERT_TRUE(accept_analysis_fields(loaded).Accepted);
  EXPECT_EQ(CurrentDesign.SelectedGauge, -2);
}

TEST_F(AnalysisInputTest, FieldsOfAResultRowByApplication) {
  std::snprintf(ResultsList.Designs[0].PartNumber, 20, "E62-17");
  DesignState.MaxCurrent = 5;
  DesignState.PeakInductorVoltage = 20;
  DesignState.PfcPeakInputVoltage = 200;
  DesignState.PfcOutputVoltage = 400;
  DesignState.ResonantPeakVoltage = 30;
  DesignState.PeakCurrent = 2;
  // 123.25 tells the two formats apart: one decimal prints 123.2, while the two decimals used for
  // Resonant print 123.25.
  DesignState.Frequency = 123.25f;
  struct Case {
    std::uint8_t application;
    const char* f4;
    const char* f5;
    const char* f7;
  };
  // clang-format off
  const Case cases[] = {
      {DcBiased, "  5.00", " 20.00", " 123.2"},
      {PfcBoost, "  5.00", "200.00", " 123.2"},
      {Resonant, "  2.00", " 30.00", "123.25"},
  };
  // clang-format on
  for (const Case& c : cases) {
    DesignState.ApplicationType = c.application;
    const AnalysisFields fields = analysis_fields_from_results(0);
    EXPECT_EQ(fields[0], "E62-17");
    // This part number has no " x" suffix, so the stack count falls back to one.
    EXPECT_EQ(fields[1], "1");
    EXPECT_EQ(fields[4], c.f4);
    EXPECT_EQ(fields[5], c.f5);
    EXPECT_EQ(fields[7], c.f7);
  }
}

}  // namespace
}  // namespace kestrova
