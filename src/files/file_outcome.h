// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace kestrova {

// The verdict of a file operation. A failure carries one line that names the
// file and the fault, ready for a message box or stderr.
struct FileOutcome {
  bool Ok = true;
  std::string Message;
};

}  // namespace kestrova
