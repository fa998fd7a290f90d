#!/usr/bin/env bash
# The real zeko binary under Xvfb on a screen of two device pixels to Qt's
# pixel (QT_SCALE_FACTOR=2): the chart is drawn at the screen's own pixels,
# so a graph line is one pixel wide in a screenshot, where a chart drawn at
# Qt's pixels and scaled up would show it two pixels wide. Before that, at
# 1.5 and 2 device pixels to Qt's pixel, the default placement puts the
# outer frame (a window manager's title bar and borders included) 4 of Qt's
# pixels inside the screen, as on a screen that is not scaled, to within
# one of Qt's pixels (2 device pixels): Qt places a window only by its own
# pixels, and a window manager's frame is device pixels.
set -euo pipefail
source "$(dirname "$0")/lib/harness.sh"
zeko=$build/zeko

# One red straight line, flatter than 45 degrees on the screen.
{ echo "#COLOR  RED"; echo "0 0"; echo "100 40"; } > "$work/line.zko"

scaled_screens() {
  # The 1200 x 900 screen is 800 x 600 of Qt's pixels at 1.5 and 600 x 450 at
  # 2: the frame is at 4, 4 of them, 8 smaller than the screen.
  for scale in 1.5 2; do
    QT_SCALE_FACTOR=$scale "$zeko" &
    pid=$!
    main=$(find_window "^ZEKO 1.2$") || fail "no main window at $scale"
    expected=$(awk -v s="$scale" 'BEGIN { printf "%d %d %d %d", 4 * s, 4 * s, 1200 - 8 * s, 900 - 8 * s }')
    expect_outer_frame "$main" "$expected" 2
    echo "scale $scale: outer frame $(outer_frame "$main") for $expected"
    kill "$pid"
    wait "$pid" || true
    gone "^ZEKO 1.2$" || fail "the main window stayed at $scale"
  done
  QT_SCALE_FACTOR=2 "$zeko" line.zko &
  pid=$!
  find_window "^ZEKO 1.2$" > /dev/null || fail "no main window"
  # The chart is there once the screenshot shows the red line.
  poll 30 screenshot_shows shot.png "#FF0000" || fail "the chart did not show"
  convert shot.png -fill black +opaque "#FF0000" -fill white -opaque "#FF0000" red.png
  kill "$pid"
  wait "$pid" || true
}

start_x_server 1200x900x24
drive scaled_screens

# Red pixels per column of the screenshot: the red mask averaged down to
# one row, each column's mean times the height.
height=$(identify -format %h "$work/red.png")
width=$(identify -format %w "$work/red.png")
counts=$(convert "$work/red.png" -channel R -separate -scale "${width}x1!" -depth 16 -compress none pgm:- |
  tail -n +4 | tr -s ' ' '\n' | awk -v h="$height" 'NF { c = int($1 * h / 65535 + 0.5); if (c > 0) print c }')
columns=$(grep -c . <<< "$counts" || true)
wide=$(grep -vcx 1 <<< "$counts" || true)
echo "columns with the line: $columns, of them wider than one pixel: $wide"
[ "$columns" -gt 800 ] || fail "the line spans only $columns columns of a 1200-pixel screen"
[ "$wide" -eq 0 ] || fail "the line is wider than one pixel in $wide columns"
echo "PASS"
