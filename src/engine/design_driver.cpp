// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/design_driver.h"

#include <cstdio>

#include "engine/results_list.h"
#include "engine/screening.h"
#include "engine/wire_selection.h"
#include "state/current_design.h"
#include "state/design_state.h"
#include "state/messages.h"

namespace kestrova {

// Each pass asks for the next core and tries a wire on it, with CurrentDesign as the working
// record, until the screen returns less than 1 or DesignCount reaches DesignLimit. A run that
// comes to the end of the table closes the list with a TerminatorPartNumber record that
// DesignCount does not include.
int run_auto_design() {
  DesignStateRecord& s = DesignState;
  CurrentDesignRecord& d = CurrentDesign;
  store_design(StoreClear, 0);
  // A run that cannot have a candidate says why instead of walking the table
  // and blaming the cores' energy capacity.
  if (const NoCoreReason* reason = no_core_reason(s.ApplicationType, s.CoreShape)) {
    show_message(reason->Text, reason->Title);
    std::snprintf(d.PartNumber, sizeof d.PartNumber, "%s", TerminatorPartNumber);
    store_design(StoreAppend, s.DesignCount);
    return 0;
  }
  int first = 1;
  while (s.DesignCount < DesignLimit) {
    const std::int32_t candidate = screen_next_core(first, s.MinPercentPerm, s.ApplicationType);
    first = 0;
    if (candidate < 0)
      show_message(
          "Energy Product Requirement exceeds capacity of largest core in catalog. Consider "
          "stacking two or more cores",
          "  ...END OF CATALOG REACHED ...");
    // Without a candidate wire is 0, neither positive nor negative, so the pass stores no design
    // and reports no wire failure.
    const std::int32_t wire = candidate > 0 ? select_wire(d.Turns, s.WindingType, s.CoreShape) : 0;
    if (wire > 0) {
      d.SelectedGauge = d.Wire.Gauge;
      // DesignCount is passed before it is raised: 0 with the first design, 1 with the second.
      store_design(StoreAppend, s.DesignCount);
      ++s.DesignCount;
    }
    // The remaining-rows count makes this a report on the table's last two rows only.
    if (candidate < 3 && wire < 0 && s.InductanceAtMaxCurrent > 0.1f)
      show_message(
          message_text("L Reqt: %8.0f, CORE: %s wireOK:%4d, %4.0f turns wire #%5.2f",
                       s.InductanceAtMaxCurrent * 1000, d.PartNumber, wire, d.Turns, d.Wire.Gauge),
          "WIRE SELECTION FAILED");
    // Comes after the wire step because a candidate of 1 is still a core to be tried; only 0 and
    // below end the run.
    if (candidate < 1) {
      if (s.DesignCount > 0)
        show_message(message_text("%3d CORES MEETING REQUIREMENTS HAVE BEEN FOUND", s.DesignCount),
                     "  ...END OF CATALOG REACHED...");
      std::snprintf(d.PartNumber, sizeof d.PartNumber, "%s", TerminatorPartNumber);
      store_design(StoreAppend, s.DesignCount);
      return 0;
    }
  }
  return 0;
}

}  // namespace kestrova
