// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace kestrova::ui {

// Runs the automatic design from the design state as it stands (DesignCount
// already 0) and brings the data table to the front with the new results.
// Without a data table the user learns the run's outcome from its count message.
void run_design_and_show_results();

}  // namespace kestrova::ui
