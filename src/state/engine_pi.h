// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace kestrova {

// π as the engine's formulas take it: cut to five decimals, not the float
// nearest π. It is part of the results: every listed turn count, wire and
// loss was worked with it, and the float closest to π would move the last
// printed digits of surface areas, turn lengths, strand pitches and flux
// densities. Output in SI units for other tools (circuit and magnetics
// models) uses std::numbers::pi instead.
inline constexpr float EnginePi = 3.14159f;

}  // namespace kestrova
