// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/screen.h"

#include <QGuiApplication>
#include <QScreen>

namespace kestrova::platform {

namespace {

std::optional<ScreenSize>& layout_override() {
  static std::optional<ScreenSize> size;
  return size;
}

}  // namespace

ScreenSize screen_size() {
  if (layout_override()) return *layout_override();
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return {1024, 768};  // no screen at all: the layouts' design size
  const QRect geometry = screen->geometry();
  return {geometry.width(), geometry.height()};
}

void set_screen_size_for_layout(std::optional<ScreenSize> size) { layout_override() = size; }

}  // namespace kestrova::platform
