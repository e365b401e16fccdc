// SPDX-License-Identifier: GPL-3.0-or-later
#include "sweep_progress.h"

#include <unistd.h>

#include <cstdio>
#include <string>

namespace kestrova::cli {

namespace {
// A sweep done within a second draws nothing. After that, redraws are at least 100 ms apart,
// except the one at done == total_, which skips that wait.
constexpr auto QuietPeriod = std::chrono::seconds(1);
constexpr auto RedrawPeriod = std::chrono::milliseconds(100);
constexpr int BarWidth = 40;
}  // namespace

SweepProgress::SweepProgress(std::size_t total, bool allowed)
    : total_(total),
      terminal_(allowed && isatty(STDERR_FILENO) == 1),
      start_(std::chrono::steady_clock::now()),
      last_(start_) {}

void SweepProgress::update(std::size_t done) {
  if (!terminal_ || total_ == 0) return;
  const auto now = std::chrono::steady_clock::now();
  if (now - start_ < QuietPeriod || (shown_ && now - last_ < RedrawPeriod && done < total_)) return;
  last_ = now;
  shown_ = true;
  // Integer division rounds down, so 39 of 41 points fill 40 * 39 / 41 = 38 cells and only done ==
  // total_ fills all 40.
  const int filled = static_cast<int>(BarWidth * done / total_);
  const std::string bar = std::string(filled, '#') + std::string(BarWidth - filled, '.');
  std::fprintf(stderr, "\rsweep [%s] %zu/%zu points", bar.c_str(), done, total_);
  std::fflush(stderr);
}

void SweepProgress::finish() {
  if (!shown_) return;
  // Goes back to column one and erases to the line's end.
  std::fprintf(stderr, "\r\033[K");
  std::fflush(stderr);
  shown_ = false;
}

}  // namespace kestrova::cli
