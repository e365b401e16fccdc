// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <string>

#include "catalog/catalog_lookup.h"
#include "catalog/catalog_row_build.h"
#include "catalog/catalog_tables.h"
#include "support/message_recorder.h"
#include "support/state_fixture.h"

namespace kestrova {
namespace {

using CatalogRowCacheTest = testing::StateTest;

// What one lookup and its read-back leave behind.
struct LookupOutcome {
  std::int32_t Left;
  std::string Line;
  int FieldCount;
  CoreLineFields Fields;
  bool ECorePresent;
  ECoreSize ECore;
};

// Starts from an E-core record that no lookup writes, so that a lookup which
// leaves the E-core alone and one which replaces it cannot look the same.
void mark_current_ecore() {
  std::memset(&CurrentECore, 0x5a, sizeof CurrentECore);
  CurrentECorePresent = true;
}

LookupOutcome look_up(std::int32_t index, std::uint8_t shape, bool cached) {
  mark_current_ecore();
  LookupOutcome outcome;
  std::memset(&outcome.Fields, 0x77, sizeof outcome.Fields);
  outcome.Left = cached ? catalog_lookup(index, shape) : catalog_lookup_text(index, shape);
  outcome.Line = CoreDataLine;
  outcome.FieldCount =
      cached ? read_core_data_line(outcome.Fields) : read_core_data_line_text(outcome.Fields);
  outcome.ECorePresent = CurrentECorePresent;
  outcome.ECore = CurrentECore;
  return outcome;
}

TEST_F(CatalogRowCacheTest, EveryRowGivesTheTextChannelsLineFieldsAndECoreBitForBit) {
  testing::MessageRecorder recorder;
  for (const std::uint8_t shape : {Toroid, ECore, Composite}) {
    const std::int32_t count = catalog_row_count(shape);
    // One row past each end too: those yield no line.
    for (std::int32_t index = -1; index <= count; ++index) {
      const std::string where = std::to_string(shape) + " row " + std::to_string(index);
      const LookupOutcome text = look_up(index, shape, false);
      const LookupOutcome cached = look_up(index, shape, true);
      EXPECT_EQ(cached.Left, text.Left) << where;
      EXPECT_EQ(cached.Line, text.Line) << where;
      EXPECT_EQ(cached.FieldCount, text.FieldCount) << where;
      // The numbers bit for bit; the scan writes the part number up to its NUL only.
      EXPECT_STREQ(cached.Fields.PartNumber, text.Fields.PartNumber) << where;
      const std::size_t numbers = sizeof(CoreLineFields) - offsetof(CoreLineFields, InitialPerm);
      EXPECT_EQ(std::memcmp(&cached.Fields.InitialPerm, &text.Fields.InitialPerm, numbers), 0)
          << where;
      EXPECT_EQ(cached.ECorePresent, text.ECorePresent) << where;
      EXPECT_EQ(std::memcmp(&cached.ECore, &text.ECore, sizeof text.ECore), 0) << where;
    }
  }
  EXPECT_TRUE(recorder.messages().empty());
}

TEST_F(CatalogRowCacheTest, ALineWrittenAfterTheLookupIsScannedNotTakenFromTheCache) {
  catalog_lookup(0, Toroid);
  std::snprintf(CoreDataLine, sizeof CoreDataLine, "%s",
                "  T999-26A    75  12.3 0.100  2.00  100.00 0.100 0.100 0.200 0.300    0.000");
  CoreLineFields fields;
  ASSERT_EQ(read_core_data_line(fields), 11);
  EXPECT_STREQ(fields.PartNumber, "T999-26A");
  EXPECT_EQ(fields.AL, 12.3f);

  catalog_lookup(0, Toroid);
  CoreDataLine[0] = '\0';
  EXPECT_LT(read_core_data_line(fields), 11);
}

TEST_F(CatalogRowCacheTest, BuildingARowLeavesTheCallersStateAlone) {
  // The generator of the compiled-in rows builds each row with the lookup
  // itself; an E-core row sets the current E-core on its way, a composite one
  // leaves it be, and neither may leave the caller's record changed.
  catalog_lookup_text(5, ECore);
  const ECoreSize before = CurrentECore;
  testing::MessageRecorder recorder;
  for (const std::uint8_t shape : {Composite, ECore}) {
    const BuiltCatalogRow row = build_catalog_row(3, shape);
    EXPECT_EQ(row.FieldCount, 11) << int(shape);
    EXPECT_EQ(row.Effect, shape == ECore ? ECoreEffect::Set : ECoreEffect::Unchanged);
    EXPECT_TRUE(CurrentECorePresent);
    EXPECT_EQ(std::memcmp(&CurrentECore, &before, sizeof before), 0) << int(shape);
  }
  EXPECT_TRUE(recorder.messages().empty());
}

}  // namespace
}  // namespace kestrova
