#!/usr/bin/env bash
# End to end: three clients feed three tables of the real korvalo-table at
# once through its card feed, on a private X display, with a shuffled
# eight-deck shoe each. Meanwhile a fourth client naming a table that is being
# fed must be refused. The journal must then hold every card of each table in
# the slot and coup the printed drawing chart gives it, and every complete coup,
# before and after the program is quit with Ctrl+Q.
#   feed.sh <korvalo-table> <source folder>
set -euo pipefail
binary=$1
source_dir=$2
scratch=$(mktemp -d)
here=$(dirname "$0")
source "$here/xsession.sh"
feeders=()
stop_feeders() {
    local pid
    for pid in "${feeders[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    stop_all
}
trap stop_feeders EXIT
# The table names and the shoes' files are UTF-8 whatever the locale says.
export PYTHONUTF8=1
shoes="python3 $here/feed_shoes.py"
replay="$source_dir/contrib/feed-shoe.py"

start_display
export XDG_RUNTIME_DIR="$scratch/runtime"
mkdir -m 0700 "$XDG_RUNTIME_DIR"
feed="$XDG_RUNTIME_DIR/korvalo-table/feed"
journal="$XDG_DATA_HOME/Korvalo/korvalo-table/journal.sqlite"

start_program "$binary" table
for _ in $(seq 600); do
    [ -S "$feed" ] && break
    kill -0 "$program_pid" 2>/dev/null || fail "korvalo-table ended before its feed was up"
    sleep 0.1
done
[ -S "$feed" ] || fail "no feed socket at \$XDG_RUNTIME_DIR/korvalo-table/feed"

# Anyone else who could reach the socket could deal into the user's tables.
me=$(id -u)
for path in "$(dirname "$feed")" "$feed"; do
    read -r mode owner <<<"$(stat -c '%a %u' "$path")"
    [ "$owner" = "$me" ] || fail "$path belongs to user $owner"
    (( (8#$mode & 8#077) == 0 )) || fail "$path has mode $mode: open to group or others"
done
status=0
$shoes listening "$program_pid" "$feed" >"$scratch/listening.out" || status=$?
case $status in
    0) cat "$scratch/listening.out" ;;
    3) echo "skipped the network check: $(cat "$scratch/listening.out")" ;;
    *) fail "$(cat "$scratch/listening.out")" ;;
esac

tables=("Evo A" "百家樂 B" "Speed C")
# Seeds whose shoes, between them, reach every edge of the drawing chart.
seeds=(93 1589 2317)
wanted=(300 280 310)
for i in 0 1 2; do
    $shoes deal "${seeds[$i]}" "${wanted[$i]}" "$scratch/shoe$i.txt" "$scratch/expected$i.json"
done
$shoes covers "$scratch"/expected{0,1,2}.json 2>"$scratch/covers.log" || fail "$(cat "$scratch/covers.log")"
# Tables mixed up in the journal would go unseen with the same shoe at two of them.
[ "$(md5sum "$scratch"/shoe{0,1,2}.txt | cut -d ' ' -f 1 | sort -u | wc -l)" = 3 ] ||
    fail "two seeds gave the same shoe"

# The first table is fed as fast as the feed answers; the pauses of the others
# keep them being fed side by side, the middle one long enough to be still
# being fed when the fourth client asks for it.
delays=(0 0.03 0.01)
started=$(date +%s)
for i in 0 1 2; do
    python3 "$replay" --delay "${delays[$i]}" "${tables[$i]}" "$scratch/shoe$i.txt" \
        >"$scratch/feeder$i.log" 2>&1 &
    feeders+=("$!")
done

slow="${tables[1]}"
slow_lines=$(wc -l <"$scratch/shoe1.txt")
$shoes wait-cards "$journal" "$slow" 1 120 >/dev/null ||
    fail "the slow feeder's first event never reached the journal"
status=0
echo "# nothing" | python3 "$replay" "$slow" - >"$scratch/intruder.log" 2>&1 || status=$?
# The slow feeder hangs up only after the answer to its last line, and each
# line is journalled before it is answered: rows still to come mean it was
# connected all through the fourth client's attempt.
during=$($shoes wait-cards "$journal" "$slow" "$slow_lines" 0 || true)
[ "$during" -lt "$slow_lines" ] ||
    fail "the slow feeder was done before the fourth client asked; nothing was shown"
[ "$status" = 1 ] || fail "a fourth client on a table being fed exited $status"
grep -q "^feed-shoe: table $slow: error " "$scratch/intruder.log" ||
    fail "the fourth client was not refused: $(cat "$scratch/intruder.log")"

for i in 0 1 2; do
    status=0
    wait "${feeders[$i]}" || status=$?
    [ "$status" = 0 ] || fail "the feeder of ${tables[$i]} exited $status: $(cat "$scratch/feeder$i.log")"
done
feeders=()
echo "fed three tables at once in $(( $(date +%s) - started )) s"

# Its feeder gone, the table is free again.
echo "# again" | python3 "$replay" "$slow" - >"$scratch/after.log" 2>&1 ||
    fail "a table whose feeder left stayed taken: $(cat "$scratch/after.log")"

check_journal() {
    local i
    for i in 0 1 2; do
        if ! $shoes check "$journal" "${tables[$i]}" "$scratch/expected$i.json" 2>&1 |
                sed "s/^/$1: /" >>"$scratch/check.log"; then
            fail "$1: the journal does not hold what ${tables[$i]} was fed:
$(tail -n 1 "$scratch/check.log")"
        fi
    done
}
kill -0 "$program_pid" 2>/dev/null || fail "korvalo-table ended while fed"
check_journal "while running"

xdotool windowfocus --sync "$window" 2>/dev/null || true
xdotool key --clearmodifiers ctrl+q
for _ in $(seq 300); do
    kill -0 "$program_pid" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$program_pid" 2>/dev/null && fail "the program did not quit on Ctrl+Q"
status=0
wait "$program_pid" || status=$?
program_pid=
[ "$status" = 0 ] || fail "korvalo-table exited $status on Ctrl+Q"
check_journal "after quitting"
[ ! -e "$feed" ] || fail "the feed's socket is left behind after quitting"
cat "$scratch/check.log"
echo "the fourth client: $(cat "$scratch/intruder.log")"
