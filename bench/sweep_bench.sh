#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Times a sweep of 10,000 DC-biased toroid points (100 inductances x 100
# currents) with 1, 2, 4 and every core, best of five runs each, and prints the
# throughput against one core. On a shared machine the cores are not all free,
# so it also times the same grid cut into N independent one-worker sweeps run
# side by side: the most any parallel sweep could get from the machine at that
# moment. Usage: bench/sweep_bench.sh [build-dir]
set -euo pipefail
cli="${1:-build}/kestrova-cli"
cores=$(nproc)
fixed=(--app dc-biased --peak-voltage 12 --output-voltage 5 --frequency 100
       --current 0.5:50:0.5 --format csv)
seconds() {
  local start end
  start=$(date +%s.%N)
  "$@"
  end=$(date +%s.%N)
  echo "$end - $start" | bc -l
}
sweep() { "$cli" sweep "${fixed[@]}" --inductance 10:1000:10 --jobs "$1" >/dev/null; }
# N one-worker sweeps, the k-th taking every N-th inductance from 10 (k + 1).
independent() {
  local n=$1 k
  for ((k = 0; k < n; ++k)); do
    "$cli" sweep "${fixed[@]}" --inductance "$((10 * (k + 1))):1000:$((10 * n))" --jobs 1 \
      >/dev/null &
  done
  wait
}
best() {
  local best="" t
  for _ in 1 2 3 4 5; do
    t=$(seconds "$@")
    if [[ -z "$best" ]] || (($(echo "$t < $best" | bc -l))); then best=$t; fi
  done
  echo "$best"
}
echo "cores on this machine: $cores; load average: $(cut -d' ' -f1-3 /proc/loadavg)"
one=$(best sweep 1)
printf "%7s %8s %8s %10s %12s %10s\n" workers seconds speedup "per worker" "independent" "of machine"
for jobs in 1 2 4 "$cores"; do
  t=$([[ $jobs == 1 ]] && echo "$one" || best sweep "$jobs")
  ideal=$([[ $jobs == 1 ]] && echo "$one" || best independent "$jobs")
  speedup=$(echo "$one / $t" | bc -l)
  printf "%7d %8.3f %8.2f %10.2f %12.3f %10.2f\n" "$jobs" "$t" "$speedup" \
    "$(echo "$speedup / $jobs" | bc -l)" "$ideal" "$(echo "$ideal / $t" | bc -l)"
done
