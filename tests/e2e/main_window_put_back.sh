#!/usr/bin/env bash
# The real zeko binary under Xvfb, opening a large file: once the file dialog
# has gone, the screen shows the chart the window had (what the dialog
# covered is put back from the window's backing store) while the file loads and
# the new chart is drawn, and never the dialog's picture.
set -euo pipefail
source "$(dirname "$0")/lib/harness.sh"
zeko=$build/zeko

{ echo "#COLOR  RED"; for i in $(seq 0 40); do echo "$i $((i * i))"; done; } > "$work/small.zko"
"$build/bench/gen_datafile" 3000000 random "$work/large.zko"

open_large_file() {
  # Whether a screenshot (dialog.png) shows the dialog: more than 20000 pels
  # differ from the screen before it.
  dialog_drawn() {
    import -window root dialog.png
    [ "$(compare -metric AE before.png dialog.png null: 2>&1 || true)" -gt 20000 ]
  }
  "$zeko" small.zko &
  pid=$!
  main=$(find_window "^ZEKO 1.2$") || fail "no main window"
  poll 30 screenshot_shows before.png "#FF0000" || fail "the chart did not show"
  xdotool windowfocus --sync "$main"
  xdotool key --clearmodifiers ctrl+o
  dialog=$(find_window "^Open$") || fail "Ctrl+O opened no file dialog"
  xdotool windowfocus --sync "$dialog"
  xdotool type --delay 30 large.zko
  poll 30 dialog_drawn || fail "the dialog did not show"
  xdotool key Return
  # As soon as the dialog is off the screen.
  poll 30 no_window "^Open$" || fail "the file dialog stayed open"
  import -window root after.png
  kill "$pid"
  wait "$pid" || true
}

start_x_server 800x600x24
# On the bare server in both runs: under openbox the screen taken as the
# dialog goes can still show the dialog's picture (in some runs of a loaded
# machine), and the check is of what the program puts back.
ZEKO_E2E_WM='' drive open_large_file

# Pels that differ from the screen before the dialog, and from the screen
# with the dialog: the dialog's picture would match the second.
changed=$(compare -metric AE "$work/before.png" "$work/after.png" null: 2>&1 || true)
dialog=$(compare -metric AE "$work/before.png" "$work/dialog.png" null: 2>&1 || true)
stale=$(compare -metric AE "$work/dialog.png" "$work/after.png" null: 2>&1 || true)
echo "the dialog covered $dialog pels; after it: $changed differ from before, $stale from the dialog's screen"
[ "$stale" -gt $((dialog / 2)) ] || fail "the dialog's picture stayed on the screen"
echo "PASS"
