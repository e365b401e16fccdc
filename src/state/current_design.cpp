// SPDX-License-Identifier: GPL-3.0-or-later
#include "state/current_design.h"

#include <cstring>

namespace kestrova {

CurrentDesignRecord CurrentDesign;

void reset_current_design() { std::memset(&CurrentDesign, 0, sizeof CurrentDesign); }

}  // namespace kestrova
