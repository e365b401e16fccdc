// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalog/wire_listing.h"

#include "catalog/wire_lookup.h"
#include "catalog/wire_tables.h"
#include "state/design_state.h"

namespace kestrova {

namespace {

// Lists a gauge standard by passing its gauge numbers or diameters one by one to wire_lookup and
// collecting the wires found.
constexpr int AwgLargest = -3;  // AWG 0000
constexpr int AwgSmallest = 50;

std::vector<float> gauges(std::uint8_t standard) {
  std::vector<float> list;
  if (standard == MetricGauge) {
    list.assign(MetricDiameterList, MetricDiameterList + MetricDiameterCount);
  } else if (standard == SwgGauge) {
    for (int gauge = 1; gauge <= SwgGaugeCount; ++gauge) list.push_back(static_cast<float>(gauge));
  } else {
    // An unknown standard also gets these 54 gauges, but wire_lookup returns 0 for each, so its
    // table is empty.
    for (int gauge = AwgLargest; gauge <= AwgSmallest; ++gauge)
      list.push_back(static_cast<float>(gauge));
  }
  return list;
}

}  // namespace

std::vector<WireData> wire_table(std::uint8_t standard) {
  // wire_lookup writes its result into CurrentDesign.Wire, so the design's own wire is copied
  // first.
  const WireData kept = CurrentDesign.Wire;
  std::vector<WireData> table;
  for (float gauge : gauges(standard))
    if (wire_lookup(standard, WireByGauge, gauge) == 1) table.push_back(CurrentDesign.Wire);
  CurrentDesign.Wire = kept;
  return table;
}

}  // namespace kestrova
