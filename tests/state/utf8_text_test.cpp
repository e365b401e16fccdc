// SPDX-License-Identifier: GPL-3.0-or-later
#include "state/utf8_text.h"

#include <gtest/gtest.h>

namespace kestrova {
namespace {

TEST(Utf8Prefix, CountsCharactersAndNeverSplitsOne) {
  struct Case {
    const char* text;
    std::size_t characters;
    const char* kept;
  };
  // clang-format off
  const Case cases[] = {
      {"12.5",                      11, "12.5"},
      {"123456789012",              11, "12345678901"},
      {"1\u00e9\u00e9",              2, "1\u00e9"},             // two-byte letters
      {"T50-\u03a9\u03a9",           5, "T50-\u03a9"},
      {"\u20ac\U0001F600x",          2, "\u20ac\U0001F600"},   // three and four bytes
      {"",                           3, ""},
  };
  // clang-format on
  for (const Case& c : cases) EXPECT_EQ(utf8_prefix(c.text, c.characters), c.kept) << c.text;
}

}  // namespace
}  // namespace kestrova
