// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace kestrova::testing {

// Relative comparison that stays sane near zero and treats two NaNs as unequal.
inline ::testing::AssertionResult fuzzy_equal(double actual, double expected,
                                              double relative = 1e-5, double absolute = 1e-9) {
  if (std::isnan(actual) || std::isnan(expected))
    return ::testing::AssertionFailure() << "NaN: " << actual << " vs " << expected;
  // The larger bound wins: with the defaults an expected 200 allows 0.002, while an expected 0
  // still allows 1e-9, where a relative bound alone would demand exact equality.
  const double tolerance = std::max(absolute, relative * std::fabs(expected));
  if (std::fabs(actual - expected) <= tolerance) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << actual << " differs from " << expected << " by more than " << tolerance;
}

}  // namespace kestrova::testing

#define EXPECT_FUZZY(actual, expected) \
  EXPECT_TRUE(::kestrova::testing::fuzzy_equal((actual), (expected)))
// Replaces only the relative bound; the absolute 1e-9 still applies, so a relative of 0 does not
// ask for exact equality.
#define EXPECT_FUZZY_REL(actual, expected, relative) \
  EXPECT_TRUE(::kestrova::testing::fuzzy_equal((actual), (expected), (relative)))
