#!/usr/bin/env bash
# The window as a screen reader meets it: the program on a private X display
# and a private session bus, with Qt's accessibility bridge on; the controls
# are read back over AT-SPI, by role and name, as Orca would announce them.
#   accessibility.sh <korvalo program>     (PYTHON: one with pyatspi, default /usr/bin/python3)
set -euo pipefail
program=$1
python=${PYTHON:-/usr/bin/python3}
scratch=$(mktemp -d)
xvfb_pid=

cleanup() {
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$scratch"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# A display of our own: Xvfb picks a free number and writes it to fd 3.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$scratch/display" 2>"$scratch/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do
    [ -s "$scratch/display" ] && break
    sleep 0.1
done
[ -s "$scratch/display" ] || fail "Xvfb did not start: $(cat "$scratch/xvfb.log")"
export DISPLAY=":$(cat "$scratch/display")"
unset QT_QPA_PLATFORM
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 LC_ALL=C.UTF-8

# Role and name of every control, in the window's order of children.
cat >"$scratch/expected" <<'NAMES'
spin button: A
spin button: 2
spin button: 3
spin button: 4
spin button: 5
spin button: 6
spin button: 7
spin button: 8
spin button: 9
spin button: 10, J, Q, K
push button: 算牌
text: 結果
slider: 不透明度
check box: 最頂
progress bar: 進度
NAMES

cat >"$scratch/read.py" <<'PYTHON'
import sys
import time

import pyatspi

ROLES = {"spin button", "push button", "text", "slider", "check box", "progress bar"}

def controls():
    for app in pyatspi.Registry.getDesktop(0):
        if app is None or app.name != "korvalo":
            continue
        for window in app:
            if window is None:
                continue
            return [f"{c.getRoleName()}: {c.name}" for c in window
                    if c is not None and c.getRoleName() in ROLES]
    return []

expected = open(sys.argv[1], encoding="utf-8").read().splitlines()
seen = []
# The bridge registers the program and then its window; wait for both.
deadline = time.time() + 30
while time.time() < deadline:
    seen = controls()
    if seen == expected:
        sys.exit(0)
    time.sleep(0.2)
print("\n".join(seen or ["(no window on the accessibility bus)"]))
sys.exit(1)
PYTHON

# The session bus starts the accessibility bus and its registry on demand.
dbus-run-session -- bash -c '
    "$1" >"$2/korvalo.log" 2>&1 &
    korvalo=$!
    "$3" "$2/read.py" "$2/expected" >"$2/seen"
    status=$?
    kill "$korvalo"
    wait "$korvalo" 2>/dev/null
    exit $status
' read-names "$program" "$scratch" "$python" >"$scratch/bus.log" 2>&1 ||
    fail "the controls as read over AT-SPI:
$(cat "$scratch/seen")
expected:
$(cat "$scratch/expected")"
echo "every control named"
