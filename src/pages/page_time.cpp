// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/page_time.h"

namespace kestrova {

std::string page_time_text(std::time_t when) {
  std::tm local{};
  if (!localtime_r(&when, &local)) return {};
  // asctime's layout, from our own buffer rather than its shared static one;
  // the program runs in the C locale, so the names are the English ones.
  char text[64];
  if (std::strftime(text, sizeof text, "%a %b %e %H:%M:%S %Y", &local) == 0) return {};
  return text;
}

}  // namespace kestrova
