// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>

namespace kestrova::platform {

// The screen the windows lay themselves out on, in device-independent pixels
// (a 3840 x 2160 screen at scale factor 2 measures 1920 x 1080).
struct ScreenSize {
  int width = 0;
  int height = 0;
};

ScreenSize screen_size();

// Tests lay the windows out for a given screen; std::nullopt asks the system again.
void set_screen_size_for_layout(std::optional<ScreenSize> size);

}  // namespace kestrova::platform
