#!/usr/bin/env bash
# Zooming the real zeko's chart under Xvfb: three notches of the wheel at
# the centre of the chart and then a rectangle drawn with the left button
# each set the range that the Graphic dialog shows and Save options keeps;
# a click zooms nothing; Backspace goes back a step. The zoomed chart still
# shows its graph.
set -euo pipefail
source "$(dirname "$0")/lib/harness.sh"
zeko=$build/zeko
{ echo "#COLOR  RED"; for i in $(seq 0 100); do echo "$i $i"; done; } > "$work/line.zko"

# Any second shown window of zeko: a menu opened the second time is a
# window of the normal type, which menu_shown does not take for one.
two_windows() { [ "$(xdotool search --onlyvisible --class '^zeko$' | wc -l)" -ge 2 ]; }
one_window() { [ "$(xdotool search --onlyvisible --class '^zeko$' | wc -l)" -eq 1 ]; }

# The explicit x range that zeko.ini keeps, "from to", after the Graphic
# dialog has been opened and closed with OK (which reads its fields back)
# and Options, Save options chosen; fails unless "Use new axes values" is
# on.
saved_x_range() {
  rm -f zeko.ini
  xdotool windowfocus --sync "$main"
  xdotool key --clearmodifiers ctrl+g
  dialog=$(find_window "^Graphic\$") || fail "ctrl+g opened no Graphic dialog"
  xdotool windowfocus --sync "$dialog"
  xdotool key Return
  gone "^Graphic\$" || fail "Return did not close the Graphic dialog"
  xdotool windowfocus --sync "$main"
  xdotool key --clearmodifiers alt+o
  poll 30 two_windows || fail "Alt+O showed no menu"
  xdotool key s
  poll 30 test -s zeko.ini || fail "Save options wrote no zeko.ini"
  poll 30 one_window || fail "the menu stayed open"
  [ "$(od -A n -t d4 -j 56 -N 4 zeko.ini | tr -d ' ')" = 1 ] || fail "Use new axes values is off"
  od -A n -t f8 -j 92 -N 16 zeko.ini | awk '{ printf "%.4f %.4f\n", $1, $2 }'
}

zoom() {
  "$zeko" line.zko &
  pid=$!
  main=$(find_window "^ZEKO 1.2$") || fail "no main window"
  eval "$(xdotool getwindowgeometry --shell "$main")"
  xdotool windowfocus --sync "$main"
  xdotool mousemove --window "$main" $((WIDTH / 2)) $((HEIGHT / 2))
  xdotool click 4 click 4 click 4
  read -r from to <<< "$(saved_x_range)"
  echo "wheel: x $from to $to"
  awk -v f="$from" -v t="$to" 'BEGIN { w = t - f; exit !(w > 51.1 && w < 51.3 && f > 0 && t < 100) }' ||
    fail "three notches made x $from to $to, not 51.2 wide"
  # A rectangle over the middle of the chart, drawn from right to left.
  xdotool mousemove --window "$main" $((WIDTH * 3 / 5)) $((HEIGHT * 2 / 5)) mousedown 1
  xdotool mousemove --window "$main" $((WIDTH / 2)) $((HEIGHT / 2))
  xdotool mousemove --window "$main" $((WIDTH * 2 / 5)) $((HEIGHT * 3 / 5)) mouseup 1
  read -r from2 to2 <<< "$(saved_x_range)"
  echo "rectangle: x $from2 to $to2"
  awk -v f="$from" -v t="$to" -v f2="$from2" -v t2="$to2" \
    'BEGIN { exit !(f2 > f && t2 < t && t2 - f2 > (t - f) / 7 && t2 - f2 < (t - f) / 3) }' ||
    fail "the rectangle made x $from2 to $to2 inside $from to $to"
  # A click zooms nothing.
  xdotool mousemove --window "$main" $((WIDTH / 2)) $((HEIGHT / 2)) click 1
  [ "$(saved_x_range)" = "$from2 $to2" ] || fail "a click changed the range"
  poll 10 screenshot_shows zoomed.png "#FF0000" || fail "the zoomed chart shows no red graph"
  # Backspace goes back to the wheel's range.
  xdotool windowfocus --sync "$main"
  xdotool key BackSpace
  [ "$(saved_x_range)" = "$from $to" ] || fail "Backspace did not go back to $from $to"
  echo "back: x $from to $to"
  xdotool windowfocus --sync "$main"
  xdotool key --clearmodifiers alt+F4
  status=0
  wait "$pid" || status=$?
  [ "$status" = 0 ] || fail "exit status $status"
}

start_x_server 800x600x24
drive zoom
echo "PASS"
