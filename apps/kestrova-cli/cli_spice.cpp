// SPDX-License-Identifier: GPL-3.0-or-later
// --spice FILE of analyze and design: the analysed inductor as a subcircuit.
#include "cli_design.h"
#include "cli_output_files.h"
#include "export/spice_model.h"

namespace kestrova::cli {

int write_spice_file(const std::string& path) {
  SpiceModel model;
  if (!build_spice_model(model)) {
    print_error("kestrova-cli: --spice: no model: the core's material has no DC-bias curve");
    return 1;
  }
  add_output_file("--spice", path, spice_model_text(model));
  return 0;
}

}  // namespace kestrova::cli
