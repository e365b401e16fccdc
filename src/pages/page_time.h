// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <ctime>
#include <string>

namespace kestrova {

// The local time as every result page shows it: the C library's asctime text
// ("Wed Dec 23 23:49:14 2026") without its line end.
std::string page_time_text(std::time_t when = std::time(nullptr));

}  // namespace kestrova
