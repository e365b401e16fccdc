// SPDX-License-Identifier: GPL-3.0-or-later
// --mas FILE of analyze and design: the analysed inductor as a MAS document.
#include "cli_design.h"
#include "export/mas_document.h"
#include "files/atomic_file.h"

namespace kestrova::cli {

int write_mas_file(const std::string& path, MasRequirement requirement) {
  const FileOutcome written = write_file_atomically(path, mas_document_text(requirement));
  if (written.Ok) return 0;
  print_error("kestrova-cli: --mas: " + printable(written.Message));
  return 1;
}

}  // namespace kestrova::cli
