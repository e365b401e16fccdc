// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli_output_files.h"

#include <utility>
#include <vector>

#include "files/atomic_file.h"
#include "frontend/cli_text.h"

namespace kestrova::cli {

namespace {

// Collects the extra files of a command in memory and writes them together at its end. Options and
// Files are parallel: entry i of one belongs to entry i of the other, and add_output_file is the
// one place that appends to them. A run ends with either write_output_files or
// discard_output_files.
struct KeptFiles {
  std::vector<std::string> Options;
  std::vector<PendingFile> Files;
};

KeptFiles& kept() {
  static KeptFiles files;
  return files;
}

std::string failure_line(const std::string& option, const std::string& message) {
  return "kestrova-cli: " + option + ": " + printable(message);
}

}  // namespace

void check_output_path(const std::string& option, const std::optional<std::string>& path) {
  if (!path) return;
  const SavePlan plan = plan_save(*path);
  if (!plan.Outcome.Ok) throw OutputFailure(failure_line(option, plan.Outcome.Message));
}

void add_output_file(const std::string& option, const std::string& path, std::string contents) {
  kept().Options.push_back(option);
  kept().Files.push_back({path, std::move(contents)});
}

void add_rendered_file(const std::string& option, const std::string& path,
                       const std::string& failure, std::string& bytes) {
  // Throws before anything is kept; on success the caller's `bytes` are moved from.
  if (!failure.empty()) throw OutputFailure(failure_line(option, failure));
  add_output_file(option, path, std::move(bytes));
}

std::string write_output_files() {
  // Empties the store before writing, so nothing is carried over even when the write fails.
  const KeptFiles files = std::exchange(kept(), {});
  const FileOutcome written = write_files_atomically(files.Files);
  if (written.Ok) return {};
  // The message starts with the path of the file that failed.
  for (std::size_t i = 0; i < files.Files.size(); ++i)
    if (written.Message.rfind(files.Files[i].Path + ":", 0) == 0)
      return failure_line(files.Options[i], written.Message);
  // Reached when the message starts with no kept path, so no option can be named.
  return "kestrova-cli: " + printable(written.Message);
}

void discard_output_files() { kept() = {}; }

}  // namespace kestrova::cli
