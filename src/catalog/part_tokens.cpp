// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalog/part_tokens.h"

#include <cstring>

namespace kestrova {

namespace {

// Splits a part number left to right into size, material and suffix runs, each scan starting where
// the previous one stopped.
bool is_size_character(char c) {
  return c == 'E' || c == 'S' || c == 'T' || (c >= '0' && c <= '9');
}
bool is_material_character(char c) { return c == '-' || (c >= '0' && c <= '9'); }
// strchr also finds the terminating NUL, so without the first test a run would continue past the
// end of the text.
bool is_suffix_character(char c) { return c != '\0' && std::strchr("ABCDH", c) != nullptr; }
bool is_blank(char c) { return c != '\0' && std::strchr(" \t\n\v\f\r", c) != nullptr; }

// One "%31[set]" conversion: false when no character of the set is at `p`.
bool scan_set(const char*& p, char (&token)[32], bool (*in_set)(char)) {
  std::size_t length = 0;
  while (length < sizeof token - 1 && in_set(p[length])) ++length;
  if (length == 0) return false;
  std::memcpy(token, p, length);
  token[length] = '\0';
  p += length;
  return true;
}

}  // namespace

int scan_part_tokens(const char* text, PartTokens& tokens, int wanted) {
  const char* p = text;
  if (*p == '\0') return -1;
  char(*const targets[3])[32] = {&tokens.Size, &tokens.Material, &tokens.Suffix};
  bool (*const sets[3])(char) = {is_size_character, is_material_character, is_suffix_character};
  int read = 0;
  while (read < wanted && read < 3) {
    // Blanks are skipped only between tokens, so " T63" yields 0.
    if (read > 0)
      while (is_blank(*p)) ++p;
    // The first token without a character ends the scan: "T63 B" returns 1 and leaves Material and
    // Suffix as they were.
    if (!scan_set(p, *targets[read], sets[read])) break;
    ++read;
  }
  return read;
}

}  // namespace kestrova
