// SPDX-License-Identifier: GPL-3.0-or-later
// The catalog is constant, yet a design run used to format every row into its
// text line and scan it back, some microseconds a row. Each row is now built once
// by the text channel's own lookup, its line written and read back without
// printf and scanf, and what that left behind (the line, its fields, the E-core
// and any message) is handed out again: a cached lookup is bit for bit the text
// channel's.
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "catalog/catalog_lookup.h"
#include "catalog/core_data_line.h"
#include "state/design_state.h"
#include "state/messages.h"
#include "state/row_table.h"

namespace kestrova {

namespace {

// What a lookup does to the current E-core: a toroid or composite lookup, and an
// E-core lookup that fails before its size search, leave it as it was.
enum class ECoreEffect { Unchanged, Cleared, Set };

struct CachedRow {
  char Line[CoreDataLineSize];
  std::size_t LineLength;
  CoreLineFields Fields;
  int FieldCount;
  ECoreEffect Effect;
  ECoreSize ECore;
  std::vector<std::pair<std::string, std::string>> Messages;  // text, title
};

bool CacheEnabled = true;
// The row whose line CoreDataLine was last given; its fields stand for the line
// for as long as nobody has written another text into CoreDataLine.
const CachedRow* LastRow = nullptr;

// Runs the text lookup of one row with the caller's catalog state and message
// sink set aside, and keeps what it produced in `row`, a slot of a table block
// zeroed when it was made.
void build_row(std::int32_t index, std::uint8_t shape, CachedRow& row) {
  const ECoreSize saved_ecore = CurrentECore;
  const bool saved_present = CurrentECorePresent;
  MessageSink saved_sink =
      set_message_sink([&row](const std::string& text, const std::string& title) {
        row.Messages.emplace_back(text, title);
      });

  // A successful E-core lookup empties the Size of the E-core it copies, so a
  // marked Size shows whether the lookup touched the record.
  CurrentECorePresent = true;
  CurrentECore.Size[0] = '#';
  CoreLineValues values;
  row.FieldCount = catalog_row_values(index, shape, values)
                       ? write_core_data_line(values, row.Line, sizeof row.Line, row.Fields)
                       : scan_core_data_line(row.Line, row.Fields);
  row.LineLength = std::strlen(row.Line);
  if (!CurrentECorePresent)
    row.Effect = ECoreEffect::Cleared;
  else if (CurrentECore.Size[0] == '\0')
    row.Effect = ECoreEffect::Set;
  else
    row.Effect = ECoreEffect::Unchanged;
  row.ECore = CurrentECore;

  set_message_sink(std::move(saved_sink));
  CurrentECore = saved_ecore;
  CurrentECorePresent = saved_present;
}

std::size_t row_count(std::uint8_t shape) {
  return static_cast<std::size_t>(catalog_row_count(shape));
}

struct CacheSlot {
  bool Built = false;
  CachedRow Row;
};

// Each row is built when a lookup first asks for it: a one-shot command pays
// only for the rows its run walks, of the one shape it designs.
const CachedRow& cached_row(std::int32_t index, std::uint8_t shape) {
  static RowTable<CacheSlot> tables[3] = {RowTable<CacheSlot>(row_count(Toroid)),
                                          RowTable<CacheSlot>(row_count(ECore)),
                                          RowTable<CacheSlot>(row_count(Composite))};
  RowTable<CacheSlot>& table = tables[shape == ECore ? 1 : shape == Composite ? 2 : 0];
  CacheSlot& slot = table[static_cast<std::size_t>(index)];
  if (!slot.Built) {
    build_row(index, shape, slot.Row);
    slot.Built = true;
  }
  return slot.Row;
}

}  // namespace

void build_catalog_cache() {
  for (const std::uint8_t shape : {Toroid, ECore, Composite})
    for (std::int32_t index = 0; index < catalog_row_count(shape); ++index)
      cached_row(index, shape);
}

bool set_catalog_cache(bool enabled) {
  LastRow = nullptr;
  return std::exchange(CacheEnabled, enabled);
}

std::int32_t catalog_lookup(std::int32_t index, std::uint8_t shape) {
  LastRow = nullptr;
  const std::int32_t count = catalog_row_count(shape);
  if (!CacheEnabled || index < 0 || index >= count) return catalog_lookup_text(index, shape);

  const CachedRow& row = cached_row(index, shape);
  std::memcpy(CoreDataLine, row.Line, row.LineLength + 1);
  if (row.Effect == ECoreEffect::Cleared) {
    CurrentECorePresent = false;
  } else if (row.Effect == ECoreEffect::Set) {
    CurrentECore = row.ECore;
    CurrentECorePresent = true;
  }
  for (const auto& [text, title] : row.Messages) show_message(text, title);
  LastRow = &row;
  return count - index;
}

const CoreLineFields* cached_core_fields() {
  return LastRow && LastRow->FieldCount == 11 ? &LastRow->Fields : nullptr;
}

int read_core_data_line(CoreLineFields& fields) {
  // A row that did not read back whole goes through the scan again, so that the
  // fields it leaves untouched stay untouched.
  if (LastRow && LastRow->FieldCount == 11 && std::strcmp(CoreDataLine, LastRow->Line) == 0) {
    fields = LastRow->Fields;
    return 11;
  }
  return read_core_data_line_text(fields);
}

}  // namespace kestrova
