// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "state/messages.h"

namespace kestrova {
namespace {

// Checks that messages shown while a HeldMessages lives reach the sink only on release() or when
// its scope ends, in their order. The sink joins title and text, so show_message("1", "A") is told
// as "A1".
TEST(HeldMessages, WaitForTheReleaseThenComeInOrderAndLaterOnesGoStraight) {
  std::vector<std::string> told;
  const MessageSink previous = set_message_sink(
      [&told](const std::string& text, const std::string& title) { told.push_back(title + text); });
  {
    HeldMessages held;
    show_message("1", "A");
    show_message("2", "B");
    EXPECT_TRUE(told.empty());
    held.release();
    EXPECT_EQ(told, (std::vector<std::string>{"A1", "B2"}));
    show_message("3", "C");
    EXPECT_EQ(told.size(), 3u);
  }
  EXPECT_EQ(told.size(), 3u) << "released once";
  {
    HeldMessages held;
    show_message("4", "D");
  }
  EXPECT_EQ(told.back(), "D4") << "told when the scope ends without a release";
  // The sink refers to the local told, so it must be replaced before the test returns.
  set_message_sink(previous);
}

}  // namespace
}  // namespace kestrova
