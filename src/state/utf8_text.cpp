// SPDX-License-Identifier: GPL-3.0-or-later
#include "state/utf8_text.h"

namespace kestrova {

std::string utf8_prefix(const std::string& text, std::size_t characters) {
  std::size_t end = 0;
  while (end < text.size() && characters > 0) {
    ++end;
    // Continuation bytes (10xxxxxx) belong to the character they follow.
    while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
    --characters;
  }
  return text.substr(0, end);
}

}  // namespace kestrova
