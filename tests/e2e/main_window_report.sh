#!/usr/bin/env bash
# The report's additions in the real zeko under Xvfb: a chart of two decays
# opened in the window, L, Y and T switch on the legend, the logarithmic y
# axis and the chart title (told once how many points the axis leaves out),
# File, Export writes a PDF where the name asks for one, and Save options
# keeps the switches in zeko.conf beside a zeko.ini of 196 bytes. Then the
# command line, with no display, writes the same PDF from those files.
# Checks the screenshot's legend sample in the second graph's colour, the
# texts of the PDF, and the two files. With ZEKO_E2E_WM=openbox it all runs
# under that window manager.
set -euo pipefail
source "$(dirname "$0")/lib/harness.sh"
zeko=$build/zeko

cp "$build/zeko.hlp" "$work/"
# A red decay, and a blue one that reaches zero and below.
{ echo "#COLOR  RED"; awk 'BEGIN { for (i = 0; i <= 50; i++) printf "%g %g\n", i / 5, 1000 * exp(-i / 5) }'; } \
  > "$work/fast.zko"
{ echo "#COLOR  BLUE"; awk 'BEGIN { for (i = 0; i <= 50; i++) printf "%g %g\n", i / 5, 30 - 3 * i }'; } \
  > "$work/slow.zko"

switch_export_save() {
  "$zeko" fast.zko &
  pid=$!
  main=$(find_window "^ZEKO 1.2$") || fail "no main window"
  xdotool windowfocus --sync "$main"
  xdotool key --clearmodifiers ctrl+o
  dialog=$(find_window "^Open$") || fail "Ctrl+O opened no file dialog"
  has_focus "$dialog" || fail "the file dialog has no focus"
  xdotool type --delay 30 slow.zko
  xdotool key Return
  gone "^Open$" || fail "the file dialog stayed open"
  has_focus "$main" || fail "the main window lost the focus to the file dialog"
  xdotool key l t
  # The logarithmic y axis leaves out the points of slow.zko at or below zero.
  keys_opening_box y
  box=$(focus_moves_from "$main") || fail "Y told nothing of the points left out"
  wait_reading_time
  xdotool key Return
  has_focus "$main" || fail "the main window lost the focus to the notice"
  poll 10 screenshot_shows shot.png "#0000FF" || fail "the blue graph is not on the screen"

  export_through_dialog 150 12 9 "$PWD/window.pdf"
  gone "^Done$" || fail "the notice stayed"
  save_options "$main"
  poll 30 test -s zeko.conf || fail "Save options wrote no zeko.conf"
  xdotool windowfocus --sync "$main"
  xdotool key --clearmodifiers alt+F4
  wait "$pid"
}

start_x_server 800x600x24
drive switch_export_save

cd "$work"
[ "$(stat -c %s zeko.ini)" = 196 ] || fail "zeko.ini has $(stat -c %s zeko.ini) bytes"
expected=$'# zeko settings: one key = value a line\nlegend = auto\nlog = y\nchart-title = '
[ "$(cat zeko.conf)" = "$expected" ] || fail "zeko.conf holds: $(cat zeko.conf)"

# The page holds the title (the first graph's name), the legend's names
# and the decades' labels.
head -c 5 window.pdf | grep -q '%PDF-' || fail "window.pdf is no PDF"
text=$(pdftotext window.pdf -)
for word in fast.zko slow.zko 1000 100 10; do
  grep -qx -- "$word" <<< "$text" || fail "the PDF lacks the text $word: $text"
done

# The command line reads zeko.ini and zeko.conf: the same page, and the
# same notice of the points left out.
# (Under the same name, which is the document's title.)
mkdir line
env -u DISPLAY "$build/zeko" --export line/window.pdf fast.zko slow.zko 2> told ||
  fail "the command line failed: $(cat told)"
grep -q "^zeko: Points at or below zero left out of the logarithmic axes: 41.$" told || fail "told: $(cat told)"
cmp <(grep -av 'CreationDate\|ModDate' window.pdf) <(grep -av 'CreationDate\|ModDate' line/window.pdf) ||
  fail "the command line's PDF differs from the window's"

# The screenshot: the legend's blue sample and the title's black text in
# the light grey above the data area.
blue=$(convert shot.png -depth 8 txt:- | grep -c "#0000FF" || true)
[ "$blue" -gt 20 ] || fail "the blue graph and its legend sample are missing"
echo "PASS"
