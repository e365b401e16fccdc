// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include "state/messages.h"

namespace kestrova::testing {

struct RecordedMessage {
  std::string Text;
  std::string Title;
};

// Captures every engine message while it lives, then puts the previous sink back.
class MessageRecorder {
 public:
  MessageRecorder();
  ~MessageRecorder();
  MessageRecorder(const MessageRecorder&) = delete;
  MessageRecorder& operator=(const MessageRecorder&) = delete;

  const std::vector<RecordedMessage>& messages() const { return messages_; }
  int count_titled(const std::string& title) const;

 private:
  std::vector<RecordedMessage> messages_;
  MessageSink previous_;
};

}  // namespace kestrova::testing
