// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "files/file_outcome.h"

namespace kestrova {

// Replaces the file at `path` with `contents` so that at every moment the path
// holds either the complete old file or the complete new one: the text goes to
// a temporary file in the same folder, is flushed to the disk and only then
// renamed over the target. A failure (full disk, no permission, a crash) leaves
// the old file as it was and removes the temporary file. A new file gets the
// permissions the user's umask gives; an existing one keeps its own.
FileOutcome write_file_atomically(const std::string& path, const std::string& contents);

// Reads a whole file of at most `max_bytes`; a larger one is refused.
FileOutcome read_whole_file(const std::string& path, std::size_t max_bytes, std::string& contents);

}  // namespace kestrova
