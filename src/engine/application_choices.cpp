// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/application_choices.h"

namespace kestrova {

void enter_application(ApplicationChoices& choices) {
  DesignStateRecord& s = DesignState;
  const std::uint8_t app = s.ApplicationType;
  if (app != choices.LastApplication) {
    if (app == WideSwing) {
      // Composite is left out, so RememberedShape keeps a shape to go back to even when wide swing
      // is entered from composite cores.
      if (s.CoreShape != Composite) choices.RememberedShape = s.CoreShape;
      s.CoreShape = Composite;
    } else if (choices.LastApplication == WideSwing) {
      s.CoreShape = choices.RememberedShape;
    }
    // Tested apart from wide swing: a change straight from wide swing to resonant must both give
    // the shape back above and impose the winding here.
    if (app == Resonant) {
      if (choices.LastApplication != Resonant) choices.RememberedWinding = s.WindingType;
      s.WindingType = SingleLayer;
    } else if (choices.LastApplication == Resonant) {
      s.WindingType = choices.RememberedWinding;
    }
    choices.LastApplication = app;
  }
  // Runs on every call, so it also catches composite cores set while the application stayed the
  // same.
  if (s.CoreShape == Composite && !composite_serves(app)) s.CoreShape = choices.RememberedShape;
}

void remember_shape(ApplicationChoices& choices, std::uint8_t shape) {
  if (shape != Composite) choices.RememberedShape = shape;
}

void choose_shape(ApplicationChoices& choices, std::uint8_t shape) {
  DesignState.CoreShape = shape;
  remember_shape(choices, shape);
}

void choose_winding(ApplicationChoices& choices, std::uint8_t winding) {
  DesignState.WindingType = winding;
  // Under resonant the pick reaches DesignState alone; leaving resonant brings back the winding
  // held before it.
  if (DesignState.ApplicationType != Resonant) choices.RememberedWinding = winding;
}

}  // namespace kestrova
