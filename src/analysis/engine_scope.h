// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include "state/messages.h"

namespace kestrova {

// Puts every record the engine shares between calls back to its start-up value,
// layer by layer from the bottom: the design state, the working design, the
// catalog's current core and bobbin, the screening cursor, the results list and
// the analysis report. Cached catalog rows are derived from the compiled tables
// and stay.
void reset_engine();

struct EngineMessage {
  std::string Title;
  std::string Text;
};

// One call of the engine from a front end (a command, a sweep point, a Python
// call, a fuzz input, a test): it starts from a fresh engine, reads and writes
// numbers with the C conventions, and takes the engine's messages; on exit the
// previous message sink and numeric locale come back. Without a sink of its
// own the scope keeps the messages, in order, for messages().
class EngineScope {
 public:
  EngineScope();
  explicit EngineScope(MessageSink sink);
  ~EngineScope();
  EngineScope(const EngineScope&) = delete;
  EngineScope& operator=(const EngineScope&) = delete;

  const std::vector<EngineMessage>& messages() const { return messages_; }

 private:
  std::vector<EngineMessage> messages_;
  MessageSink previous_sink_;
  std::string saved_locale_;
};

}  // namespace kestrova
