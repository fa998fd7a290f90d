#!/usr/bin/env bash
# The accelerator keys of the real zeko under Xvfb: each opens its dialog,
# lower and upper case (with Shift) alike, and Escape closes it; the key of
# a greyed item (Ctrl+F2 with one graph loaded) does nothing; the Graph
# dialog's every group is reached and set from the keyboard.
set -euo pipefail
source "$(dirname "$0")/lib/harness.sh"
zeko=$build/zeko
{ echo "#COLOR  RED"; for i in $(seq 0 20); do echo "$i $((i * 3))"; done; } > "$work/one.zko"

press_keys() {
  # Presses the key in the main window, expects a window of that title, and
  # closes it with Escape.
  expect_window() {
    xdotool windowfocus --sync "$main"
    xdotool key --clearmodifiers "$1"
    window=$(find_window "^$2\$") || fail "$1 opened no window \"$2\""
    xdotool windowfocus --sync "$window"
    xdotool key Escape
    gone "^$2\$" || fail "Escape did not close \"$2\""
    echo "$1: $2"
  }
  "$zeko" one.zko &
  pid=$!
  main=$(find_window "^ZEKO 1.2$") || fail "no main window"
  expect_window ctrl+o "Open"
  expect_window ctrl+shift+o "Open"
  expect_window ctrl+g "Graphic"
  expect_window ctrl+shift+g "Graphic"
  expect_window ctrl+F1 "Graph"
  expect_window ctrl+p "Print"
  expect_window ctrl+x "Export to bitmap file"
  # Graph 2 is greyed: its key does nothing, so the next key is served.
  xdotool windowfocus --sync "$main"
  xdotool key --clearmodifiers ctrl+F2
  expect_window ctrl+g "Graphic"
  # The Graph dialog from the keyboard alone: Tab reaches the line type and
  # the marker groups at their checked buttons, Down moves within each, and
  # Return presses the focused Save, which writes the style into the file.
  xdotool windowfocus --sync "$main"
  xdotool key --clearmodifiers ctrl+F1
  window=$(find_window "^Graph\$") || fail "ctrl+F1 opened no window \"Graph\""
  xdotool windowfocus --sync "$window"
  xdotool key Tab Down Tab Down Tab Tab Tab Return
  gone "^Graph\$" || fail "Return on Save did not close \"Graph\""
  poll 30 grep -q "^#LINE   INVISIBLE" one.zko || fail "the line type was not saved: $(head -3 one.zko)"
  grep -q "^#MARKER CROSS" one.zko || fail "the marker was not saved: $(head -3 one.zko)"
  grep -q "^#COLOR  RED" one.zko || fail "the colour changed: $(head -3 one.zko)"
  echo "keyboard: line type and marker saved"
  xdotool windowfocus --sync "$main"
  xdotool key --clearmodifiers alt+F4
  status=0
  wait "$pid" || status=$?
  [ "$status" = 0 ] || fail "exit status $status"
}

start_x_server 800x600x24
drive press_keys
echo "PASS"
