// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/page_time.h"

#include <cstdio>

namespace kestrova {

std::string asctime_text(std::time_t time) {
  // asctime's own layout, written out: asctime itself is not reentrant and its
  // result is undefined for years past 9999.
  static const char* const Days[7] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  static const char* const Months[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  std::tm parts{};
  if (!localtime_r(&time, &parts)) return {};
  char text[64];
  std::snprintf(text, sizeof text, "%.3s %.3s%3d %.2d:%.2d:%.2d %d", Days[parts.tm_wday % 7],
                Months[parts.tm_mon % 12], parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec,
                1900 + parts.tm_year);
  return text;
}

std::string local_time_text() { return asctime_text(std::time(nullptr)); }

}  // namespace kestrova
