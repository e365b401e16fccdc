// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/message_box.h"

#include <gtest/gtest.h>

namespace kestrova::platform {
namespace {

// A message told only by its title is read in the box's text as well; every
// other message keeps its text.
TEST(MessageBoxText, ATitleOnlyMessageIsRepeatedAsTheText) {
  struct Case {
    const char* text;
    const char* title;
    const char* shown;
  };
  const Case cases[] = {
      {"", " -63 and -71 MATERIALS EXHIBIT NEGLIGABLE AGING",
       "-63 and -71 MATERIALS EXHIBIT NEGLIGABLE AGING"},
      {"  ", "Graph Data ERROR", "Graph Data ERROR"},
      {"Invalid Wire Size", "DATA ENTRY ERROR", "Invalid Wire Size"},
      {"", "", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(message_box_text(c.text, c.title), c.shown) << c.title;
}

}  // namespace
}  // namespace kestrova::platform
