#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Peak memory of a sweep as its grid grows: 10,000 and 100,000 DC-biased toroid
# points (100 inductances x 100 or 1,000 currents) in each output format, the
# document written to /dev/null. A sweep writes its points as they come, so the
# peak resident set (of the largest process: the parent or a worker, from
# /usr/bin/time -v) should stay flat while the output grows tenfold.
# Usage: bench/sweep_memory_bench.sh [build-dir] [jobs]
set -euo pipefail
cli="${1:-build}/kestrova-cli"
jobs="${2:-4}"
fixed=(--app dc-biased --peak-voltage 12 --output-voltage 5 --frequency 100
       --inductance 10:1000:10 --jobs "$jobs")
report=$(mktemp)
trap 'rm -f "$report"' EXIT
measure() {  # format current-range -> "peak-MB output-MB seconds"
  local bytes
  bytes=$(/usr/bin/time -v -o "$report" "$cli" sweep "${fixed[@]}" --current "$2" --format "$1" |
    wc -c)
  awk -v bytes="$bytes" '
    /Maximum resident set size/ { rss = $NF }
    /Elapsed \(wall clock\)/ { split($NF, t, ":"); secs = t[1] * 60 + t[2] }
    END { printf "%8.1f %9.1f %7.1f", rss / 1024, bytes / 1048576, secs }' "$report"
}
echo "workers: $jobs; load average: $(cut -d' ' -f1-3 /proc/loadavg)"
printf "%-6s %27s   %27s\n" "" "10^4 points" "10^5 points"
printf "%-6s %8s %9s %7s   %8s %9s %7s\n" format "peak MB" "output MB" seconds \
  "peak MB" "output MB" seconds
for format in json csv text; do
  printf "%-6s %s   %s\n" "$format" "$(measure "$format" 0.5:50:0.5)" \
    "$(measure "$format" 0.05:50:0.05)"
done
