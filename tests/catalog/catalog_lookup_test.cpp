// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalog/catalog_lookup.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>

#include "catalog/catalog_tables.h"
#include "state/design_state.h"
#include "support/catalog_rows.h"
#include "support/message_recorder.h"
#include "support/state_fixture.h"

namespace kestrova {
namespace {

using CatalogLookupTest = testing::StateTest;
using testing::MessageRecorder;
using testing::part_index;

// These tests drive the catalog lookups, part-number parsing and bobbin calculation through the
// program's global state, checking them against table rows and hand-worked figures. A lookup by
// index and shape leaves its printed row in CoreDataLine, which read_core_data_line then parses
// back into fields. For E-cores it also fills CurrentECore and CurrentECorePresent, the input that
// calc_bobbin turns into Bobbin and BobbinComputed. A lookup therefore has to come before the read
// or calculation that uses it, and several tests reset these globals by hand to show which call
// changed them.
const ECoreSize* ecore_size(const char* size) {
  // The row is bound by reference because its address is returned: the pointer leads into the
  // table itself, where a copy would be gone once the loop ended.
  for (const ECoreSize& row : ECoreSizeTable)
    if (std::strcmp(row.Size, size) == 0) return &row;
  // No row has exactly this name, so callers assert on the pointer before they use it.
  return nullptr;
}

// The return value counts the rows from the index to the end, the indexed one included. With 446
// toroid rows, index 0 gives 446 and the last index, 445, gives 1.
TEST_F(CatalogLookupTest, ReturnsTheRowsLeftFromTheIndex) {
  // clang-format off
  const struct { std::uint8_t Shape; std::int32_t Index; std::int32_t Left; } cases[] = {
      {Toroid, 0, 446}, {Toroid, 445, 1}, {ECore, 0, 152}, {ECore, 151, 1},
      {Composite, 0, 10}, {Composite, 9, 1},
  };
  // clang-format on
  MessageRecorder recorder;
  for (const auto& c : cases) {
    EXPECT_EQ(catalog_lookup(c.Index, c.Shape), c.Left) << int(c.Shape) << " " << c.Index;
    EXPECT_NE(CoreDataLine[0], '\0') << int(c.Shape) << " " << c.Index;
  }
  EXPECT_TRUE(recorder.messages().empty());
}

// Outside the table the result is still row count minus index, so it can be negative or even
// larger than the table: E-core 200 gives 152 - 200 = -48, and toroid -1 gives 446 + 1 = 447. A
// positive result alone thus doesn't prove that a row was found; the empty line does.
TEST_F(CatalogLookupTest, IndicesOutsideTheTableYieldAnEmptyLineSilently) {
  // clang-format off
  const struct { std::uint8_t Shape; std::int32_t Index; std::int32_t Left; } cases[] = {
      {Toroid, 446, 0}, {Toroid, -1, 447}, {ECore, 152, 0}, {ECore, 200, -48},
      {Composite, 10, 0}, {ECore, INT32_MAX, 152 - INT32_MAX},
      {Toroid, INT32_MIN, INT32_MAX},  // 446 - index would overflow: saturates
  };
  // clang-format on
  MessageRecorder recorder;
  for (const auto& c : cases) {
    // Row 0 is looked up first to put real text in the line. The empty line expected below must
    // then come from the failed lookup and can't be left over from an untouched buffer.
    catalog_lookup(0, c.Shape);
    EXPECT_EQ(catalog_lookup(c.Index, c.Shape), c.Left) << int(c.Shape) << " " << c.Index;
    EXPECT_STREQ(CoreDataLine, "") << int(c.Shape) << " " << c.Index;
    CoreLineFields fields;
    // A full row reads back as eleven fields, so any smaller count means there is no row. The
    // exact count for an empty line is deliberately left open here.
    EXPECT_LT(read_core_data_line(fields), 11);
  }
  EXPECT_TRUE(recorder.messages().empty());
}

// Pairs one catalog row with the exact text its lookup must print.
struct LineCase {
  std::uint8_t Shape;
  const char* Code;  // part-table code, or the composite row index as text
  const char* Line;
};

// Expected lines worked out by hand from the table rows: window area 1000 ID^2
// (toroids, composites) or Wa x 155 (E-cores), mean turn length from the turn
// perimeter, printed at the line's fixed precisions.
// clang-format off
const LineCase LineCases[] = {
    // plain code: size 63, -31
    {Toroid, "63d",
     "      T63-31    60  42.1 0.206  3.70  108.90 0.092 0.330 0.630 0.220    0.000"},
    // suffix A: size 63A (taller), its Ac and HT
    {Toroid, "63dA",
     "     T63-31A    60  63.1 0.310  3.70  108.90 0.110 0.330 0.630 0.330    0.000"},
    // coating variant: no suffix, plain size 63
    {Toroid, "63dv",
     "   T63-31/V2    60  42.1 0.206  3.70  108.90 0.092 0.330 0.630 0.220    0.000"},
    // -17B/55: size 63B with the permeability of -17
    {Toroid, "63s",
     "  T63-17B/55    25  35.0 0.413  3.70  108.90 0.129 0.330 0.630 0.440    0.000"},
    // -17C/55: size 63C, a thicker wall
    {Toroid, "63t",
     "  T63-17C/55    25  26.5 0.290  3.44   78.40 0.099 0.280 0.630 0.265    0.000"},
    // suffixes D and H, and a window area that fills the field
    {Toroid, "400dD",
     "    T400-31D    60 118.0 4.097 26.16 7022.50 0.517 2.650 4.000 0.970    0.000"},
    {Toroid, "184dH",
     "    T184-31H    60 154.0 2.278 11.19 1081.60 0.314 1.040 1.840 0.910    0.000"},
    {ECore, "100d",
     "     E100-31    60  84.5 0.543  4.84  108.14 0.152 1.000 0.805 0.290    0.000"},
    {ECore, "100dH",
     "    E100-31H    60  66.7 0.543  6.14  161.66 0.152 1.000 1.060 0.290    0.000"},
    {ECore, "137hH",
     "    E137-51H    58 100.0 1.165  8.47  286.29 0.212 1.375 1.490 0.430    0.000"},
    {Composite, "2",
     "   ST106-181   280 329.0 0.605  6.47  366.03 0.148 0.605 1.060 0.425    0.000"},
    {Composite, "3",
     "  ST106-187B   175 206.0 0.605  6.47  366.03 0.148 0.605 1.060 0.425    0.000"},
    {Composite, "5",
     "  ST130-187B   175 259.0 0.927  7.88  532.90 0.182 0.730 1.300 0.520    0.000"},
};
// clang-format on

TEST_F(CatalogLookupTest, LinesCarryThePartNumberAndTheFixedPrecisions) {
  MessageRecorder recorder;
  for (const LineCase& c : LineCases) {
    // Composite rows have no part-table code here, so their text is converted straight to a row
    // number: "2" means row 2. Other shapes are searched for by code.
    const int index = c.Shape == Composite ? std::stoi(c.Code) : part_index(c.Shape, c.Code);
    // This stops the test because a negative index is accepted by the lookup and would only show
    // up as a puzzling empty line.
    ASSERT_GE(index, 0) << "no catalog row " << c.Code;
    catalog_lookup(index, c.Shape);
    // The whole string is compared, so padding counts as much as digits. The part number is
    // right-aligned in twelve columns: "T63-31" follows six blanks, "T63-31A" five.
    EXPECT_STREQ(CoreDataLine, c.Line) << c.Code;
  }
  EXPECT_TRUE(recorder.messages().empty());
}

TEST_F(CatalogLookupTest, EveryRowOfEveryTableGivesElevenFieldsWithoutAMessage) {
  MessageRecorder recorder;
  const struct {
    std::uint8_t Shape;
    const char* Prefix;
  } shapes[] = {{Toroid, "T"}, {ECore, "E"}, {Composite, "ST"}};
  for (const auto& shape : shapes) {
    const std::int32_t count = catalog_row_count(shape.Shape);
    for (std::int32_t index = 0; index < count; ++index) {
      const std::string where = std::string(shape.Prefix) + " row " + std::to_string(index);
      // Cleared before each lookup, so that finding it set afterwards proves that this E-core row
      // set it and not an earlier one.
      CurrentECorePresent = false;
      EXPECT_EQ(catalog_lookup(index, shape.Shape), count - index) << where;
      CoreLineFields fields;
      // Ends the test on a short read, since the field checks below would otherwise look at
      // members that may never have been written.
      ASSERT_EQ(read_core_data_line(fields), 11) << where << ": '" << CoreDataLine << "'";
      EXPECT_EQ(std::strncmp(fields.PartNumber, shape.Prefix, std::strlen(shape.Prefix)), 0)
          << where;
      // The reference value is taken from the shape's own table, at the same index the lookup was
      // given.
      const float al = shape.Shape == Toroid  ? ToroidPartTable[index].AL
                       : shape.Shape == ECore ? ECorePartTable[index].AL
                                              : CompositeCoreTable[index].AL;
      // Printing one decimal can move the value by up to 0.05, and the relative part leaves room
      // for float error. For an AL of 200 the allowance is 0.05 + 0.02 = 0.07.
      EXPECT_NEAR(fields.AL, al, 0.05f + 1e-4f * al) << where;  // one decimal
      EXPECT_GT(fields.InitialPerm, 0) << where;
      EXPECT_GT(fields.WindowArea, 0) << where;
      EXPECT_GT(fields.MeanTurnLength, 0) << where;
      EXPECT_EQ(fields.EnergyCapacity, 0) << where;
      if (shape.Shape == ECore) {
        EXPECT_TRUE(CurrentECorePresent) << where;
        // The lookup delivers the dimensions but leaves the size name blank, so code that needs
        // the name can't get it from CurrentECore.
        EXPECT_STREQ(CurrentECore.Size, "") << where;
      }
    }
  }
  // The streamed text is evaluated only when the check fails, which means that a message exists,
  // so front() is not called on an empty list.
  EXPECT_TRUE(recorder.messages().empty()) << recorder.messages().front().Text;
}

TEST_F(CatalogLookupTest, ECoreLookupFillsTheCurrentECoreAndOtherShapesKeepIt) {
  // The fixture starts without a current E-core, so the record checked below comes from the lookup
  // that follows.
  EXPECT_FALSE(CurrentECorePresent);
  catalog_lookup(part_index(ECore, "137hH"), ECore);
  ASSERT_TRUE(CurrentECorePresent);
  const ECoreSize* size = ecore_size("137H");
  ASSERT_NE(size, nullptr);
  ECoreSize expected = *size;
  // Only the first character is cleared, because memcmp also compares the bytes behind the
  // terminator. "137H" becomes a NUL followed by "37H", and the current record must hold exactly
  // that.
  expected.Size[0] = '\0';
  EXPECT_EQ(std::memcmp(&CurrentECore, &expected, sizeof expected), 0);

  catalog_lookup(0, Toroid);
  catalog_lookup(3, Composite);
  // ToroidPartCount is one past the last row, so this covers a failed lookup as well: it must not
  // discard the E-core any more than a successful toroid or composite lookup does.
  catalog_lookup(ToroidPartCount, Toroid);
  EXPECT_TRUE(CurrentECorePresent);
  EXPECT_EQ(std::memcmp(&CurrentECore, &expected, sizeof expected), 0);
}

// Price = (PriceB·V + 1) / (PriceC·V + PriceA), V in cm³, with the rows of
// docs/catalog-data.md:
//   toroid -31 (5.0, 0.6, 0.002), 1.2 cm³:   1.72 / 5.0024    = 0.343835
//   toroid -71 (3.817, 0.672, 0.001527), 40: 27.88 / 3.87808  = 7.189125
//   E-core -31 (4.0, 0.55, 0.0018), 1.2:     1.66 / 4.00216   = 0.414776
//   composite -187 (2.5, 0.6, 0.001), 3.9:   3.34 / 2.5039    = 1.333919
TEST_F(CatalogLookupTest, PriceFollowsTheShapesTableAndIsMinusOneForAnUnpricedMaterial) {
  // clang-format off
  const struct { std::uint8_t Shape; const char* Material; float Volume; double Price; } priced[] = {
      {Toroid,    "-31",   1.2f, 0.343835},
      {Toroid,    "-71",  40.0f, 7.189125},
      {ECore,     "-31",   1.2f, 0.414776},
      {Composite, "-187",  3.9f, 1.333919},
  };
  // clang-format on
  for (const auto& c : priced)
    EXPECT_NEAR(estimate_price(c.Shape, c.Material, c.Volume), c.Price, 1e-5 * c.Price)
        << int(c.Shape) << " " << c.Material;
  // E-cores have a table of their own.
  EXPECT_NE(estimate_price(ECore, "-31", 1.2f), estimate_price(Toroid, "-31", 1.2f));

  // clang-format off
  const struct { std::uint8_t Shape; const char* Material; } unpriced[] = {
      {ECore, "-53"}, {ECore, "-181"}, {Toroid, "-67"}, {Composite, "-73"},
      {Toroid, "-17/55"}, {Toroid, "-3"}, {Toroid, ""},
  };
  // clang-format on
  for (const auto& c : unpriced)
    EXPECT_EQ(estimate_price(c.Shape, c.Material, 2.0f), -1) << int(c.Shape) << " " << c.Material;
}

TEST_F(CatalogLookupTest, BobbinNeedsACurrentECore) {
  // With no current E-core the calculation returns 0 and leaves its outputs untouched. This
  // differs from -1, which reports a core with unusable dimensions.
  EXPECT_EQ(calc_bobbin(), 0);
  EXPECT_FALSE(BobbinComputed);
  EXPECT_EQ(Bobbin.FlangeWidth, 0);

  catalog_lookup(part_index(ECore, "100d"), ECore);
  EXPECT_EQ(calc_bobbin(), 1);
  EXPECT_TRUE(BobbinComputed);
  EXPECT_GT(Bobbin.FlangeWidth, Bobbin.TubeWidth);
}

// Each of the six dimensions A to F is spoiled in turn, once with zero and once with a negative
// value, which makes twelve refusals.
TEST_F(CatalogLookupTest, BobbinRefusesACoreWithANonPositiveDimension) {
  const float ok[6] = {1.0f, 0.8f, 0.3f, 0.5f, 0.3f, 0.7f};
  for (int zeroed = 0; zeroed < 6; ++zeroed) {
    for (float bad : {0.0f, -0.1f}) {
      float dims[6];
      // Starting from the good set every time keeps exactly one dimension bad, so a refusal can be
      // blamed on that one.
      std::memcpy(dims, ok, sizeof dims);
      dims[zeroed] = bad;
      CurrentECore = {"", dims[0], dims[1], dims[2], dims[3], dims[4], dims[5], 4, 0.5f, 2, 0.7f};
      CurrentECorePresent = true;
      // Reset each round so that the flag checked below reflects this call alone.
      BobbinComputed = false;
      EXPECT_EQ(calc_bobbin(), -1) << "dimension " << zeroed << " = " << bad;
      EXPECT_FALSE(BobbinComputed);
    }
  }
}

// Holds a core's inputs and the eight results expected from it. Dimension B is absent because the
// test gives it the same value in every case.
struct BobbinCase {
  float A, C, D, E, F;
  // FlangeHeight, FlangeWidth, TubeDepth, TubeWidth, BobbinLength, TubeOuterWidth,
  // TubeOuterDepth, FlangeThickness
  float Expected[8];
};

// Worked by hand with down(x) = floor(200 x) 0.005, near(x) = floor(200 x + 0.51) 0.005.
// The first four share one core but for A, so only the wall class changes.
// clang-format off
const BobbinCase BobbinCases[] = {
    {1.24f, 0.40f, 0.635f, 0.37f, 0.88f,
     {0.880f, 0.845f, 0.420f, 0.385f, 0.605f, 0.435f, 0.470f, 0.025f}},
    {1.25f, 0.40f, 0.635f, 0.37f, 0.88f,
     {0.870f, 0.840f, 0.420f, 0.390f, 0.600f, 0.440f, 0.470f, 0.025f}},
    {1.68f, 0.40f, 0.635f, 0.37f, 0.88f,
     {0.880f, 0.840f, 0.420f, 0.390f, 0.600f, 0.440f, 0.480f, 0.025f}},
    {3.05f, 0.40f, 0.635f, 0.37f, 0.88f,
     {0.855f, 0.820f, 0.440f, 0.405f, 0.580f, 0.450f, 0.485f, 0.025f}},
    // 200 x lands within 0.01 below a step, where the 0.51 rounding and the 0.00255
    // tube allowance each move the result up a step
    {1.25f, 0.401471f, 0.635f, 0.371054f, 0.88f,
     {0.870f, 0.840f, 0.425f, 0.395f, 0.600f, 0.445f, 0.475f, 0.025f}},
    // a small core: tube wall at its 0.015 minimum, flange at its 0.02 minimum
    {0.50f, 0.15f, 0.250f, 0.15f, 0.35f,
     {0.325f, 0.325f, 0.165f, 0.165f, 0.230f, 0.195f, 0.195f, 0.020f}},
};
// clang-format on

TEST_F(CatalogLookupTest, BobbinQuantisesToTheWallAllowancesOfTheSizeClass) {
  for (const BobbinCase& c : BobbinCases) {
    // B and the four values after F are constant, so any difference between cases comes from A, C,
    // D, E or F.
    CurrentECore = {"", c.A, 1.0f, c.C, c.D, c.E, c.F, 5, 1, 5, 1};
    CurrentECorePresent = true;
    // After a failure Bobbin could still hold the previous case's numbers, so comparing them would
    // mislead.
    ASSERT_EQ(calc_bobbin(), 1) << "A = " << c.A;
    // The order must match that of Expected, as the two arrays are compared by position. Results
    // lie on a 0.005 grid, so the 1e-5 tolerance accepts float noise but not a result one step
    // off.
    const float actual[8] = {Bobbin.FlangeHeight,   Bobbin.FlangeWidth,    Bobbin.TubeDepth,
                             Bobbin.TubeWidth,      Bobbin.BobbinLength,   Bobbin.TubeOuterWidth,
                             Bobbin.TubeOuterDepth, Bobbin.FlangeThickness};
    for (int k = 0; k < 8; ++k)
      EXPECT_NEAR(actual[k], c.Expected[k], 1e-5) << "A = " << c.A << " field " << k;
  }
}

// The capacity counts the terminating NUL: with 3, "-187" is cut to "-1". Without a dash the
// result is empty.
TEST(PartNumberText, MaterialIsTheDashAndDigitsAfterTheFirstDash) {
  // clang-format off
  const struct { const char* PartNumber; std::size_t Capacity; const char* Material; } cases[] = {
      {"T63-17B/55", 8, "-17"},  {"ST106-187B", 8, "-187"}, {"T63-31/V2", 8, "-31"},
      {"E100-31H",   8, "-31"},  {"T63-31 x2",  8, "-31"},  {"T63",       8, ""},
      {"",           8, ""},     {"ST106-187B", 3, "-1"},
  };
  // clang-format on
  for (const auto& c : cases) {
    // Filled beforehand so that an expected empty result passes only if the function really writes
    // the terminator.
    char material[8] = "junk";
    part_material(c.PartNumber, material, c.Capacity);
    EXPECT_STREQ(material, c.Material) << c.PartNumber;
  }
}

// Whole names only: a designation's prefix or extension is no material.
TEST(CatalogMaterials, InitialPermIsFoundForTheWholeDesignationOnly) {
  // Tells whether an altered name happens to be a real designation itself. Such a name rightly has
  // a permeability and must be left out of the not-found check.
  const auto designated = [](const std::string& name) {
    for (const CatalogMaterial& row : CatalogMaterialTable)
      if (name == row.Designation) return true;
    return false;
  };
  for (const CatalogMaterial& row : CatalogMaterialTable) {
    const std::string name = row.Designation;
    EXPECT_EQ(catalog_initial_perm(name.c_str()), row.InitialPerm) << name;
    // Three near misses per name: one digit more, one character less, and trailing blanks. For
    // "-31" these are "-310", "-3" and "-31" followed by four spaces.
    for (const std::string& other : {name + "0", name.substr(0, name.size() - 1), name + "    "})
      if (!designated(other)) {
        // Zero stands for "not found", which can't be confused with a catalog row as long as real
        // permeabilities are positive.
        EXPECT_EQ(catalog_initial_perm(other.c_str()), 0) << other;
      }
  }
  EXPECT_EQ(catalog_initial_perm(""), 0);
  EXPECT_EQ(catalog_initial_perm("-26-26-26"), 0);
}

// A name that begins with a digit, such as "63-31", also counts as a toroid.
TEST(PartNumberText, ShapeIsNamedByTheFirstLetter) {
  // clang-format off
  const struct { const char* PartNumber; std::uint8_t Shape; } cases[] = {
      {"E100-31H", ECore}, {"ST106-181", Composite}, {"T63-31", Toroid}, {"63-31", Toroid},
  };
  // clang-format on
  for (const auto& c : cases) EXPECT_EQ(part_number_shape(c.PartNumber), c.Shape) << c.PartNumber;
}

TEST_F(CatalogLookupTest, SearchFindsTheFirstRowAgreeingUpToTheFirstBlank) {
  // clang-format off
  const struct {
    const char* PartNumber;
    std::uint8_t Shape;
    const char* Code;  // toroid or E-core table code
    int Composite;     // composite row when there is no code
    const char* Found;
  } cases[] = {
      {"T63-31",     Toroid,    "63d",   -1, "T63-31"},
      {"T63-31 x2",  Toroid,    "63d",   -1, "T63-31"},     // stacked design suffix
      {"T63-31A",    Toroid,    "63dA",  -1, "T63-31A"},
      {"T63-17",     Toroid,    "63b",   -1, "T63-17"},     // before T63-17/55
      {"T63-17/55",  Toroid,    "63q",   -1, "T63-17/55"},
      {"T63-17C/55", Toroid,    "63t",   -1, "T63-17C/55"},
      {"E100-31H",   ECore,     "100dH", -1, "E100-31H"},
      {"ST106-187B", Composite, nullptr,  3, "ST106-187B"},
  };
  // clang-format on
  for (const auto& c : cases) {
    // c.Composite is the row number stored in the case, not the shape constant of the same name.
    // It is used only when Code is null.
    const int index = c.Code ? part_index(c.Shape, c.Code) : c.Composite;
    ASSERT_GE(index, 0) << c.PartNumber;
    const PartSearch search = search_catalog(c.PartNumber, c.Shape);
    EXPECT_EQ(search.Status, 1) << c.PartNumber;
    EXPECT_EQ(search.Index, index) << c.PartNumber;
    // The search walks from row 0 and counts the matching row too, so a hit at row 3 takes four
    // lookups. This also shows that it stops at the first match.
    EXPECT_EQ(search.Lookups, index + 1) << c.PartNumber;
    // The fields carry the catalog row's own part number, so a search for "T63-31 x2" yields
    // "T63-31" without the suffix.
    EXPECT_STREQ(search.Fields.PartNumber, c.Found) << c.PartNumber;
  }
  const ECoreSize* size = ecore_size("100H");
  ASSERT_NE(size, nullptr);
  // A successful search leaves its matching row as the current E-core, so a bobbin can be
  // calculated next without another lookup.
  search_catalog("E100-31H", ECore);
  EXPECT_EQ(CurrentECore.F, size->F);
  EXPECT_EQ(CurrentECore.D, size->D);
}

// The shape argument alone picks the table: "E100-31H" is a real E-core but isn't found when
// searched for as a toroid.
TEST_F(CatalogLookupTest, SearchReportsMinusTwoAfterWalkingTheWholeTable) {
  // clang-format off
  const struct { const char* PartNumber; std::uint8_t Shape; } cases[] = {
      {"T999-31", Toroid}, {"E100-31H", Toroid}, {"T63-31", ECore}, {"ST106-31", Composite},
      // a prefix of a part number is not that part
      {"T106-3", Toroid}, {"T5", Toroid}, {"ST106", Composite}, {"E100-3", ECore},
  };
  // clang-format on
  MessageRecorder recorder;
  for (const auto& c : cases) {
    const PartSearch search = search_catalog(c.PartNumber, c.Shape);
    EXPECT_EQ(search.Status, -2) << c.PartNumber;
    // The extra lookup is the one past the last row, whose empty line ends the walk. Ten composite
    // rows thus take eleven lookups.
    EXPECT_EQ(search.Lookups, catalog_row_count(c.Shape) + 1) << c.PartNumber;
  }
  // That final lookup outside the table must stay silent too, so the status is the only sign of a
  // miss.
  EXPECT_TRUE(recorder.messages().empty());
}

}  // namespace
}  // namespace kestrova
