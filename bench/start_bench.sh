#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Times a one-shot `kestrova-cli design` (its table, and the same as CSV)
# against a hello linked with the same libraries (bench/start/hello.cpp),
# launched in turn in one run so that all see the same machine, and prints min
# and median of each and their ratios to the hello's.
# Then times a one-worker sweep of 10,000 DC-biased toroid points against the
# design runs it holds (BM_SweepGridRuns, in process), per point.
# Usage: bench/start_bench.sh [build-dir] [launches]
set -euo pipefail
build="${1:-build}"
launches="${2:-60}"
cli="$build/kestrova-cli"
hello="$build/bench/kestrova_hello"
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
python3 - "$cli" "$hello" "$launches" <<'PY'
import statistics, subprocess, sys, time
cli, hello, launches = sys.argv[1], sys.argv[2], int(sys.argv[3])
design = [cli, "design", "--app", "dc-biased", "--inductance", "100", "--current", "5",
          "--peak-voltage", "12", "--output-voltage", "5", "--frequency", "100"]
commands = {
    "kestrova-cli design": design,
    "design --format csv": design + ["--format", "csv"],
    "hello": [hello],
}
times = {name: [] for name in commands}
for _ in range(launches):
    for name, command in commands.items():
        start = time.perf_counter()
        subprocess.run(command, stdout=subprocess.DEVNULL, check=True)
        times[name].append((time.perf_counter() - start) * 1000)
base = times["hello"]
for name, t in times.items():
    print(f"{name:22s} min {min(t):6.2f} ms  median {statistics.median(t):6.2f} ms  "
          f"ratio {min(t) / min(base):4.2f} / {statistics.median(t) / statistics.median(base):4.2f}")
PY
grid=(--app dc-biased --peak-voltage 12 --output-voltage 5 --frequency 100
      --current 0.5:50:0.5 --inductance 10:1000:10 --format csv --jobs 1)
best=""
for _ in 1 2 3; do
  start=$(date +%s.%N)
  "$cli" sweep "${grid[@]}" >/dev/null
  t=$(echo "$(date +%s.%N) - $start" | bc -l)
  if [[ -z "$best" ]] || (($(echo "$t < $best" | bc -l))); then best=$t; fi
done
runs=$("$build/bench/kestrova_bench" --benchmark_filter='^BM_SweepGridRuns$' \
  --benchmark_repetitions=3 --benchmark_format=json 2>/dev/null |
  python3 -c 'import json,sys; b=json.load(sys.stdin)["benchmarks"]; print(min(x["real_time"] for x in b if x.get("run_type")=="iteration"))')
per_point=$(echo "$best * 1000000 / 10000" | bc -l)
runs_per_point=$(echo "$runs * 1000 / 10000" | bc -l)
printf "one-worker sweep       %6.1f us a point; its runs %6.1f us a point; ratio %4.2f\n" \
  "$per_point" "$runs_per_point" "$(echo "$per_point / $runs_per_point" | bc -l)"
