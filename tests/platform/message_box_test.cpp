// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/message_box.h"

#include <gtest/gtest.h>

namespace kestrova::platform {
namespace {

// A message told only by its title, or with a title longer than a small box,
// reads it in the text as well; every other message keeps its text.
TEST(MessageBoxText, TitlesTheWindowManagerCutsAreRepeatedInTheText) {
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
      // A long title is cut by the window manager: the text repeats it.
      {"No aging data", " DATA ERROR.  UNABLE TO DISPLAY AGING",
       "DATA ERROR.  UNABLE TO DISPLAY AGING\n\nNo aging data"},
      {"Consider stacking", "  ...END OF CATALOG REACHED ...",
       "...END OF CATALOG REACHED ...\n\nConsider stacking"},
      {"L Reqt: 1000", "WIRE SELECTION FAILED", "L Reqt: 1000"},
  };
  for (const Case& c : cases) EXPECT_EQ(message_box_text(c.text, c.title), c.shown) << c.title;
}

}  // namespace
}  // namespace kestrova::platform
