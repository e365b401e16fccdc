// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "engine/requirement_entry.h"
#include "state/design_state.h"

namespace kestrova::testing {

// Enters requirements as the requirements window would for an application:
// inductance uH, max resistance, current, inductance at min current uH, min
// current, peak voltage, output voltage, frequency, ambient, stack, strands.
inline void enter_requirements(int application, RequirementFields fields) {
  DesignState.ApplicationType = static_cast<std::uint8_t>(application);
  if (application == Resonant) update_resonant_frequency(fields);
  const EntryResult result = accept_requirements(fields);
  ASSERT_TRUE(result.Accepted) << result.Message;
}

// The count message that ends a run which found designs.
inline std::string format_count_message(int count) {
  char text[64];
  std::snprintf(text, sizeof text, "%3d CORES MEETING REQUIREMENTS HAVE BEEN FOUND", count);
  return text;
}

}  // namespace kestrova::testing
