// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalog/catalog_row_build.h"

#include "catalog/core_data_line.h"
#include "state/messages.h"

namespace kestrova {

BuiltCatalogRow build_catalog_row(std::int32_t index, std::uint8_t shape) {
  BuiltCatalogRow row;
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
  if (!CurrentECorePresent) {
    row.Effect = ECoreEffect::Cleared;
  } else if (CurrentECore.Size[0] == '\0') {
    row.Effect = ECoreEffect::Set;
    row.ECore = CurrentECore;
  }

  set_message_sink(std::move(saved_sink));
  CurrentECore = saved_ecore;
  CurrentECorePresent = saved_present;
  return row;
}

}  // namespace kestrova
