#!/usr/bin/env bash
# The installed package as a user meets it, each program run once from /usr/bin:
# the files are the .deb's, korvalo-cli answers a shoe's bets, korvalo shows its
# window, and korvalo-table, in a home of its own, shows its window, journals a
# coup in the user's data folder and quits cleanly on Ctrl+Q.
#   installed.sh <the .deb installed>
set -euo pipefail
deb=$1
scratch=$(mktemp -d)
source "$(dirname "$0")/../table/xsession.sh"
trap stop_all EXIT

version=$(dpkg-deb -f "$deb" Version)
status=$(dpkg-query -W -f='${Status} ${Version}' korvalo 2>/dev/null) || true
[ "$status" = "install ok installed $version" ] || fail "korvalo is not installed at $version: $status"
changed=$(dpkg --verify korvalo) || fail "dpkg --verify korvalo failed"
[ -z "$changed" ] || fail "installed files differ from the package's: $changed"
for program in korvalo korvalo-cli korvalo-table; do
    dpkg-deb --fsys-tarfile "$deb" | tar -xO "./usr/bin/$program" | cmp -s - "/usr/bin/$program" ||
        fail "/usr/bin/$program is not the one in $deb"
done

# A depleted eight-deck shoe by rank, standard rules: the figures the tested build gives.
expected="Rule set standard. Probability of each way a bet ends and its EV per unit staked, in percent; a push counts as a bet made.
bet          line  pays  probability        EV
banker       win   0.95      45.8832   -1.0192
             push     0       9.5087
             lose    -1      44.6082
player       win      1      44.6082   -1.2750
             push     0       9.5087
             lose    -1      45.8832
tie          win      8       9.5087  -14.4221
             lose    -1      90.4913
player_pair  win     11       7.4719  -10.3375
             lose    -1      92.5281
banker_pair  win     11       7.4719  -10.3375
             lose    -1      92.5281"
actual=$(/usr/bin/korvalo-cli --bets --rules standard 30 31 32 29 32 32 31 32 30 32 31 32 32) ||
    fail "korvalo-cli --bets ended with status $?"
[ "$actual" = "$expected" ] || fail "korvalo-cli --bets:
$(diff <(echo "$expected") <(echo "$actual"))"
echo "korvalo-cli --bets: the shoe's figures"

export HOME="$scratch/home"
mkdir -p "$HOME"
start_display

# korvalo has no way to quit but its window's close button, which needs a
# window manager: once its window is up and it still runs, it is stopped.
start_program /usr/bin/korvalo korvalo
[ "$(xdotool getwindowname "$window")" = Korvalo ] || fail "korvalo's window is \"$(xdotool getwindowname "$window")\""
sleep 1
kill -0 "$program_pid" 2>/dev/null || fail "korvalo ended after showing its window"
kill "$program_pid"
wait "$program_pid" 2>/dev/null || true
program_pid=
echo "korvalo: its window shown"

start_program /usr/bin/korvalo-table table
wait_for_title 1 1
# Player's natural 9 against Banker's 2: one coup, journaled before it is shown.
type_cards 4 k 5 2
wait_for_title 1 2
xdotool key --clearmodifiers ctrl+q
for _ in $(seq 100); do
    kill -0 "$program_pid" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$program_pid" 2>/dev/null && fail "korvalo-table did not quit on Ctrl+Q"
exit_status=0
wait "$program_pid" || exit_status=$?
program_pid=
[ "$exit_status" = 0 ] || fail "korvalo-table quit with status $exit_status"
journal="$XDG_DATA_HOME/Korvalo/korvalo-table/journal.sqlite"
[ -f "$journal" ] || fail "no journal in the user's data folder"
coups=$(journal_rows "$journal" "SELECT number, player_total, banker_total, winner FROM coup")
[ "$coups" = "1 9 2 player" ] || fail "coup rows: $coups"
echo "korvalo-table: its window shown, a coup journaled, quit with status 0"
