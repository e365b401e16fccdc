#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Times a sweep of 10,000 DC-biased toroid points (100 inductances x 100
# currents) with 1, 2, 4 and every core, best of five runs each, and prints
# the throughput against one core. Usage: bench/sweep_bench.sh [build-dir]
set -euo pipefail
cli="${1:-build}/kestrova-cli"
cores=$(nproc)
args=(sweep --app dc-biased --peak-voltage 12 --output-voltage 5 --frequency 100
      --inductance 10:1000:10 --current 0.5:50:0.5 --format csv)
best_time() {
  local best=""
  for _ in 1 2 3 4 5; do
    local start end t
    start=$(date +%s.%N)
    "$cli" "${args[@]}" --jobs "$1" >/dev/null
    end=$(date +%s.%N)
    t=$(echo "$end - $start" | bc -l)
    if [[ -z "$best" ]] || (( $(echo "$t < $best" | bc -l) )); then best=$t; fi
  done
  echo "$best"
}
echo "cores on this machine: $cores; load average: $(cut -d' ' -f1-3 /proc/loadavg)"
one=$(best_time 1)
printf "%6s %9s %9s %12s\n" workers seconds speedup "per worker"
for jobs in 1 2 4 "$cores"; do
  t=$([[ $jobs == 1 ]] && echo "$one" || best_time "$jobs")
  speedup=$(echo "$one / $t" | bc -l)
  printf "%6d %9.3f %9.2f %12.2f\n" "$jobs" "$t" "$speedup" "$(echo "$speedup / $jobs" | bc -l)"
done
