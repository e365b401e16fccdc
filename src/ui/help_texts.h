// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <span>

namespace kestrova::ui {

// The getting-started guide and the help topics, line by line; a line longer
// than the text box is wrapped by the box.
extern const std::span<const char* const> GettingStartedText;
extern const std::span<const char* const> HelpTopicsText;

}  // namespace kestrova::ui
