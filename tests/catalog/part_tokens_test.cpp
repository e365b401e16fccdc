// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalog/part_tokens.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace kestrova {
namespace {

void expect_as_sscanf(const std::string& text) {
  PartTokens expected, scanned;
  const int read = std::sscanf(text.c_str(), "%31[EST0-9] %31[-0-9] %31[ABCDH] ", expected.Size,
                               expected.Material, expected.Suffix);
  ASSERT_EQ(scan_part_tokens(text.c_str(), scanned, 3), read) << '"' << text << '"';
  EXPECT_STREQ(scanned.Size, expected.Size) << text;
  EXPECT_STREQ(scanned.Material, expected.Material) << text;
  EXPECT_STREQ(scanned.Suffix, expected.Suffix) << text;

  PartTokens two_expected, two;
  const int two_read =
      std::sscanf(text.c_str(), "%31[EST0-9] %31[-0-9] ", two_expected.Size, two_expected.Material);
  ASSERT_EQ(scan_part_tokens(text.c_str(), two, 2), two_read) << '"' << text << '"';
  EXPECT_STREQ(two.Size, two_expected.Size) << text;
  EXPECT_STREQ(two.Material, two_expected.Material) << text;
  EXPECT_STREQ(two.Suffix, "") << text;
}

// Every text of up to five characters over an alphabet that has a character
// of each scan set, of none, and blanks.
TEST(PartTokens, ReadEveryShortTextAsSscanfDoes) {
  const std::string alphabet = "ET5-AH x\t";
  std::string text;
  const auto walk = [&](const auto& self, std::size_t length) -> void {
    expect_as_sscanf(text);
    if (length == 5 || ::testing::Test::HasFatalFailure()) return;
    for (const char c : alphabet) {
      text.push_back(c);
      self(self, length + 1);
      text.pop_back();
    }
  };
  walk(walk, 0);
}

// Tokens of 31 characters and longer: a conversion stops at 31 and the next
// one goes on from there.
TEST(PartTokens, CutTokensAtThirtyOneCharactersAsSscanfDoes) {
  for (const std::size_t length : {30u, 31u, 32u, 33u, 62u, 64u}) {
    expect_as_sscanf("T" + std::string(length, '1') + "-31A");
    expect_as_sscanf("T106" + std::string(length, '-') + " " + std::string(length, 'B'));
    expect_as_sscanf("T106-31" + std::string(length, ' ') + "H");
  }
  expect_as_sscanf("T106-31A");
  expect_as_sscanf("E4020-26B");
  expect_as_sscanf("ST106-187B xN");
}

}  // namespace
}  // namespace kestrova
