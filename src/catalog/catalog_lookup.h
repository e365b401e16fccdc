// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>

#include "catalog/catalog_tables.h"

namespace kestrova {

// The text line through which a lookup hands one core to the engine. Its print
// precisions are part of the data (AL one decimal, Ac three, Lm two ...).
constexpr int CoreDataLineSize = 160;
extern char CoreDataLine[CoreDataLineSize];

// The E-core of the last successful E-core lookup (Size left empty). Stacking
// scales its C, Ac and Ve in place.
extern ECoreSize CurrentECore;
extern bool CurrentECorePresent;

// The plastic bobbin of the current E-core, inches.
struct BobbinRecord {
  float FlangeHeight;    // outer flange along the core depth C
  float FlangeWidth;     // outer flange across the window, between the outer legs
  float TubeDepth;       // inner tube along C
  float TubeWidth;       // inner tube across the centre leg E
  float BobbinLength;    // along the legs
  float TubeOuterWidth;  // bottom of the winding across E
  float TubeOuterDepth;  // bottom of the winding along C
  float FlangeThickness;
};
extern BobbinRecord Bobbin;
extern bool BobbinComputed;

// Row count of the part table of a shape (446, 152 or 10).
std::int32_t catalog_row_count(std::uint8_t shape);

// Builds row `index` of the shape's table into CoreDataLine (empty on a lookup
// error, which is reported as "CATALOG LOOKUP ERROR"). Returns the row count minus
// index in every case, so a walk stops when the result reaches 1. The tables are
// constant, so each row's line, fields and E-core are compiled in, written by
// the text channel ahead of time (catalog_row_cache.cpp).
std::int32_t catalog_lookup(std::int32_t index, std::uint8_t shape);

// The same lookup formatting the row afresh on every call: the text channel
// that the cached rows must match.
std::int32_t catalog_lookup_text(std::int32_t index, std::uint8_t shape);

// What a row's line is written from.
struct CoreLineValues {
  char PartNumber[64];
  float InitialPerm, AL, Ac, Lm, WindowArea, MeanTurnLength;
  float CoreDim1, CoreDim2, CoreDim3;
};

// The lookup of catalog_lookup_text short of writing the line: true with the
// row's values, false where it yields no core (its message already shown).
// Sets CurrentECore as the lookup does.
bool catalog_row_values(std::int32_t index, std::uint8_t shape, CoreLineValues& values);

// The printf format of CoreDataLine: part number, then the ten numbers of
// CoreLineValues in order and an energy capacity written as 0.
const char* core_data_line_format();

// Turns the compiled-in rows off (false) or on again; returns the previous
// setting. Lets a benchmark time the text channel inside the same run.
bool set_catalog_cache(bool enabled);

// Price in US dollars of a core of `material` (designation digits only) and
// volume in cm3; -1 when the shape's price table has no row for the material.
float estimate_price(std::uint8_t shape, const char* material, float volume);

// 0 without a current E-core, -1 when A*B*C*D*E*F is not positive, 1 after
// filling Bobbin.
std::int32_t calc_bobbin();

// The initial permeability of a catalog designation, or 0 when it has none.
float catalog_initial_perm(const char* designation);

// The eleven fields of CoreDataLine as the engine reads them back.
struct CoreLineFields {
  char PartNumber[20];
  float InitialPerm, AL, Ac, Lm, WindowArea, MeanTurnLength;
  float CoreDim1, CoreDim2, CoreDim3, EnergyCapacity;
};

// Reads CoreDataLine with "%s %g %g ..."; returns the number of fields read
// (11 for a core, fewer when the lookup yielded none). While CoreDataLine is the
// line of a cached row, the fields read back when the row was built are copied.
int read_core_data_line(CoreLineFields& fields);

// The fields of the row the last catalog_lookup handed out from the cache, when
// it read back whole: what read_core_data_line would give right after that
// lookup, without comparing the line. Null for the text channel and short rows.
const CoreLineFields* cached_core_fields();

// The same read-back, always scanning the text.
int read_core_data_line_text(CoreLineFields& fields);

// That scan of any line.
int scan_core_data_line(const char* line, CoreLineFields& fields);

// Two readings of a part number, for two purposes:
// - part_material takes only the material designation: the run of '-' and digits
//   from its first '-' ("-17" out of "T63-17B/55", "-187" out of "ST106-187B"),
//   empty when there is none. Use it where a part is already known to be a
//   catalog part and only its material matters (lists, prices, graphs).
// - split_part_number reads the size and material tokens with the catalog's scan
//   set ("T106" and "-31" of "T106-31A") and returns how many it found, 2 for a
//   well-formed part. Use it where the form of the part number decides (the
//   screening of a catalog row, the analysis of a typed part, the models that
//   need the size).
void part_material(const char* part_number, char* material, std::size_t capacity);
int split_part_number(const char* part_number, char (&size)[32], char (&material)[32]);

// The core shape a part number names by its first letter: 'E' E-core, 'S'
// composite, anything else toroid.
std::uint8_t part_number_shape(const char* part_number);

// Result of searching a table for a part number.
struct PartSearch {
  int Status;   // 1 found, -1 a catalog line could not be read, -2 not found
  int Index;    // row of the match
  int Lookups;  // lookups made
  CoreLineFields Fields;
};

// Walks the shape's table for the first row whose part number equals the text of
// `part_number` up to its first blank, so the " xN" suffix of a stacked design is
// ignored and a prefix of a part number finds nothing. CoreDataLine (and for E-cores CurrentECore)
// hold the last row looked up.
PartSearch search_catalog(const char* part_number, std::uint8_t shape);

// Clears CoreDataLine, CurrentECore and Bobbin as at program start.
void reset_catalog_state();

}  // namespace kestrova
