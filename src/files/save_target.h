// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sys/types.h>

#include <string>

#include "files/file_outcome.h"

namespace kestrova {

// Whether a save may replace a file that its permissions mark read-only. Only
// the user's own files qualify; a file of another user the user may not write
// is refused either way.
enum class ReadOnlyFiles { Refuse, Replace };

// What saving to a path will do, decided before a byte is written.
struct SaveTarget {
  std::string Path;    // the file written: a symbolic link's final target
  std::string Folder;  // the folder that holds it
  std::string Name;    // its name in that folder
  bool Exists = false;
  // Rewrite the file itself instead of renaming a new one over it: a file with
  // other hard links (a new file would split it from them), a file of another
  // user (it would change hands) or a device such as /dev/null.
  bool InPlace = false;
  bool Device = false;
  // A name of one of the process's own open files (/dev/stdout, /dev/fd/3):
  // the contents go to that descriptor, after what it has already carried.
  int Stream = -1;
  mode_t Mode = 0;  // the permissions the saved file gets
  uid_t Owner = 0;
  gid_t Group = 0;
};

// Decides how `path` would be saved and checks that it can be: the folder
// exists and may be written, the file is a regular file (or a device) that the
// user may write. Nothing is created or changed. A refusal names `path` and the
// reason, and sets ReadOnly when `policy` Replace would have allowed it.
struct SavePlan {
  FileOutcome Outcome;
  SaveTarget Target;
  bool ReadOnly = false;
};
SavePlan plan_save(const std::string& path, ReadOnlyFiles policy = ReadOnlyFiles::Refuse);

// The message of a save that failed, in one line: the file, what went wrong,
// the system's reason when `error` is not 0, and that the old file is kept.
FileOutcome save_failure(const std::string& path, const std::string& fault, int error);

}  // namespace kestrova
