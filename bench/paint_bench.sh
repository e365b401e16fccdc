#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Times the desktop program from launch to the first paint of its cover against
# the smallest Qt Widgets program (bench/start/qt_hello.cpp) from launch to its
# first paint, launched in turn on the same X display, and prints min and
# median of each and their ratios. Both report the moment through
# KESTROVA_FIRST_PAINT (src/platform/first_paint.h) and quit.
# Usage: DISPLAY=:N bench/paint_bench.sh [build-dir] [launches]
# (an X server must run there, e.g. Xvfb :N with a window manager).
set -euo pipefail
build="${1:-build}"
launches="${2:-20}"
: "${DISPLAY:?set DISPLAY to a running X server}"
echo "display $DISPLAY; load average: $(cut -d' ' -f1-3 /proc/loadavg)"
KESTROVA_FIRST_PAINT=1 python3 - "$build/kestrova" "$build/bench/kestrova_qt_hello" "$launches" <<'PY'
import statistics, subprocess, sys, time
program, hello, launches = sys.argv[1], sys.argv[2], int(sys.argv[3])
times = {"kestrova to cover": [], "Qt hello": []}
def launch(command):
    start = time.monotonic_ns()
    done = subprocess.run([command], stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                          text=True, timeout=60)
    for line in done.stderr.splitlines():
        if line.startswith("first paint "):
            return (int(line.split()[2]) - start) / 1e6
    raise SystemExit(f"{command} reported no first paint: {done.stderr}")
for _ in range(launches):
    times["kestrova to cover"].append(launch(program))
    times["Qt hello"].append(launch(hello))
for name, t in times.items():
    print(f"{name:18s} min {min(t):7.1f} ms  median {statistics.median(t):7.1f} ms")
run, base = times["kestrova to cover"], times["Qt hello"]
print(f"{'ratio':18s} min {min(run) / min(base):7.2f}     median "
      f"{statistics.median(run) / statistics.median(base):7.2f}")
PY
