// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace kestrova {

constexpr int DesignLimit = 40;

// One automatic design run over the part table of the current core shape: fills
// ResultsList and DesignCount from the design state. Returns 0.
int run_auto_design();

}  // namespace kestrova
