# Shared by the table's X tests: a private X display, the program started on
# it and found by its title, keys typed into it, and its journal read back.
# The caller sets $scratch and sources this file.

xvfb_pid=
program_pid=

stop_all() {
    [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$scratch"
}

fail() {
    echo "FAIL: $*" >&2
    for log in "$scratch"/*.log; do
        [ -f "$log" ] && sed "s|^|$(basename "$log"): |" "$log" >&2
    done
    exit 1
}

# A display of our own: Xvfb picks a free number and writes it to fd 3.
start_display() {
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$scratch/display" \
        2>"$scratch/xvfb.log" &
    xvfb_pid=$!
    for _ in $(seq 100); do
        [ -s "$scratch/display" ] && break
        sleep 0.1
    done
    [ -s "$scratch/display" ] || fail "Xvfb did not start"
    export DISPLAY=":$(cat "$scratch/display")"
    unset QT_QPA_PLATFORM
    # Settings and the default journal live in the scratch folder, not in the user's.
    export XDG_CONFIG_HOME="$scratch/config" XDG_DATA_HOME="$scratch/data"
}

# start_program <binary> <log name> [arguments...]: sets $program_pid and $window.
start_program() {
    local binary=$1 log=$2
    shift 2
    "$binary" "$@" >"$scratch/$log.log" 2>&1 &
    program_pid=$!
    window=$(timeout 60 xdotool search --sync --onlyvisible --name '^Korvalo' | head -n 1) ||
        fail "no Korvalo window appeared"
    xdotool windowfocus --sync "$window" 2>/dev/null || true
}

# The numbers in the window's title: shoe first, coup last, in any language.
title_numbers() {
    xdotool getwindowname "$window" | grep -o '[0-9]\+' | tr '\n' ' '
}

# type_cards <keys...>: each key as a user presses it, with a pause for the window.
type_cards() {
    local key
    for key in "$@"; do
        xdotool key --clearmodifiers "$key"
        sleep 0.05
    done
}

# wait_for_title <shoe> <coup>: the title names them within ten seconds.
wait_for_title() {
    local numbers
    for _ in $(seq 100); do
        read -ra numbers <<<"$(title_numbers)"
        [ "${numbers[0]:-}" = "$1" ] && [ "${numbers[-1]:-}" = "$2" ] && return 0
        sleep 0.1
    done
    fail "title \"$(xdotool getwindowname "$window")\" never named shoe $1, coup $2"
}

# journal_rows <file> <sql>: one line per row, fields separated by spaces, NULL as "-".
journal_rows() {
    python3 - "$1" "$2" <<'PY'
import sqlite3, sys
db = sqlite3.connect("file:%s?mode=ro" % sys.argv[1], uri=True)
for row in db.execute(sys.argv[2]):
    print(" ".join("-" if v is None else str(v) for v in row))
PY
}
