// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace kestrova::platform {

enum class FileDialogMode { Open, Save };

// A modal file dialog over the program's active window, starting at `start`
// (a folder or a suggested file) and offering the files of `filter` (Qt's
// "Name (*.ext);;All files (*)" form). An open dialog takes an existing file
// only; a save dialog any name. The chosen path is UTF-8, empty when the user
// cancels.
std::string choose_file(FileDialogMode mode, const std::string& title, const std::string& start,
                        const std::string& filter);

}  // namespace kestrova::platform
