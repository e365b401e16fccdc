// SPDX-License-Identifier: GPL-3.0-or-later
#include "state/messages.h"

#include <cstdio>
#include <utility>

namespace kestrova {

namespace {

void print_to_stderr(const std::string& text, const std::string& title) {
  std::fprintf(stderr, "%s: %s\n", title.c_str(), text.c_str());
}

MessageSink& current_sink() {
  static MessageSink sink = print_to_stderr;
  return sink;
}

}  // namespace

MessageSink set_message_sink(MessageSink sink) {
  return std::exchange(current_sink(), std::move(sink));
}

void show_message(const std::string& text, const std::string& title) {
  if (current_sink()) current_sink()(text, title);
}

}  // namespace kestrova
