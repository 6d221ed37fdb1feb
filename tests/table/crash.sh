#!/usr/bin/env bash
# The journal survives kill -9: types a burn and two and a half coups into the
# real program on a private X display, waits until the window shows them,
# kills the program without warning, starts it again and checks that it
# reopened the same shoe at the same coup; then deals on, quits, and compares
# every row of the journal with the cards typed.
#   crash.sh <korvalo-table>
set -euo pipefail
binary=$1
scratch=$(mktemp -d)
source "$(dirname "$0")/xsession.sh"
trap stop_all EXIT
journal="$scratch/journal.sqlite"

start_display
start_program "$binary" first --database "$journal"
wait_for_title 1 1
# Burn mode, a 3 shown with three face down; then 4 K 5 2 (Player's natural
# 9), 3 2 3 3 4 (Player stands on 6, Banker draws), and A 2 of the third coup.
type_cards b 3 4 k 5 2 3 2 3 3 4 a 2
wait_for_title 1 3
sleep 0.2
kill -9 "$program_pid"
wait "$program_pid" 2>/dev/null || true
program_pid=

start_program "$binary" second --database "$journal"
wait_for_title 1 3
# The rest of the third coup: Player's 2, Banker's A, Player's K, Banker's 5.
type_cards 2 a k 5
wait_for_title 1 4
# One card undone and dealt again with its other name.
type_cards BackSpace t
sleep 0.3
xdotool key --clearmodifiers ctrl+q
for _ in $(seq 100); do
    kill -0 "$program_pid" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$program_pid" 2>/dev/null && fail "the program did not quit on Ctrl+Q"
program_pid=

expected_cards="1 3 1 - -
2 - 1 - -
3 - 1 - -
4 - 1 - -
5 4 0 1 P1
6 K 0 1 B1
7 5 0 1 P2
8 2 0 1 B2
9 3 0 2 P1
10 2 0 2 B1
11 3 0 2 P2
12 3 0 2 B2
13 4 0 2 B3
14 A 0 3 P1
15 2 0 3 B1
16 2 0 3 P2
17 A 0 3 B2
18 K 0 3 P3
19 10 0 3 B3"
cards=$(journal_rows "$journal" "SELECT seq, rank, burned, coup, slot FROM card ORDER BY seq")
[ "$cards" = "$expected_cards" ] || fail "card rows:
$cards"
expected_coups="1 4 5 K 2 9 2 player
2 3 3 2 3 4 6 9 banker
3 A 2 K 2 A 10 3 3 tie"
coups=$(journal_rows "$journal" \
    "SELECT number, player_cards, banker_cards, player_total, banker_total, winner FROM coup ORDER BY number")
[ "$coups" = "$expected_coups" ] || fail "coup rows:
$coups"
shoes=$(journal_rows "$journal" "SELECT count(*), min(id) FROM shoe WHERE ended IS NULL")
[ "$shoes" = "1 1" ] || fail "open shoes: $shoes"
echo "journal intact after kill -9"
