// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

#include "state/design_state.h"

namespace kestrova {

// The core shape and winding the user chose, kept while an application imposes
// its own: the wide-swing inductor designs on composite cores only, the
// resonant one with a single-layer winding. Every front end that lets the user
// change the application keeps one of these, so the rule is the same in each.
struct ApplicationChoices {
  std::uint8_t LastApplication = DcBiased;
  std::uint8_t RememberedShape = Toroid;
  std::uint8_t RememberedWinding = FullWindow;
};

// Brings DesignState's shape and winding to DesignState.ApplicationType: on
// entering wide swing or resonant their own, on leaving them the user's choice
// again; between the other applications the user's choice stays. Composite
// cores chosen for a swing application do not carry over to one they cannot
// serve.
void enter_application(ApplicationChoices& choices);

// A shape or winding the user chose: set in DesignState, and the one to return
// to after an application that imposes its own.
void choose_shape(ApplicationChoices& choices, std::uint8_t shape);
void choose_winding(ApplicationChoices& choices, std::uint8_t winding);

// A shape chosen elsewhere (the main window's CORES menu), already in DesignState.
void remember_shape(ApplicationChoices& choices, std::uint8_t shape);

}  // namespace kestrova
