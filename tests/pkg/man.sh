#!/usr/bin/env bash
# A man page as man reads it: no warning from groff or man. Given the program,
# the page names exactly the long options its --help gives, neither more nor fewer.
#   man.sh <man page> [program]
set -euo pipefail
page=$1
program=${2:-}

warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 \
    man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null)
[ -z "$warnings" ] || { echo "FAIL: $page: $warnings" >&2; exit 1; }
[ -n "$program" ] || exit 0

long_options() {
    grep -o -- '--[a-z][a-z0-9-]*' | sort -u
}
from_help=$("$program" --help | long_options)
[ -n "$from_help" ] || { echo "FAIL: $program --help names no option" >&2; exit 1; }
# In the page's source a minus is written \-.
from_page=$(sed 's/\\-/-/g' "$page" | long_options)
if [ "$from_help" != "$from_page" ]; then
    echo "FAIL: $page and $program --help differ (< --help only, > page only):" >&2
    diff <(echo "$from_help") <(echo "$from_page") | grep '^[<>]' >&2
    exit 1
fi
echo "$(echo "$from_help" | wc -l) options, the same in $page as in --help"
