#!/usr/bin/env bash
# The real zeko binary under Xvfb: started on a data file, a second file
# opened with Ctrl+O, the options saved from the menu, then closed with
# Alt+F4. Checks the chart's pixels in a screenshot, the 196-byte zeko.ini
# with the window's placement, and the exit status 0.
set -euo pipefail
build=$(cd "${1:?build folder}" && pwd)
zeko=$build/zeko
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Two graphs: a red rising line and a blue falling one.
{ echo "#COLOR  RED"; for i in $(seq 0 40); do echo "$i $((i * i))"; done; } > "$work/first.zko"
{ echo "#COLOR  BLUE"; for i in $(seq 0 40); do echo "$i $((1600 - i * i))"; done; } > "$work/second.zko"

cat > "$work/drive.sh" <<'DRIVE'
set -euo pipefail
zeko=$1
source "$2"
cd "$(dirname "$0")"
"$zeko" first.zko &
pid=$!
main=$(find_window "^ZEKO 1.2$") || fail "no main window"
sleep 1
xdotool windowfocus --sync "$main"
xdotool key --clearmodifiers ctrl+o
dialog=$(find_window "^Open$") || fail "Ctrl+O opened no file dialog"
xdotool windowfocus --sync "$dialog"
sleep 1
xdotool type --delay 30 second.zko
xdotool key Return
gone "^Open$" || fail "the file dialog stayed open"
save_options "$main"
sleep 1
import -window root shot.png
xdotool windowfocus --sync "$main"
xdotool key --clearmodifiers alt+F4
status=0
wait "$pid" || status=$?
echo "$status" > status
DRIVE

xvfb-run -a -s "-screen 0 800x600x24" bash "$work/drive.sh" "$zeko" "$(cd "$(dirname "$0")" && pwd)/lib/windows.sh"

status=$(cat "$work/status")
[ "$status" = 0 ] || { echo "FAIL: exit status $status, not 0"; exit 1; }

# The chart: mostly the light grey background, with both graphs drawn.
pixels=$(convert "$work/shot.png" -depth 8 txt:- | tail -n +2)
count() { grep -c "#$1" <<< "$pixels" || true; }
grey=$(count CCCCCC)
red=$(count FF0000)
blue=$(count 0000FF)
echo "grey $grey red $red blue $blue"
[ "$grey" -gt 200000 ] || { echo "FAIL: the client area is not light grey"; exit 1; }
[ "$red" -gt 100 ] || { echo "FAIL: the first graph (red) is missing"; exit 1; }
[ "$blue" -gt 100 ] || { echo "FAIL: the second graph (blue) is missing"; exit 1; }

# zeko.ini: 196 bytes, the magic, and the default placement of an 800x600
# screen (4, 4, 792, 592) marked valid.
size=$(stat -c %s "$work/zeko.ini")
[ "$size" = 196 ] || { echo "FAIL: zeko.ini has $size bytes"; exit 1; }
[ "$(head -c 8 "$work/zeko.ini")" = "ZEKO.INI" ] || { echo "FAIL: wrong magic"; exit 1; }
placement=$(od -A n -t d4 -j 8 -N 4 "$work/zeko.ini" | tr -s ' ')
window=$(od -A n -t d2 -j 12 -N 8 "$work/zeko.ini" | tr -s ' ')
echo "placementValid$placement window$window"
[ "$placement" = " 1" ] || { echo "FAIL: placement not marked valid"; exit 1; }
[ "$window" = " 4 4 792 592" ] || { echo "FAIL: placement $window"; exit 1; }
echo "PASS"
