// SPDX-License-Identifier: GPL-3.0-or-later
#include "web_messages.h"

#include "state/messages.h"

namespace kestrova::web {

namespace {

// Gathers the engine's messages during a call and passes them to the page as JSON, turning Latin-1
// into UTF-8 on the way. The sink adds to one shared list, made on first use; taking the list
// empties it, so each message is delivered once. A verdict takes the list and puts its own message
// last.
nlohmann::json& pending() {
  static nlohmann::json messages = nlohmann::json::array();
  return messages;
}

}  // namespace

std::string utf8(const std::string& latin1) {
  std::string text;
  for (const char ch : latin1) {
    const auto byte = static_cast<unsigned char>(ch);
    if (byte < 0x80) {
      text += ch;
    } else {
      // Codes from 0x80 up take two bytes, the top two bits going into the first: 0xE9 becomes
      // 0xC3 0xA9.
      text += static_cast<char>(0xC0 | byte >> 6);
      text += static_cast<char>(0x80 | (byte & 0x3F));
    }
  }
  return text;
}

void collect_messages() {
  set_message_sink([](const std::string& text, const std::string& title) {
    pending().push_back({{"title", utf8(title)}, {"text", utf8(text)}});
  });
}

nlohmann::json take_messages() {
  nlohmann::json taken = pending();
  pending() = nlohmann::json::array();
  return taken;
}

std::string verdict(bool accepted, const std::string& message, const std::string& title) {
  nlohmann::json messages = take_messages();
  if (!message.empty()) messages.push_back({{"title", utf8(title)}, {"text", utf8(message)}});
  return nlohmann::json{{"accepted", accepted}, {"messages", messages}}.dump();
}

}  // namespace kestrova::web
