#!/usr/bin/env bash
# How long korvalo-table takes from its start to a window on the screen: the
# program is started again and again on a private X display, and the time
# from the start to the X server mapping its window (as xev sees it) is
# taken; the median and the slowest of the runs are printed. Each run starts
# with a journal of its own, as a first start would.
#   startup.sh <korvalo-table> [runs]
set -euo pipefail
binary=$1
runs=${2:-15}
scratch=$(mktemp -d)
xvfb_pid=
cleanup() {
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    wait 2>/dev/null || true
    rm -rf "$scratch"
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$scratch/display" 2>/dev/null &
xvfb_pid=$!
for _ in $(seq 100); do
    [ -s "$scratch/display" ] && break
    sleep 0.1
done
export DISPLAY=":$(cat "$scratch/display")"
unset QT_QPA_PLATFORM
export XDG_CONFIG_HOME="$scratch/config"

python3 - "$binary" "$runs" "$scratch" <<'PY'
import os, subprocess, sys, time

binary, runs, scratch = sys.argv[1], int(sys.argv[2]), sys.argv[3]
times = []
for run in range(runs):
    watch = subprocess.Popen(["xev", "-root", "-event", "substructure"],
                             stdout=subprocess.PIPE, text=True, bufsize=1)
    time.sleep(0.3)  # xev is listening before the program starts
    start = time.monotonic()
    program = subprocess.Popen([binary, "--database", "%s/run%d.sqlite" % (scratch, run)],
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    for line in watch.stdout:
        if line.startswith("MapNotify"):
            times.append((time.monotonic() - start) * 1000)
            break
    program.terminate()
    program.wait()
    watch.kill()
    watch.wait()
times.sort()
print("start to mapped window over %d runs: median %.1f ms, slowest %.1f ms"
      % (len(times), times[len(times) // 2], times[-1]))
PY
