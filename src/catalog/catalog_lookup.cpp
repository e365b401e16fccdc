// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalog/catalog_lookup.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string>

#include "catalog/part_tokens.h"
#include "state/design_state.h"
#include "state/messages.h"

namespace kestrova {

// Builds catalog rows on demand from the compiled tables. An index and shape give a part number,
// which is split into size and material to find the dimensions and the permeability. The text
// lookup prints these into CoreDataLine, the scan functions read them back, and the search repeats
// this row by row until a part number matches. An E-core row also leaves its record in
// CurrentECore, so that lookup has to come before calc_bobbin. The line, core and bobbin are
// globals that later calls overwrite.
char CoreDataLine[CoreDataLineSize];
ECoreSize CurrentECore;
// Toroid and composite rows leave this flag and CurrentECore alone, so both can still describe an
// earlier E-core.
bool CurrentECorePresent = false;
BobbinRecord Bobbin;
// Set when calc_bobbin succeeds but not cleared when it fails, so the return value, not this flag,
// tells whether the current core has a bobbin.
bool BobbinComputed = false;

namespace {

constexpr const char* LookupErrorTitle = "CATALOG LOOKUP ERROR";
// Has to list the same letters as MaterialLetterTable: a letter found here but not there would be
// replaced by nothing. The letters i, l and u are in neither and stay in the text.
constexpr const char* MaterialLetters = "abcdefghjkmnopqrstvwxyz";
constexpr std::size_t PartTextSize = 64;

// The texts one after another in `out`, cut to `size` - 1 characters as
// snprintf would cut them: part numbers are made at every row a run walks.
void join_text(char* out, std::size_t size, std::initializer_list<const char*> texts) {
  if (size == 0) return;
  std::size_t used = 0;
  for (const char* text : texts) {
    // `used` never exceeds size - 1, so the unsigned subtraction cannot wrap and one byte is left
    // for the NUL.
    const std::size_t length = std::min(std::strlen(text), size - 1 - used);
    std::memcpy(out + used, text, length);
    used += length;
  }
  out[used] = '\0';
}

const char* letter_designation(char letter) {
  for (const MaterialLetter& row : MaterialLetterTable)
    if (row.Letter == letter) return row.Designation;
  return "";
}

// Replaces every lower-case material letter by its designation, first letter
// first: T63dv becomes T63-31v and then T63-31/V2.
char* first_material_letter(char* text) {
  for (; *text != '\0'; ++text)
    if (*text >= 'a' && *text <= 'z' && std::strchr(MaterialLetters, *text)) return text;
  return nullptr;
}

// Works in place on a buffer of PartTextSize characters. The loop ends because no designation
// contains a lower-case letter, so each pass removes one.
void expand_material_letters(char* part_number) {
  while (char* letter = first_material_letter(part_number)) {
    // The tail is built in a separate buffer because join_text uses memcpy, which must not copy
    // between overlapping ranges.
    char rest[PartTextSize];
    join_text(rest, sizeof rest, {letter_designation(*letter), letter + 1});
    // Only the space from the letter onward is left: a letter at offset 3 leaves 61 of the 64
    // characters.
    const std::size_t room = PartTextSize - static_cast<std::size_t>(letter - part_number);
    join_text(letter, room, {rest});
  }
}

struct CoreData {
  float Ac = 0, Lm = 0, WindowArea = 0, MeanTurnLength = 0;
  float Dim1 = 0, Dim2 = 0, Dim3 = 0;
};

// A name as the tables' eight-character columns hold it, padded with NULs, so
// that a row is compared in one eight-byte step; empty when the name is too
// long for any row. Every row a run walks looks up its size and material.
struct ColumnKey {
  char Bytes[8] = {};
  bool Fits = false;
};

ColumnKey column_key(const char* name) {
  ColumnKey key;
  const std::size_t length = std::strlen(name);
  // At most seven characters fit, which keeps a NUL in the last byte; "-17A/55" just fits.
  key.Fits = length < sizeof key.Bytes;
  if (key.Fits) std::memcpy(key.Bytes, name, length);
  return key;
}

template <class Row, std::size_t Count>
const Row* find_row(const Row (&table)[Count], char const (Row::*column)[8], const char* name) {
  const ColumnKey key = column_key(name);
  // Without this check a name that is too long would be compared as an all-NUL key and could match
  // an empty column.
  if (!key.Fits) return nullptr;
  for (const Row& row : table)
    if (std::memcmp(row.*column, key.Bytes, sizeof key.Bytes) == 0) return &row;
  return nullptr;
}

const ToroidSize* find_toroid_size(const char* size) {
  return find_row(ToroidSizeTable, &ToroidSize::Size, size);
}

const ECoreSize* find_ecore_size(const char* size) {
  return find_row(ECoreSizeTable, &ECoreSize::Size, size);
}

CoreData toroid_data(const ToroidSize& row) {
  CoreData data;
  data.Ac = row.Ac;
  data.Lm = row.Lm;
  data.WindowArea = 1000.0f * row.ID * row.ID;
  // 1.0995565 is 0.35 pi: the winding's share of the turn across the hole.
  data.MeanTurnLength = (row.OD - row.ID + 2.0 * row.HT + 1.0995565 * row.ID) / 12;
  data.Dim1 = row.ID;
  data.Dim2 = row.OD;
  data.Dim3 = row.HT;
  return data;
}

CoreData ecore_data(const ECoreSize& row) {
  CoreData data;
  data.Ac = row.Ac;
  data.Lm = row.Lm;
  data.WindowArea = row.Wa * 155.0f;
  // 1.570795 is about pi/2. With E 0.5, C 0.5 and F 1.0 the sum is 2.0 + 0.785, and dividing by 12
  // gives about 0.232.
  data.MeanTurnLength = ((row.E + row.C) * 2.0 + (row.F - row.E) * 1.570795) / 12;
  data.Dim1 = row.A;
  data.Dim2 = row.B;
  data.Dim3 = row.C;
  return data;
}

CoreData composite_data(const CompositeCore& row) {
  CoreData data;
  data.Ac = row.Ac;
  data.Lm = row.Lm;
  data.WindowArea = 1000.0f * row.ID * row.ID;
  // OD - ID + 2 HT + (pi/4) ID, written with 1 - pi/4 = 0.2146025.
  data.MeanTurnLength = (row.OD + 2.0 * row.HT - 0.2146025 * row.ID) / 12;
  data.Dim1 = row.ID;
  data.Dim2 = row.OD;
  data.Dim3 = row.HT;
  return data;
}

// Rounds down to a step of 0.005: 0.123 is 24.6 steps and becomes 0.120.
float quantise_down(float x) { return std::floor(200.0f * x) * 0.005f; }
// Rounds to the nearest 0.005, so 0.123 becomes 0.125. Adding 0.51 instead of 0.5 lets a value
// just under half a step, as float arithmetic can leave it, still round up.
float quantise_near(float x) { return std::floor(200.0f * x + 0.51f) * 0.005f; }

}  // namespace

// Any other shape value counts as a toroid, as it does in catalog_row_values, so the bounds check
// and the table used there agree.
std::int32_t catalog_row_count(std::uint8_t shape) {
  switch (shape) {
    case ECore:
      return ECorePartCount;
    case Composite:
      return CompositeCoreCount;
    default:
      return ToroidPartCount;
  }
}

// Fills `values` step by step, so after false it may be partly set and must not be used. An index
// outside the table fails silently, while the other failures show a message first.
bool catalog_row_values(std::int32_t index, std::uint8_t shape, CoreLineValues& values) {
  if (index < 0 || index >= catalog_row_count(shape)) return false;

  char* part_number = values.PartNumber;
  constexpr std::size_t part_size = sizeof values.PartNumber;
  static_assert(part_size == PartTextSize);
  if (shape == ECore) {
    join_text(part_number, part_size, {"E", ECorePartTable[index].Code});
    values.AL = ECorePartTable[index].AL;
  } else if (shape == Composite) {
    const CompositeCore& row = CompositeCoreTable[index];
    // The material follows from the row's parity, so inserting or removing a single row in
    // CompositeCoreTable would swap the material of all rows after it.
    join_text(part_number, part_size, {"ST", row.Size, index % 2 == 0 ? "-181" : "-187B"});
    values.AL = row.AL;
  } else {
    join_text(part_number, part_size, {"T", ToroidPartTable[index].Code});
    values.AL = ToroidPartTable[index].AL;
  }
  if (shape != Composite) expand_material_letters(part_number);

  PartTokens scanned;
  char(&size_token)[32] = scanned.Size;
  const char* material_token = scanned.Material;
  const int tokens = scan_part_tokens(part_number, scanned, 3);
  if (tokens < 2) {
    show_message(message_text("<error> incomplete part number %s\n", part_number),
                 LookupErrorTitle);
    return false;
  }
  const std::size_t size_length = std::strlen(size_token);
  // The first character of a third token belongs to the size: "T106" with suffix "A" is looked up
  // as 106A. The check leaves room for the character and its NUL.
  if (tokens == 3 && size_length + 1 < sizeof size_token) {
    size_token[size_length] = scanned.Suffix[0];
    size_token[size_length + 1] = '\0';
  }

  values.InitialPerm = catalog_initial_perm(material_token);
  if (values.InitialPerm <= 0) {
    show_message(message_text("<error> Kestrocat unable to identify material %s in p/n %s\n",
                              material_token, part_number),
                 LookupErrorTitle);
    return false;
  }

  CoreData data;
  if (shape == Composite) {
    data = composite_data(CompositeCoreTable[index]);
  } else {
    const char* size_digits = size_token + 1;  // without the leading T or E
    bool found = false;
    if (shape == ECore) {
      // Cleared before the search, so an unknown size does not leave the previous core marked as
      // present.
      CurrentECorePresent = false;
      if (const ECoreSize* row = find_ecore_size(size_digits)) {
        data = ecore_data(*row);
        CurrentECore = *row;
        // The shared copy carries no size name, so the core cannot be identified from
        // CurrentECore.Size.
        CurrentECore.Size[0] = '\0';
        CurrentECorePresent = true;
        found = true;
      }
    } else if (const ToroidSize* row = find_toroid_size(size_digits)) {
      data = toroid_data(*row);
      found = true;
    }
    if (!found) {
      show_message(message_text("<error> unable to identify part size %s coresize %s \n",
                                part_number, size_token),
                   LookupErrorTitle);
      return false;
    }
  }
  values.Ac = data.Ac;
  values.Lm = data.Lm;
  values.WindowArea = data.WindowArea;
  values.MeanTurnLength = data.MeanTurnLength;
  values.CoreDim1 = data.Dim1;
  values.CoreDim2 = data.Dim2;
  values.CoreDim3 = data.Dim3;
  return true;
}

// Returns the rows left, counting this one: in a table of 5, index 4 gives 1 and index 5 gives 0,
// which ends a walk. A row that cannot be built still returns a positive count but leaves the line
// empty.
std::int32_t catalog_lookup_text(std::int32_t index, std::uint8_t shape) {
  const std::int32_t count = catalog_row_count(shape);
  std::memset(CoreDataLine, 0, sizeof CoreDataLine);
  // Rows outside the table yield no core; the walk ends on the returned count,
  // which saturates for an index so far below zero that it would overflow.
  if (index < 0 || index >= count)
    return static_cast<std::int32_t>(
        std::min<std::int64_t>(std::int64_t{count} - index, INT32_MAX));

  CoreLineValues values;
  // The energy capacity is printed as 0 to complete the eleven items that readers of the line
  // check for.
  if (catalog_row_values(index, shape, values))
    std::snprintf(CoreDataLine, sizeof CoreDataLine, core_data_line_format(), values.PartNumber,
                  values.InitialPerm, values.AL, values.Ac, values.Lm, values.WindowArea,
                  values.MeanTurnLength, values.CoreDim1, values.CoreDim2, values.CoreDim3, 0.0);
  return count - index;
}

// The line format is itself produced by formatting, each doubled percent sign
// becoming a single one.
const char* core_data_line_format() {
  // Built once on the first call and never changed, so the returned pointer stays valid for later
  // callers.
  static const std::string format = [] {
    char text[96];
    std::snprintf(text, sizeof text,
                  "%%12s %%5.0f %%5.1f %%5.3f %%5.2f %%7.2f %%5.3f %%5.3f "
                  "%%5.3f %%5.3f %%8.3f");
    return std::string(text);
  }();
  return format.c_str();
}

// Gives 0 for an unknown designation, which catalog_row_values takes as a failure.
float catalog_initial_perm(const char* designation) {
  const CatalogMaterial* row =
      find_row(CatalogMaterialTable, &CatalogMaterial::Designation, designation);
  return row ? row->InitialPerm : 0;
}

// The designation must match exactly, and -1 means there is no price for it. Composites use the
// toroid prices. With PriceA 0.5, PriceB 2, PriceC 0.1 and volume 1 the result is 3 / 0.6 = 5.
float estimate_price(std::uint8_t shape, const char* material, float volume) {
  const PriceRow* table = shape == ECore ? ECorePriceTable : ToroidPriceTable;
  const int rows = shape == ECore ? ECorePriceCount : ToroidPriceCount;
  for (int i = 0; i < rows; ++i)
    if (std::strcmp(table[i].Designation, material) == 0)
      return (table[i].PriceB * volume + 1) / (table[i].PriceC * volume + table[i].PriceA);
  return -1;
}

std::int32_t calc_bobbin() {
  if (!CurrentECorePresent) return 0;
  const ECoreSize& core = CurrentECore;
  // Written as a negated comparison so that a NaN dimension is rejected along with a zero one.
  if (!(core.A * core.B * core.C * core.D * core.E * core.F > 0)) return -1;

  const int size_class = core.A < 1.25f ? 0 : core.A < 1.68f ? 1 : core.A < 3.05f ? 2 : 3;
  const float* wall = BobbinWallTable[size_class];
  BobbinRecord& b = Bobbin;

  // Rounding down keeps the flange within its clearance. For A 1.4, F 1.013 and E 0.5 the flange
  // is 0.97274 cut to 0.970, and the tube is 0.524 rounded to 0.525, which leaves a gap of 0.445.
  b.FlangeWidth = quantise_down(0.98 * core.F - 2 * wall[3]);
  b.TubeWidth = quantise_near(1.02 * core.E + 2 * wall[2]);
  // The tube wall grows with the winding space, in steps of 0.0025 inch, at least 0.015.
  const float gap = b.FlangeWidth - b.TubeWidth;
  // A gap of 0.445 gives 9.89 + 0.51, so 10 steps or 0.025; the winding depth on each side is then
  // 0.2225 - 0.025 = 0.1975.
  const float wall_step = std::floor(gap * (1.0 / 18) * 400 + 0.51) * 0.0025;
  const float tube_wall = wall_step > 0.015f ? wall_step : 0.015f;
  const float winding_depth = gap / 2 - tube_wall;

  // Adding the same gap as across the width gives the winding equal depth on all four sides.
  b.FlangeHeight = quantise_near(1.02 * core.C + 2 * wall[0]) + b.FlangeWidth - b.TubeWidth;
  // The extra 0.00255 is 0.51 of a step, so this rounds to the nearest step although it calls
  // quantise_down.
  b.TubeDepth = quantise_down(1.02 * core.C + 2 * wall[2] + 0.00255);
  b.TubeOuterWidth = b.FlangeWidth - 2 * winding_depth;
  b.TubeOuterDepth = b.FlangeHeight - 2 * winding_depth;
  // An eighth of the winding depth: 0.1975 gives 0.0247, rounded to 0.025. A depth of 0.1 would
  // give 0.015 and is raised to 0.02.
  const float thickness = quantise_near(winding_depth * 0.125f);
  b.FlangeThickness = thickness > 0.02f ? thickness : 0.02f;
  b.BobbinLength = quantise_down(0.98 * core.D - 2 * wall[1]);
  BobbinComputed = true;
  return 1;
}

int read_core_data_line_text(CoreLineFields& fields) {
  return scan_core_data_line(CoreDataLine, fields);
}

// Returns the number of items read: 11 for a full line, and EOF, which is also below 11, for an
// empty one. Fields after the point where reading stops keep their old contents, except
// EnergyCapacity. The numbers are read with the current numeric locale, which must match the one
// the line was printed with.
int scan_core_data_line(const char* line, CoreLineFields& fields) {
  fields.EnergyCapacity = 0;
  return std::sscanf(line, "%19s %g %g %g %g %g %g %g %g %g %g", fields.PartNumber,
                     &fields.InitialPerm, &fields.AL, &fields.Ac, &fields.Lm, &fields.WindowArea,
                     &fields.MeanTurnLength, &fields.CoreDim1, &fields.CoreDim2, &fields.CoreDim3,
                     &fields.EnergyCapacity);
}

// Takes the run of dashes and digits from the first dash, so "T106-17/55" gives "-17" and
// "ST102-187B" gives "-187". Without a dash the result is empty, and a longer run is cut to the
// capacity.
void part_material(const char* part_number, char* material, std::size_t capacity) {
  if (capacity == 0) return;
  material[0] = '\0';
  const char* dash = std::strchr(part_number, '-');
  if (!dash) return;
  std::size_t length = std::strspn(dash, "-0123456789");
  if (length >= capacity) length = capacity - 1;
  std::memcpy(material, dash, length);
  material[length] = '\0';
}

int split_part_number(const char* part_number, char (&size)[32], char (&material)[32]) {
  PartTokens tokens;
  const int read = scan_part_tokens(part_number, tokens, 2);
  // `size` and `material` are references to arrays, so sizeof gives the full 32 bytes and not the
  // size of a pointer.
  std::memcpy(size, tokens.Size, sizeof size);
  std::memcpy(material, tokens.Material, sizeof material);
  return read;
}

// Mirrors the prefixes that catalog_row_values writes. The test is case-sensitive, and an empty
// text counts as a toroid.
std::uint8_t part_number_shape(const char* part_number) {
  switch (part_number[0]) {
    case 'E':
      return ECore;
    case 'S':
      return Composite;
    default:
      return Toroid;
  }
}

// Status is 1 for a match, -2 when the table ends without one, and -1 when a row cannot be read,
// which stops the walk even if a later row would match. After a match the shared line still holds
// the found row.
PartSearch search_catalog(const char* part_number, std::uint8_t shape) {
  PartSearch search{};
  search.Status = -2;
  search.Index = -1;
  // Only the text before the first space is compared, so trailing blanks do not prevent a match.
  const std::size_t compared = std::strcspn(part_number, " ");
  for (std::int32_t index = 0;; ++index) {
    const std::int32_t remaining = catalog_lookup(index, shape);
    ++search.Lookups;
    if (remaining <= 0) return search;
    if (read_core_data_line(search.Fields) < 11) {
      search.Status = -1;
      return search;
    }
    // The whole token must match: "T106-3" is not T106-31.
    if (std::strlen(search.Fields.PartNumber) == compared &&
        std::strncmp(search.Fields.PartNumber, part_number, compared) == 0) {
      search.Status = 1;
      search.Index = index;
      return search;
    }
  }
}

void reset_catalog_state() {
  std::memset(CoreDataLine, 0, sizeof CoreDataLine);
  // Cleared as raw bytes, so ECoreSize and BobbinRecord must stay plain data without members such
  // as std::string.
  std::memset(&CurrentECore, 0, sizeof CurrentECore);
  CurrentECorePresent = false;
  std::memset(&Bobbin, 0, sizeof Bobbin);
  BobbinComputed = false;
}

}  // namespace kestrova
