// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtest/gtest.h>

#include "analysis/engine_scope.h"
#include "catalog/catalog_lookup.h"
#include "engine/results_list.h"
#include "state/current_design.h"
#include "state/design_state.h"

namespace kestrova::testing {

// Every test that touches the shared records starts from the initial values.
class StateTest : public ::testing::Test {
 protected:
  void SetUp() override { reset_engine(); }
};

}  // namespace kestrova::testing
