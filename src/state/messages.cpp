// SPDX-License-Identifier: GPL-3.0-or-later
#include "state/messages.h"

#include <cstdarg>
#include <cstdio>
#include <utility>

namespace kestrova {

namespace {

void print_to_stderr(const std::string& text, const std::string& title) {
  std::fprintf(stderr, "%s: %s\n", title.c_str(), text.c_str());
}

// Built on first use, so a call made during static initialisation already finds a sink.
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

// The sink captures this, and held_ is declared before previous_, so it exists once messages can
// arrive.
HeldMessages::HeldMessages()
    : previous_(set_message_sink([this](const std::string& text, const std::string& title) {
        held_.emplace_back(text, title);
      })) {}

HeldMessages::~HeldMessages() { release(); }

void HeldMessages::release() {
  if (released_) return;
  // Keeps the destructor, after an explicit release, from putting previous_ over a sink installed
  // since.
  released_ = true;
  // Must precede the loop, or show_message would append the texts to held_ again.
  set_message_sink(previous_);
  for (const auto& [text, title] : std::exchange(held_, {})) show_message(text, title);
}

}  // namespace kestrova

namespace kestrova {

std::string message_text(const char* format, ...) {
  va_list args;
  va_start(args, format);
  // The measuring pass uses up its va_list, so it gets a copy and the writing pass the original.
  va_list copy;
  va_copy(copy, args);
  const int length = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  std::string text(length > 0 ? static_cast<std::size_t>(length) : 0, '\0');
  // The extra byte is the string's own terminator; a formatting error returns an empty text.
  if (length > 0) std::vsnprintf(text.data(), text.size() + 1, format, args);
  va_end(args);
  return text;
}

}  // namespace kestrova
