#!/usr/bin/env bash
# End to end: installs Korvalo into a scratch prefix, starts the installed
# korvalo-table on a private X display and types a whole shuffled eight-deck
# shoe with the keyboard alone, burn first, up to the coup after the cut card.
# The journal in the user's data folder must then hold every coup as the
# printed drawing chart deals it, and the title must say the shoe is over after its last coup.
#   smoke.sh <build folder> <folder for the screenshots>
set -euo pipefail
build=$1
out=$2
mkdir -p "$out"
scratch=$(mktemp -d)
here=$(dirname "$0")
source "$here/xsession.sh"
trap stop_all EXIT

prefix="$scratch/prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null
for file in bin/korvalo-table \
            share/applications/io.github.korvalo.KorvaloTable.desktop \
            share/metainfo/io.github.korvalo.KorvaloTable.metainfo.xml \
            share/icons/hicolor/32x32/apps/io.github.korvalo.KorvaloTable.xpm; do
    [ -f "$prefix/$file" ] || fail "not installed: $file"
done
grep -qx 'Exec=korvalo-table' "$prefix/share/applications/io.github.korvalo.KorvaloTable.desktop" ||
    fail "the desktop file does not start korvalo-table"

start_display
start_program "$prefix/bin/korvalo-table" table
xprop -id "$window" _NET_WM_ICON | grep -q 'Icon (32 x 32)' || fail "no 32x32 window icon"
# The first start opens an eight-deck shoe at once: shoe 1, coup 1.
wait_for_title 1 1

python3 "$here/shoe.py" 8 14 20261218 >"$scratch/shoe.txt"
keys=$(sed -n '1p' "$scratch/shoe.txt")
expected=$(sed '1,2d' "$scratch/shoe.txt")
coups=$(echo "$expected" | wc -l)

# The dealer turns up a 4 and burns four face down: those four are not in the deal.
type_cards b 4
# shellcheck disable=SC2086
type_cards $keys
wait_for_title 1 "$coups"
import -window "$window" "$out/korvalo-table-shoe-over.png" 2>/dev/null || true

journal="$XDG_DATA_HOME/Korvalo/korvalo-table/journal.sqlite"
[ -f "$journal" ] || fail "no journal in the user's data folder"
kill -0 "$program_pid" 2>/dev/null || fail "korvalo-table ended while typing"
actual=$(journal_rows "$journal" \
    "SELECT number, player_cards, banker_cards, player_total, banker_total, winner FROM coup ORDER BY number")
[ "$actual" = "$expected" ] || fail "coups differ from the chart's:
$(diff <(echo "$expected") <(echo "$actual") | head -20)"
burned=$(journal_rows "$journal" "SELECT count(*), min(rank) FROM card WHERE burned = 1")
[ "$burned" = "5 4" ] || fail "burned rows: $burned"
echo "typed $(echo "$keys" | wc -w) cards, $coups coups as the chart deals them"
