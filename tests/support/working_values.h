// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "state/design_state.h"

namespace kestrova::testing {

using WorkingValue = float DesignStateRecord::*;

// Every working requirement value of the design state, in record order; each
// application writes only some of them.
inline constexpr WorkingValue WorkingValues[] = {
    &DesignStateRecord::InductanceAtMaxCurrent,
    &DesignStateRecord::MaxDcResistance,
    &DesignStateRecord::MaxCurrent,
    &DesignStateRecord::InductanceAtMinCurrent,
    &DesignStateRecord::MinCurrent,
    &DesignStateRecord::PeakCurrent,
    &DesignStateRecord::PeakInductorVoltage,
    &DesignStateRecord::DcOutputVoltage,
    &DesignStateRecord::Frequency,
    &DesignStateRecord::LineCurrent,
    &DesignStateRecord::LineMinCurrent,
    &DesignStateRecord::LineFrequency,
    &DesignStateRecord::PfcPeakInputVoltage,
    &DesignStateRecord::PfcOutputVoltage,
    &DesignStateRecord::ResonantPeakVoltage,
    &DesignStateRecord::AcVoltage,
    &DesignStateRecord::PfcVoltageRatio,
};

}  // namespace kestrova::testing
