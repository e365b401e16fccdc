// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>

namespace kestrova::platform {

enum class MessageAnswer { Ok, Cancel };

// A modal box with the text, the title and OK and Cancel buttons over the
// program's active window. The program never acts on the answer, but the box
// reports it.
MessageAnswer message_box(const std::string& text, const std::string& title);

// A modal question with Yes and No (the default) over the active window; true
// for Yes. The text is UTF-8, as file names are.
bool ask_yes_no(const std::string& text, const std::string& title);

enum class SaveAnswer { Save, Discard, Cancel };

// A modal question with Save (the default), Discard and Cancel over the active
// window, asked before work that is not saved would be lost. The text is UTF-8.
SaveAnswer ask_save_discard_cancel(const std::string& text, const std::string& title);

// Titles up to this many characters stand whole in the title bar of a small box.
inline constexpr std::size_t LongestUncutTitle = 24;

// What the box shows as its text. A window manager cuts a title to the width of
// the box. A few messages say everything in their title and have no text
// (" -63 and -71 MATERIALS EXHIBIT NEGLIGABLE AGING"): the box shows the title,
// without its leading and trailing blanks, as its text. A longer title than
// LongestUncutTitle heads the text, a blank line apart.
std::string message_box_text(const std::string& text, const std::string& title);

// Routes the engine's messages (state/messages.h) to message_box, as the
// desktop program shows them.
void route_messages_to_message_box();

}  // namespace kestrova::platform
