// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace kestrova {

// The characters an entry field accepts, by the kind of value it holds: the
// requirements, the design parameters and the analysis window share them, so a
// value typed in one window is accepted or refused alike in another.
inline constexpr const char* PlainCharacters = " .0123456789";    // magnitudes
inline constexpr const char* SignedCharacters = " -.0123456789";  // temperatures
inline constexpr const char* CountCharacters = " 0123456789";     // turns, stacks, strands

}  // namespace kestrova
