// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <stdexcept>
#include <string>

namespace kestrova::cli {

// The files a command writes besides its document (--save, --pdf, --png,
// --spice). A command checks every path before its work and hands each file's
// bytes over as it makes them; the files reach the disk together, and only
// when the whole command succeeds. A failed or refused command leaves every
// file as it was.

// A file that cannot be written: one line on stderr, exit 1.
struct OutputFailure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Throws OutputFailure, naming the option and the reason, when `path` could
// not be written; touches nothing.
void check_output_path(const std::string& option, const std::optional<std::string>& path);

// Keeps `contents` to be written to `path` when the command succeeds.
void add_output_file(const std::string& option, const std::string& path, std::string contents);

// Keeps a page file made in memory; `failure`, when not empty, is why it could
// not be made, and is thrown as OutputFailure instead.
void add_rendered_file(const std::string& option, const std::string& path,
                       const std::string& failure, std::string& bytes);

// Writes the kept files, all or none, and forgets them. Returns an empty text,
// or the line that says which file failed and why.
std::string write_output_files();

// Forgets the kept files unwritten.
void discard_output_files();

}  // namespace kestrova::cli
