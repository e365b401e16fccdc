// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <stdlib.h>

#include <fstream>
#include <sstream>
#include <string>

namespace kestrova::testing {

inline std::string read_file(const std::string& path) {
  std::ifstream file(path);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// A fresh directory under /tmp, so parallel runs never share a file.
inline std::string make_temp_dir() {
  char path[] = "/tmp/kestrova-spice-XXXXXX";
  return mkdtemp(path) ? path : "";
}

}  // namespace kestrova::testing
