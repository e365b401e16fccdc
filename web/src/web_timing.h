// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace kestrova::web {

// The median time of one of `runs` design runs of the requirements typed as
// `fields_json` (a JSON array of the eleven field texts), in microseconds; the
// accepted state is put back before each run. A refused entry times nothing: -1.
double time_design_runs(const std::string& fields_json, int runs);

}  // namespace kestrova::web
