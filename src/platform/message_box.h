// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace kestrova::platform {

enum class MessageAnswer { Ok, Cancel };

// A modal box with the text, the title and OK and Cancel buttons over the
// program's active window. The program never acts on the answer, but the box
// reports it.
MessageAnswer message_box(const std::string& text, const std::string& title);

// Routes the engine's messages (state/messages.h) to message_box, as the
// desktop program shows them.
void route_messages_to_message_box();

}  // namespace kestrova::platform
