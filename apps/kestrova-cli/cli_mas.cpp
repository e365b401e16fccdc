// SPDX-License-Identifier: GPL-3.0-or-later
// --mas FILE of analyze and design: the analysed inductor as a MAS document.
#include "cli_design.h"
#include "cli_output_files.h"
#include "export/mas_document.h"

namespace kestrova::cli {

int write_mas_file(const std::string& path, MasRequirement requirement) {
  add_output_file("--mas", path, mas_document_text(requirement));
  return 0;
}

}  // namespace kestrova::cli
