// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <string>

namespace kestrova {

// The engine tells the user things through an OK/Cancel box whose answer is never
// used. It only hands over the text and the title; the front end decides how to
// show them (a message box, a line on stderr, a test recorder).
using MessageSink = std::function<void(const std::string& text, const std::string& title)>;

// Installs a sink and returns the one it replaces. An empty sink drops messages.
MessageSink set_message_sink(MessageSink sink);

void show_message(const std::string& text, const std::string& title);

// printf into a std::string with the C conventions, for message texts.
std::string message_text(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace kestrova
