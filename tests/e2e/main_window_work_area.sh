#!/usr/bin/env bash
# The real zeko binary under Xvfb on a screen whose window manager keeps a
# part of it for panels: the default placement keeps the window 4 pels
# inside the work area stated for the current desktop (_NET_WORKAREA), title
# bar included, as it keeps it inside the screen where none is stated. On
# the bare server the script states the work areas of two desktops itself,
# the second one current; with a window manager it runs icewm, whose task
# bar takes the bottom of the screen. Both at 1 and at 2 device pixels to
# Qt's pixel, where the work area of device pixels is the Qt pixels wholly
# inside it.
set -euo pipefail
source "$(dirname "$0")/lib/harness.sh"
zeko=$build/zeko
# The window manager, when there is one, is icewm.
[ -z "${ZEKO_E2E_WM:-}" ] || ZEKO_E2E_WM=icewm

default_placements() {
  # The work area, once it is smaller than the 1280 x 1024 screen.
  panel_shown() { area=$(work_area); [ -n "$area" ] && [ "$area" != "0 0 1280 1024" ]; }
  if [ -z "${ZEKO_E2E_WM:-}" ]; then
    xprop -root -f _NET_WORKAREA 32c -set _NET_WORKAREA "0, 0, 1280, 1024, 51, 31, 1229, 967"
    xprop -root -f _NET_CURRENT_DESKTOP 32c -set _NET_CURRENT_DESKTOP 1
  fi
  poll 10 panel_shown || fail "no work area smaller than the screen"
  read -r left top width height <<< "$area"
  echo "work area: $area"
  for scale in 1 2; do
    QT_SCALE_FACTOR=$scale "$zeko" &
    pid=$!
    main=$(find_window "^ZEKO 1.2$") || fail "no main window at $scale"
    # The work area in Qt's pixels, 4 of them in on every side, in device
    # pixels again.
    qt_left=$(((left + scale - 1) / scale)) qt_top=$(((top + scale - 1) / scale))
    qt_right=$(((left + width) / scale)) qt_bottom=$(((top + height) / scale))
    expected="$(((qt_left + 4) * scale)) $(((qt_top + 4) * scale))"
    expected+=" $(((qt_right - qt_left - 8) * scale)) $(((qt_bottom - qt_top - 8) * scale))"
    expect_outer_frame "$main" "$expected" $((scale - 1))
    echo "scale $scale: outer frame $(outer_frame "$main") for $expected"
    kill "$pid"
    wait "$pid" || true
    gone "^ZEKO 1.2$" || fail "the main window stayed at $scale"
  done
}

start_x_server 1280x1024x24
drive default_placements
echo "PASS"
