// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/message_recorder.h"

namespace kestrova::testing {

// Swaps in a sink that appends to messages_ and keeps the replaced one for the destructor. The
// sink captures this, so nested recorders must end in reverse order of creation.
MessageRecorder::MessageRecorder()
    : previous_(set_message_sink([this](const std::string& text, const std::string& title) {
        messages_.push_back({text, title});
      })) {}

MessageRecorder::~MessageRecorder() { set_message_sink(previous_); }

int MessageRecorder::count_titled(const std::string& title) const {
  int count = 0;
  for (const auto& message : messages_)
    if (message.Title == title) ++count;
  return count;
}

}  // namespace kestrova::testing
