// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace kestrova {

// The engine tells the user things through an OK/Cancel box whose answer is never
// used. It only hands over the text and the title; the front end decides how to
// show them (a message box, a line on stderr, a test recorder).
using MessageSink = std::function<void(const std::string& text, const std::string& title)>;

// Installs a sink and returns the one it replaces. An empty sink drops messages.
MessageSink set_message_sink(MessageSink sink);

void show_message(const std::string& text, const std::string& title);

// Holds the engine's messages back while it lives and hands them, in order, to
// the sink it found once released (or destroyed). The desktop puts one around a
// design run: a modal box opened inside the run would let paint events draw
// results that are half written.
class HeldMessages {
 public:
  HeldMessages();
  ~HeldMessages();
  HeldMessages(const HeldMessages&) = delete;
  HeldMessages& operator=(const HeldMessages&) = delete;

  // Puts the previous sink back and passes it the held messages; later messages
  // go straight to it.
  void release();

 private:
  std::vector<std::pair<std::string, std::string>> held_;  // text, title
  MessageSink previous_;
  bool released_ = false;
};

// printf into a std::string with the C conventions, for message texts.
std::string message_text(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace kestrova
