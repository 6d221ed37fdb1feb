#!/usr/bin/env bash
# End to end: installs Korvalo into a scratch prefix, starts the installed
# program on a private X display, clicks Calculate as a user would, checks that
# the gauge filled and the program is still there, and keeps screenshots.
#   smoke.sh <build folder> <folder for the screenshots>
set -euo pipefail
build=$1
out=$2
mkdir -p "$out"
rm -f "$out"/*.png
scratch=$(mktemp -d)
xvfb_pid=
korvalo_pid=

cleanup() {
    [ -n "$korvalo_pid" ] && kill "$korvalo_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$scratch"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    [ -f "$out/korvalo.log" ] && sed 's/^/korvalo: /' "$out/korvalo.log" >&2
    exit 1
}

# Red and blue of one pixel of a screenshot, as "r b".
pixel() {
    convert "$1" -format "%[fx:int(255*p{$2,$3}.r)] %[fx:int(255*p{$2,$3}.b)]" info:
}

# Whether a region of a screenshot has any dark pixel (text, say): 1 if so, else 0.
ink() {
    convert "$1" -crop "$2" +repage -colorspace Gray -threshold 50% -format '%[fx:1-minima]' info:
}

cmake --install "$build" --prefix "$scratch/prefix" >/dev/null
for file in bin/korvalo \
            share/applications/io.github.korvalo.Korvalo.desktop \
            share/metainfo/io.github.korvalo.Korvalo.metainfo.xml \
            share/icons/hicolor/32x32/apps/io.github.korvalo.Korvalo.xpm; do
    [ -f "$scratch/prefix/$file" ] || fail "not installed: $file"
done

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

"$scratch/prefix/bin/korvalo" >"$out/korvalo.log" 2>&1 &
korvalo_pid=$!
window=$(timeout 60 xdotool search --sync --onlyvisible --name '^Korvalo$' | head -n 1) ||
    fail "no Korvalo window appeared"

# Without a window manager there is no frame: the window is the designed outer size.
eval "$(xdotool getwindowgeometry --shell "$window")"
[ "$X,$Y,$WIDTH,$HEIGHT" = "192,107,389,181" ] || fail "window at $X,$Y size ${WIDTH}x$HEIGHT"
xprop -id "$window" _NET_WM_ICON | grep -q 'Icon (32 x 32)' || fail "no 32x32 window icon"

import -window "$window" "$out/korvalo-start.png"
read -r red blue <<<"$(pixel "$out/korvalo-start.png" 20 128)"
[ "$blue" -lt $((red + 40)) ] || fail "the gauge is filled before any calculation"
[ "$(ink "$out/korvalo-start.png" 160x120+188+6)" = 0 ] || fail "the result box is not empty at start"

# BtnCal sits at 144,80 and is 33 x 25.
xdotool mousemove --window "$window" 160 92 click 1

# Done once the gauge is navy to its right end and the result box shows text.
shot="$out/korvalo-after-calculate.png"
done=
for _ in $(seq 120); do
    import -window "$window" "$shot"
    read -r red blue <<<"$(pixel "$shot" 172 128)"
    if [ "$blue" -gt 100 ] && [ "$red" -lt 40 ] && [ "$(ink "$shot" 160x120+188+6)" = 1 ]; then
        done=yes
        break
    fi
    sleep 0.5
done
[ -n "$done" ] || fail "no finished calculation on screen after the click"

kill -0 "$korvalo_pid" 2>/dev/null || fail "korvalo ended after the click"
xdotool search --onlyvisible --name '^Korvalo$' | grep -qx "$window" || fail "the window is gone"
echo "screenshot: $shot"
