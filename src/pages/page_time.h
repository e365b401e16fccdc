// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <ctime>
#include <string>

namespace kestrova {

// A time as the C library's asctime writes it ("Wed Jun 30 21:49:08 1993"),
// without the line end: the date line of every result window and printout.
std::string asctime_text(std::time_t time);

// The current local time in that form.
std::string local_time_text();

}  // namespace kestrova
