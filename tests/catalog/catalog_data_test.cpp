// SPDX-License-Identifier: GPL-3.0-or-later
// Consistency of the compiled catalog rows: every size row against its own
// dimensions, every part row against its size and material, and the price model
// against the cost ranking of the materials.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <numbers>
#include <string>
#include <string_view>
#include <vector>

#include "catalog/catalog_tables.h"

namespace kestrova {
namespace {

// Recomputes the catalog's figures from more basic ones and compares them with the stored rows.
// Core dimensions, held in inches, give the path length, section and volume in cm; these with a
// material's permeability give the inductance index of a part. Part codes are decoded into a size
// and a material, which link the part tables to the size, material and price tables. The price
// tests evaluate a cost formula over the volume range of the whole catalog and check the order of
// the materials.
constexpr double CmPerInch = 2.54;
constexpr double Cm2PerIn2 = CmPerInch * CmPerInch;
constexpr char SizeSuffixes[] = "ABCDH";

// Inductance index of an ungapped core in nH per turn squared (mu0 = 4 pi nH/cm).
double ideal_al(double mu, double ac_cm2, double lm_cm) {
  // The section must be in cm2 and the path in cm. With mu 10, 1 cm2 and 10 cm the result is about
  // 12.57 nH per turn squared.
  return 4.0 * std::numbers::pi * mu * ac_cm2 / lm_cm;
}

// The cast is needed because isdigit is undefined for negative char values.
bool is_digit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }
// strchr also finds the terminating zero of the list, so '\0' has to be excluded first.
bool is_size_suffix(char c) { return c != '\0' && std::strchr(SizeSuffixes, c) != nullptr; }

// Orders size names by their digits, the plain size before its suffixed variants.
struct SizeKey {
  int Digits;
  std::string Suffix;
  // The default comparison goes through the members in their declared order, digits before suffix,
  // and an empty suffix sorts first: 63, 63A, 106. Swapping the members would change the order.
  auto operator<=>(const SizeKey&) const = default;
};

SizeKey size_key(std::string_view name) {
  std::size_t end = 0;
  while (end < name.size() && is_digit(name[end])) ++end;
  // A name without digits gets -1, which sorts ahead of the real sizes and keeps stoi from
  // throwing on an empty string.
  return {end == 0 ? -1 : std::stoi(std::string(name.substr(0, end))),
          std::string(name.substr(end))};
}

// The letter's case matters: "d" and "D" are different entries. The result points into the table,
// or is null if the letter is not listed.
const MaterialLetter* find_letter(char letter) {
  for (const MaterialLetter& row : MaterialLetterTable)
    if (row.Letter == letter) return &row;
  return nullptr;
}

double initial_perm(std::string_view designation) {
  for (const CatalogMaterial& row : CatalogMaterialTable)
    if (designation == row.Designation) return row.InitialPerm;
  // Zero stands for an unknown material, which is why callers check for a value above zero.
  return 0.0;
}

struct DecodedCode {
  bool Valid = false;
  std::string Size;      // size row to look up: digits plus suffix letter
  std::string Material;  // designation digits, as the part number is parsed
};

// Reads a part code the way its part number is parsed after the letter expansion:
// size digits, one material letter whose designation may carry the size letter
// (-17A/55 is size A in -17), then either a coating variant (/V2 ...) or a suffix.
DecodedCode decode_code(std::string_view code) {
  DecodedCode part;
  std::size_t i = 0;
  while (i < code.size() && is_digit(code[i])) ++i;
  // There must be at least one digit and something after the digits, so "d" and "63" both fail
  // here.
  if (i == 0 || i == code.size()) return part;
  const MaterialLetter* letter = find_letter(code[i]);
  // A letter whose designation starts with a slash is a coating variant and cannot take the place
  // of the material, so "63v" is refused.
  if (letter == nullptr || letter->Designation[0] != '-') return part;
  const std::string_view designation = letter->Designation;
  // Starts behind the dash and stops at the first non-digit. For "-17A/55" that is the A, which
  // leaves "-17" as the material, dash included.
  std::size_t end = 1;
  while (end < designation.size() && is_digit(designation[end])) ++end;
  part.Material = designation.substr(0, end);
  part.Size = code.substr(0, i);
  const bool size_in_designation = end < designation.size() && is_size_suffix(designation[end]);
  if (size_in_designation) part.Size += designation[end];
  const std::string_view rest = code.substr(i + 1);
  if (rest.empty()) {
    part.Valid = true;
  } else if (rest.size() == 1 && !size_in_designation) {
    // Reached only with one more character and no size letter from the designation, so "63rA"
    // cannot receive two size letters. The coating meaning is tried before the size suffix.
    const MaterialLetter* variant = find_letter(rest[0]);
    if (variant != nullptr && variant->Designation[0] == '/') {
      part.Valid = true;  // a coating variant keeps the plain size
    } else if (is_size_suffix(rest[0])) {
      part.Size += rest[0];
      part.Valid = true;
    }
  }
  return part;
}

// Returns the row's index, not just whether it exists, because the caller also uses it to check
// the order of the parts; -1 means not found.
template <typename Row, std::size_t N>
int find_size(const Row (&table)[N], const std::string& size) {
  for (std::size_t i = 0; i < N; ++i)
    if (size == table[i].Size) return static_cast<int>(i);
  return -1;
}

// Checks every row of a part table against the size table it points into.
template <typename SizeRow, std::size_t N>
void expect_part_rows_consistent(const PartCode* parts, int count, const SizeRow (&sizes)[N],
                                 const char* family) {
  int last_size = -1;
  std::vector<std::string> codes;
  for (int i = 0; i < count; ++i) {
    const PartCode& row = parts[i];
    // strnlen stops at the end of the array, so a code without a terminator is measured without
    // reading past it.
    const std::size_t length = strnlen(row.Code, sizeof row.Code);
    ASSERT_LE(length, 7u) << family << " row " << i << " code is not terminated";
    const std::string code(row.Code, length);
    codes.push_back(code);
    const DecodedCode part = decode_code(code);
    ASSERT_TRUE(part.Valid) << family << " row " << i << " code " << code;
    const int size = find_size(sizes, part.Size);
    ASSERT_GE(size, 0) << family << " row " << i << " " << code << ": no size " << part.Size;
    // Parts must follow the order of the size table. Equal indexes are allowed, since one size may
    // come in several materials.
    EXPECT_GE(size, last_size) << family << " row " << i << " " << code << " out of size order";
    last_size = size;
    const double mu = initial_perm(part.Material);
    ASSERT_GT(mu, 0.0) << family << " row " << i << " " << code << ": no material";
    const double expected = ideal_al(mu, sizes[size].Ac, sizes[size].Lm);
    // The stored index may differ by 3 percent from the computed one: for an expected 100, from 97
    // to 103.
    EXPECT_NEAR(row.AL, expected, 0.03 * expected) << family << " row " << i << " " << code;
  }
  // Sorting brings equal codes together, so comparing neighbours is enough to find a repeat.
  std::sort(codes.begin(), codes.end());
  EXPECT_EQ(std::adjacent_find(codes.begin(), codes.end()), codes.end())
      << family << " codes repeat";
}

TEST(CatalogData, ToroidSizesFollowFromTheirDimensions) {
  // The bound leaves out the last row, the empty one that closes the table; it has no dimensions
  // to check.
  for (int i = 0; i + 1 < ToroidSizeCount; ++i) {
    const ToroidSize& row = ToroidSizeTable[i];
    ASSERT_TRUE(row.OD > row.ID && row.ID > 0.0f && row.HT > 0.0f) << "toroid " << row.Size;
    // The digits of a size are its outer diameter in hundredths of an inch, so a 1.06 inch ring is
    // 106, give or take 1.
    EXPECT_NEAR(size_key(row.Size).Digits, row.OD * 100.0, 1.0) << "toroid " << row.Size;
    // Path length of a ring with the field falling off as 1/r. For an OD of 2 and an ID of 1 inch
    // it is pi / ln 2, about 4.53 inches or 11.51 cm. The ASSERT above keeps the logarithm away
    // from zero and negative arguments.
    const double lm = std::numbers::pi * (row.OD - row.ID) / std::log(row.OD / row.ID) * CmPerInch;
    EXPECT_NEAR(row.Lm, lm, 0.005 * lm) << "toroid " << row.Size;
    // Edge radii take a few percent off the rectangular section, never add to it.
    const double section = (row.OD - row.ID) / 2.0 * row.HT * Cm2PerIn2;
    EXPECT_GT(row.Ac, 0.95 * section) << "toroid " << row.Size;
    // The small excess over 1 leaves room for float rounding, not for a larger section.
    EXPECT_LE(row.Ac, 1.0001 * section) << "toroid " << row.Size;
    EXPECT_GE(row.Ac, 0.005f) << "toroid " << row.Size << ": Ac lost in the 3-decimal line";
  }
}

TEST(CatalogData, SizeTablesAscendAndTheToroidTableEndsEmpty) {
  // The strict comparison rejects repeated sizes as well as wrong order.
  for (int i = 1; i + 1 < ToroidSizeCount; ++i)
    EXPECT_LT(size_key(ToroidSizeTable[i - 1].Size), size_key(ToroidSizeTable[i].Size))
        << "toroid " << ToroidSizeTable[i].Size;
  for (int i = 1; i < ECoreSizeCount; ++i)
    EXPECT_LT(size_key(ECoreSizeTable[i - 1].Size), size_key(ECoreSizeTable[i].Size))
        << "E-core " << ECoreSizeTable[i].Size;
  // Composite rows come in pairs of the same size, so the first rows of neighbouring pairs are
  // compared.
  for (int i = 2; i < CompositeCoreCount; i += 2)
    EXPECT_LT(size_key(CompositeCoreTable[i - 2].Size), size_key(CompositeCoreTable[i].Size))
        << "composite row " << i;

  const ToroidSize& last = ToroidSizeTable[ToroidSizeCount - 1];
  EXPECT_STREQ(last.Size, "");
  EXPECT_EQ(last.Ac + last.Lm + last.ID + last.OD + last.HT, 0.0f);
  // The row before the last must have a name, so exactly one row is skipped by the loops that stop
  // one short of the count.
  EXPECT_STRNE(ToroidSizeTable[ToroidSizeCount - 2].Size, "");
}

TEST(CatalogData, ECoreSizesFollowFromTheirDimensions) {
  bool classes[4] = {};
  bool exactly_125 = false;
  for (const ECoreSize& row : ECoreSizeTable) {
    ASSERT_TRUE(row.A > row.F && row.F > row.E && row.E > 0.0f && row.B > row.D && row.D > 0.0f &&
                row.C > 0.0f)
        << "E-core " << row.Size;
    // The cast cuts off decimals, so the small addition is needed: a product that comes out as
    // 61.99999 would otherwise give 61 instead of 62.
    EXPECT_EQ(size_key(row.Size).Digits, static_cast<int>(row.A * 100.0f + 1e-3f))
        << "E-core " << row.Size;
    const double ac = row.E * row.C * Cm2PerIn2;
    EXPECT_NEAR(row.Ac, ac, 0.01 * ac) << "E-core " << row.Size;
    const double wa = row.D * (row.F - row.E) / 2.0 * Cm2PerIn2;  // one side of the centre leg
    EXPECT_NEAR(row.Wa, wa, 0.01 * wa) << "E-core " << row.Size;
    // Twice the window depth and window width, plus an arc term for the corners. With D = 1, F - E
    // = 1 and A - F = 0.5 inch this is 3 + 0.785 = 3.785 inches, or about 9.61 cm.
    const double lm =
        (2.0 * (row.D + (row.F - row.E) / 2.0) + std::numbers::pi * (row.A - row.F) / 2.0) *
        CmPerInch;
    EXPECT_NEAR(row.Lm, lm, 0.01 * lm) << "E-core " << row.Size;
    EXPECT_NEAR(row.Ve, row.Ac * row.Lm, 0.01 * row.Ve) << "E-core " << row.Size;
    // Marks which of four width classes occurs. The comparisons are strict, so a width of exactly
    // 1.25 falls in the second class, and 1.25 is exact in binary, which makes the equality test
    // on the next line reliable.
    classes[row.A < 1.25f ? 0 : row.A < 1.68f ? 1 : row.A < 3.05f ? 2 : 3] = true;
    exactly_125 = exactly_125 || row.A == 1.25f;
  }
  EXPECT_TRUE(classes[0] && classes[1] && classes[2] && classes[3]) << "bobbin classes missed";
  EXPECT_TRUE(exactly_125) << "no E-core at the 1.25 inch class boundary";
}

TEST(CatalogData, ToroidPartsResolveAndTheirAlFollowsFromSizeAndMaterial) {
  // A decoded size starts with a digit, so it can never match the empty last row of the toroid
  // table.
  expect_part_rows_consistent(ToroidPartTable, ToroidPartCount, ToroidSizeTable, "toroid");
}

TEST(CatalogData, ECorePartsResolveAndTheirAlFollowsFromSizeAndMaterial) {
  expect_part_rows_consistent(ECorePartTable, ECorePartCount, ECoreSizeTable, "E-core");
  for (int i = 0; i < ECorePartCount; ++i) {
    const std::string material = decode_code(ECorePartTable[i].Code).Material;
    // The decoded material keeps its dash, as the price designations do, so the two texts compare
    // directly.
    const auto priced = std::find_if(std::begin(ECorePriceTable), std::end(ECorePriceTable),
                                     [&](const PriceRow& p) { return material == p.Designation; });
    EXPECT_NE(priced, std::end(ECorePriceTable))
        << "E-core row " << i << " " << ECorePartTable[i].Code << " has no price";
  }
}

TEST(CatalogData, DecodeCodeReadsTheCodeForms) {
  // clang-format off
  const struct { const char* Code; const char* Size; const char* Material; } cases[] = {
      {"63dA", "63A", "-31"}, {"63dv", "63", "-31"}, {"63q", "63", "-17"},
      {"63r",  "63A", "-17"}, {"63t",  "63C", "-17"}, {"187dH", "187H", "-31"},
  };
  // clang-format on
  for (const auto& c : cases) {
    // In "63dA" the A is a size suffix, giving 63A. In "63dv" the v is a coating, so the size
    // stays 63. In "63r" the size letter comes from the material's own designation, again giving
    // 63A.
    const DecodedCode part = decode_code(c.Code);
    EXPECT_TRUE(part.Valid) << c.Code;
    EXPECT_EQ(part.Size, c.Size) << c.Code;
    EXPECT_EQ(part.Material, c.Material) << c.Code;
  }
  // In turn: no material, no digits, a coating in place of the material, a second size letter, two
  // trailing letters, and a letter that is neither a coating nor a size suffix.
  for (const char* bad : {"63", "d", "63v", "63rA", "63dAv", "63dE"})
    EXPECT_FALSE(decode_code(bad).Valid) << bad;
}

TEST(CatalogData, CompositeRowsPairTheTwoGradesOnOneRing) {
  for (int i = 0; i < CompositeCoreCount; ++i) {
    const CompositeCore& row = CompositeCoreTable[i];
    // Even rows hold the -181 grade and odd rows the -187 grade, so a row inserted alone would
    // shift the grades of all rows behind it.
    const double mu = initial_perm(i % 2 == 0 ? "-181" : "-187");
    // i - i % 2 is the first row of the pair: row 5 is compared with row 4, and an even row with
    // itself.
    EXPECT_STREQ(row.Size, CompositeCoreTable[i - i % 2].Size) << "composite row " << i;
    ASSERT_TRUE(row.OD > row.ID && row.ID > 0.0f && row.HT > 0.0f) << "composite row " << i;
    const double lm = std::numbers::pi * (row.OD - row.ID) / std::log(row.OD / row.ID) * CmPerInch;
    EXPECT_NEAR(row.Lm, lm, 0.005 * lm) << "composite row " << i;
    const double section = (row.OD - row.ID) / 2.0 * row.HT * Cm2PerIn2;
    EXPECT_GT(row.Ac, 0.95 * section) << "composite row " << i;
    EXPECT_LE(row.Ac, 1.0001 * section) << "composite row " << i;
    EXPECT_NEAR(row.Ve, row.Ac * row.Lm, 0.01 * row.Ve) << "composite row " << i;
    const double expected = ideal_al(mu, row.Ac, row.Lm);
    EXPECT_NEAR(row.AL, expected, 0.03 * expected) << "composite row " << i;
  }
}

TEST(CatalogData, InitialPermeabilitiesRankAsTheMaterialsAreDescribed) {
  const char* regular[] = {"-11", "-17", "-21", "-23", "-31", "-67", "-37", "-73",
                           "-41", "-43", "-47", "-51", "-53", "-57", "-63", "-71"};
  const std::string_view resonant[] = {"-11", "-17", "-21", "-23"};
  double lowest_other = 1e9;  // among the twelve that are not resonant-converter grades
  for (const char* m : regular) {
    EXPECT_GT(initial_perm(m), 0.0) << m;
    // The conversion to string_view compares the characters; two plain char pointers would compare
    // addresses.
    if (m != std::string_view("-53")) {
      EXPECT_LT(initial_perm(m), initial_perm("-53")) << m;
    }
    if (std::find(std::begin(resonant), std::end(resonant), m) == std::end(resonant))
      lowest_other = std::min(lowest_other, initial_perm(m));
  }
  for (std::string_view m : resonant) EXPECT_LT(initial_perm(m), lowest_other) << m;
  // The larger of the first pair must be below the smaller of the second, which covers all four
  // combinations in one check.
  EXPECT_LT(std::max(initial_perm("-11"), initial_perm("-21")),
            std::min(initial_perm("-17"), initial_perm("-23")));
  EXPECT_EQ(initial_perm("-57"), initial_perm("-31"));
  EXPECT_GT(initial_perm("-47"), initial_perm("-31"));
  EXPECT_GT(initial_perm("-71"), initial_perm("-63"));
  EXPECT_GT(initial_perm("-23"), initial_perm("-17"));
}

// At volume zero the price is 1 / PriceA, and for large volumes it nears PriceB / PriceC. It rises
// with volume only if PriceA times PriceB exceeds PriceC.
double price_of(const PriceRow& row, double volume) {
  return (row.PriceB * volume + 1.0) / (row.PriceC * volume + row.PriceA);
}

// Log-spaced volumes from the smallest to the largest core of the catalog, cm3.
std::vector<double> catalog_volumes() {
  // The start values are extreme on purpose, so the first volume added replaces both.
  double smallest = 1e9, largest = 0.0;
  auto add = [&](double v) {
    smallest = std::min(smallest, v);
    largest = std::max(largest, v);
  };
  // The closing empty row is left out because its zero volume would become the smallest and make
  // the ratio below a division by zero.
  for (int i = 0; i + 1 < ToroidSizeCount; ++i) add(ToroidSizeTable[i].Ac * ToroidSizeTable[i].Lm);
  for (const ECoreSize& row : ECoreSizeTable) add(row.Ve);
  for (const CompositeCore& row : CompositeCoreTable) add(row.Ve);
  std::vector<double> volumes;
  // 201 points in equal ratios, both ends included. Between 0.01 and 100 cm3 the middle point, i =
  // 100, would be 1 cm3, so small cores are sampled as densely as large ones.
  for (int i = 0; i <= 200; ++i)
    volumes.push_back(smallest * std::pow(largest / smallest, i / 200.0));
  return volumes;
}

template <std::size_t N>
void expect_price_ranking(const PriceRow (&table)[N], const char* family) {
  // Null means that the family has no price for the material, as the optional checks below allow
  // for.
  auto row_of = [&](std::string_view m) -> const PriceRow* {
    for (const PriceRow& row : table)
      if (m == row.Designation) return &row;
    return nullptr;
  };
  const std::vector<double> volumes = catalog_volumes();
  for (const PriceRow& row : table) {
    // An ASSERT, so that one falling price curve ends the check at once instead of reporting up to
    // 200 points.
    for (std::size_t i = 1; i < volumes.size(); ++i)
      ASSERT_GT(price_of(row, volumes[i]), price_of(row, volumes[i - 1]))
          << family << " " << row.Designation << " price falls at " << volumes[i] << " cm3";
  }
  for (double v : volumes) {
    // Dereferences the row without a check, so the materials named unconditionally below, such as
    // -51, -17 and -31, must be in both price tables. The others are tested with row_of first.
    auto price = [&](std::string_view m) { return price_of(*row_of(m), v); };
    for (const PriceRow& row : table) {
      const std::string_view m = row.Designation;
      const bool composite = m == "-181" || m == "-187";
      // -51 must be the cheapest at all sampled volumes; it is skipped here because it cannot be
      // below itself.
      if (m != "-51") {
        EXPECT_LT(price("-51"), price(m)) << family << " " << m << " at " << v;
      }
      // Composites are not held to the rule that -17 is the dearest. They are compared from the
      // other side, in the loop below, where both must cost more than each remaining material.
      if (composite) continue;
      if (m != "-17") {
        EXPECT_GT(price("-17"), price(m)) << family << " " << m << " at " << v;
      }
      for (const char* c : {"-181", "-187"}) {
        if (row_of(c) != nullptr) {
          EXPECT_GT(price(c), price(m)) << family << " " << c << " vs " << m << " at " << v;
        }
      }
    }
    for (const char* low_cost : {"-23", "-37", "-47"}) {
      if (row_of(low_cost) != nullptr) {
        EXPECT_LT(price(low_cost), price("-31")) << family << " " << low_cost << " at " << v;
      }
    }
    EXPECT_LT(price("-41"), price("-17")) << family << " at " << v;
    EXPECT_LT(price("-43"), price("-17")) << family << " at " << v;
    EXPECT_LT(price("-63"), price("-71")) << family << " at " << v;
  }
  // -71 is price competitive in the small sizes: within a few percent of -63.
  EXPECT_LT(price_of(*row_of("-71"), volumes.front()),
            1.03 * price_of(*row_of("-63"), volumes.front()))
      << family;
}

TEST(CatalogData, PricesRiseWithVolumeAndKeepTheCostRanking) {
  expect_price_ranking(ToroidPriceTable, "toroid");
  expect_price_ranking(ECorePriceTable, "E-core");
}

TEST(CatalogData, EveryPricedMaterialIsACatalogMaterial) {
  // An unknown designation gives a permeability of zero, so a mistyped material in a price table
  // fails here.
  for (const PriceRow& row : ToroidPriceTable)
    EXPECT_GT(initial_perm(row.Designation), 0.0) << "toroid price " << row.Designation;
  for (const PriceRow& row : ECorePriceTable)
    EXPECT_GT(initial_perm(row.Designation), 0.0) << "E-core price " << row.Designation;
}

}  // namespace
}  // namespace kestrova
