#!/usr/bin/env bash
# The real zeko binary under Xvfb on a 1280 x 1024 screen, started from
# options saved with the window elsewhere: on a second screen at its right,
# as the default of a 3840 x 2160 screen, at the largest size there is and
# with the title bar above the screen. Each time the whole outer frame comes
# onto the screen (4 pels in where it reached out, sized down where it was
# larger); placements that fit, one of them in the corner, open exactly as
# saved. A width or height too small to use (0, below 0) opens as the
# default's on that axis. The options file is one that Save options wrote,
# with the placement put in.
set -euo pipefail
source "$(dirname "$0")/lib/harness.sh"
zeko=$build/zeko

restore_placements() {
  "$zeko" &
  pid=$!
  main=$(find_window "^ZEKO 1.2$") || fail "no main window"
  save_options "$main"
  xdotool key --clearmodifiers alt+F4
  wait "$pid" || true
  mv zeko.ini saved.ini

  # Each line: the saved x, y, cx and cy (from the lower left corner), then
  # the outer frame expected on the screen (left, top, width, height).
  while read -r x y cx cy frame; do
    cp saved.ini zeko.ini
    perl -e 'print pack("s<4", @ARGV)' -- "$x" "$y" "$cx" "$cy" | dd of=zeko.ini bs=1 seek=12 conv=notrunc status=none
    "$zeko" &
    pid=$!
    main=$(find_window "^ZEKO 1.2$") || fail "no main window for $x $y $cx $cy"
    expect_outer_frame "$main" "$frame"
    echo "saved $x $y $cx $cy: outer frame $frame"
    kill "$pid"
    wait "$pid" || true
    gone "^ZEKO 1.2$" || fail "the main window stayed"
  done <<'PLACEMENTS'
1400 60 600 400 676 564 600 400
4 4 3832 2152 4 4 1272 1016
0 0 32767 32767 4 4 1272 1016
100 800 600 400 100 4 600 400
-700 -500 300 200 4 820 300 200
100 60 600 400 100 564 600 400
680 624 600 400 680 0 600 400
100 60 0 400 4 564 1272 400
100 60 600 -5 100 4 600 1016
PLACEMENTS
}

start_x_server 1280x1024x24
drive restore_placements
echo "PASS"
