// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace kestrova {

// The tokens of a part number by the catalog's scan sets: the size ("T106",
// letters E, S, T and digits), the material ("-31", a dash and digits) and a
// suffix letter (A, B, C, D or H), each at most 31 characters, blanks allowed
// between them.
struct PartTokens {
  char Size[32] = "";
  char Material[32] = "";
  char Suffix[32] = "";
};

// Reads the first `wanted` (2 or 3) tokens of `text` as
// sscanf(text, "%31[EST0-9] %31[-0-9] %31[ABCDH] ", ...) reads them, returning
// what sscanf would: the tokens read, or -1 for an empty text. A design run
// splits a part number at every row it screens, where sscanf's general
// machinery cost more than the screening.
int scan_part_tokens(const char* text, PartTokens& tokens, int wanted);

}  // namespace kestrova
