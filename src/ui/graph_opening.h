// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "pages/graph_commands.h"

namespace kestrova::ui {

// Carries out a graph command's decision: its message box, and the graph
// window closed and shown again so that it draws the new graph from scratch.
void open_graph_window(const GraphOpening& opening);

}  // namespace kestrova::ui
