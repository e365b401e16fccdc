// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include "files/file_outcome.h"
#include "files/save_target.h"

namespace kestrova {

// Replaces the file at `path` with `contents` so that at every moment the path
// holds either the complete old file or the complete new one: the text goes to
// a temporary file in the same folder, is flushed to the disk and only then
// renamed over the target. A failure (full disk, no permission, a crash) leaves
// the old file as it was and removes the temporary file. A new file gets the
// permissions the user's umask gives; an existing one keeps its own and its
// owner. A symbolic link is followed to its target; a file with other hard
// links, or one of another user, is rewritten in place after the disk has
// given it room, so that a full disk still leaves it unchanged.
FileOutcome write_file_atomically(const std::string& path, const std::string& contents,
                                  ReadOnlyFiles policy = ReadOnlyFiles::Refuse);

// One file of a set that is written together.
struct PendingFile {
  std::string Path;
  std::string Contents;
};

// Writes every file or none: each is checked, then written to its temporary
// file, and only when all are on the disk are they renamed into place. A
// failure removes every temporary file and leaves every old file as it was.
FileOutcome write_files_atomically(const std::vector<PendingFile>& files,
                                   ReadOnlyFiles policy = ReadOnlyFiles::Refuse);

// Reads a whole file of at most `max_bytes`; a larger one is refused, and so
// is anything but a regular file (a FIFO is refused without waiting for a
// writer).
FileOutcome read_whole_file(const std::string& path, std::size_t max_bytes, std::string& contents);

}  // namespace kestrova
