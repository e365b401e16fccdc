// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace kestrova::web {

// The engine's messages of the call in progress; the page shows them as the
// desktop shows its message boxes, title above text.
void collect_messages();
nlohmann::json take_messages();

// The engine's texts are Latin-1; the page's are UTF-8.
std::string utf8(const std::string& latin1);

// A verdict for the page: accepted or not, with the messages that came with it.
std::string verdict(bool accepted, const std::string& message = "", const std::string& title = "");

}  // namespace kestrova::web
