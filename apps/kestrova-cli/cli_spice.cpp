// SPDX-License-Identifier: GPL-3.0-or-later
// --spice FILE of analyze and design: the analysed inductor as a subcircuit.
#include <cstdio>
#include <fstream>

#include "cli_design.h"
#include "export/spice_model.h"

namespace kestrova::cli {

int write_spice_file(const std::string& path) {
  SpiceModel model;
  if (!build_spice_model(model)) {
    print_error("kestrova-cli: --spice: no model: the core's material has no DC-bias curve");
    return 1;
  }
  const std::string text = spice_model_text(model);
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file << text;
  file.close();
  if (!file) {
    print_error("kestrova-cli: --spice: cannot write " + path);
    return 1;
  }
  return 0;
}

}  // namespace kestrova::cli
