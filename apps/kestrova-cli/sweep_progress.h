// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <cstddef>

namespace kestrova::cli {

// A one-line progress bar on stderr for a long sweep. It stays silent when
// stderr is not a terminal, and until the sweep has run for a second, so short
// sweeps and pipelines see nothing.
class SweepProgress {
 public:
  // `allowed` false keeps it silent anyway (the document goes to that terminal).
  SweepProgress(std::size_t total, bool allowed);
  void update(std::size_t done);
  // Removes the bar, leaving the terminal line as it was.
  void finish();

 private:
  std::size_t total_;
  bool terminal_;
  bool shown_ = false;
  std::chrono::steady_clock::time_point start_, last_;
};

}  // namespace kestrova::cli
