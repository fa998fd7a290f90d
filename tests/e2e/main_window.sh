#!/usr/bin/env bash
# The real zeko binary under Xvfb, as a user drives it: started on a data
# file, a second file opened with Ctrl+O, the Graphic dialog, the question
# before New (an empty title; a Return typed with Ctrl+N does not answer
# it, n does), help with F1 and Escape, the options saved from the menu,
# then closed with Alt+F4. After each dialog the keys go on to the main
# window without the script giving it the focus. A second run starts from a
# saved placement and saves it again. Checks the chart's pixels in a
# screenshot, the 196-byte zeko.ini with the window's placement (the outer
# frame of the window), and the exit status 0. With ZEKO_E2E_WM=openbox it
# all runs under that window manager.
set -euo pipefail
source "$(dirname "$0")/lib/harness.sh"
zeko=$build/zeko

# Two graphs: a red rising line and a blue falling one.
{ echo "#COLOR  RED"; for i in $(seq 0 40); do echo "$i $((i * i))"; done; } > "$work/first.zko"
{ echo "#COLOR  BLUE"; for i in $(seq 0 40); do echo "$i $((1600 - i * i))"; done; } > "$work/second.zko"

two_runs() {
  "$zeko" first.zko &
  pid=$!
  main=$(find_window "^ZEKO 1.2$") || fail "no main window"
  # The default placement on an 800x600 screen: the whole frame 4 pels in.
  expect_outer_frame "$main" "4 4 792 592"
  xdotool windowfocus --sync "$main"
  has_focus "$main" || fail "the main window has no focus"

  # Open: the file dialog, then the keys are the main window's again.
  xdotool key --clearmodifiers ctrl+o
  dialog=$(find_window "^Open$") || fail "Ctrl+O opened no file dialog"
  has_focus "$dialog" || fail "the file dialog has no focus"
  xdotool type --delay 30 second.zko
  xdotool key Return
  gone "^Open$" || fail "the file dialog stayed open"
  has_focus "$main" || fail "the main window lost the focus to the file dialog"

  # The Graphic dialog opens and closes by the keys alone.
  xdotool key --clearmodifiers ctrl+g
  dialog=$(find_window "^Graphic$") || fail "Ctrl+G after the file dialog opened no Graphic dialog"
  has_focus "$dialog" || fail "the Graphic dialog has no focus"
  xdotool key Escape
  gone "^Graphic$" || fail "Escape did not close the Graphic dialog"
  has_focus "$main" || fail "the main window lost the focus to the Graphic dialog"

  # New asks first, under an empty title. A Return typed together with
  # Ctrl+N is no answer; n is (No keeps both graphs and opens the file dialog).
  # The box drops the Return and shows nothing of it: the checks come once the
  # box no longer drops keys. (A Return that answered would say Yes, and the
  # graphs would be missing from the screenshot below.)
  keys_opening_box ctrl+n Return
  box=$(focus_moves_from "$main") || fail "Ctrl+N asked nothing"
  expect_empty_title "$box"
  wait_reading_time
  shown "$box" || fail "the Return typed with Ctrl+N answered the question"
  xdotool search --onlyvisible --name "^Open$" > /dev/null 2>&1 && fail "the question was answered Yes"
  xdotool key n
  dialog=$(find_window "^Open$") || fail "n did not answer No"
  shown "$box" && fail "the question stayed open"
  has_focus "$dialog" || fail "the file dialog has no focus"
  xdotool key Escape
  gone "^Open$" || fail "Escape did not close the file dialog"
  has_focus "$main" || fail "the main window lost the focus to the file dialog"

  # Help: F1 shows the main window's panel, Escape closes it, and the main
  # window has the keys again.
  xdotool key F1
  help=$(find_window "^Zeko Help$") || fail "F1 showed no help"
  has_focus "$help" || fail "the help window has no focus"
  xdotool key Escape
  gone "^Zeko Help$" || fail "Escape did not close the help window"
  has_focus "$main" || fail "the main window lost the focus to the help window"

  # Save options from the menu.
  save_options "$main"
  import -window root shot.png
  xdotool key --clearmodifiers alt+F4
  status=0
  wait "$pid" || status=$?
  echo "$status" > status
  cp zeko.ini first.ini

  # The second run starts from a saved placement of 600 by 400 pels at
  # (100, 60) from the lower left corner, shows the frame there and saves it
  # again.
  printf '\x01\x00\x00\x00\x64\x00\x3c\x00\x58\x02\x90\x01' | dd of=zeko.ini bs=1 seek=8 conv=notrunc status=none
  "$zeko" &
  pid=$!
  main=$(find_window "^ZEKO 1.2$") || fail "no main window in the second run"
  expect_outer_frame "$main" "100 140 600 400"
  # The program has read the file; the save writes it anew.
  rm zeko.ini
  save_options "$main"
  xdotool key --clearmodifiers alt+F4
  wait "$pid" || true
}

start_x_server 800x600x24
drive two_runs

status=$(cat "$work/status")
[ "$status" = 0 ] || fail "exit status $status, not 0"

# The chart: mostly the light grey background, with both graphs drawn.
pixels=$(convert "$work/shot.png" -depth 8 txt:- | tail -n +2)
count() { grep -c "#$1" <<< "$pixels" || true; }
grey=$(count CCCCCC)
red=$(count FF0000)
blue=$(count 0000FF)
echo "grey $grey red $red blue $blue"
[ "$grey" -gt 200000 ] || fail "the client area is not light grey"
[ "$red" -gt 100 ] || fail "the first graph (red) is missing"
[ "$blue" -gt 100 ] || fail "the second graph (blue) is missing"

# zeko.ini: 196 bytes, the magic, and the placement marked valid: the
# default of an 800x600 screen (4, 4, 792, 592) after the first run, the
# restored one after the second.
placement() {
  local file=$1 valid window
  size=$(stat -c %s "$file")
  [ "$size" = 196 ] || fail "$file has $size bytes"
  [ "$(head -c 8 "$file")" = "ZEKO.INI" ] || fail "wrong magic in $file"
  valid=$(od -A n -t d4 -j 8 -N 4 "$file" | tr -s ' ')
  window=$(od -A n -t d2 -j 12 -N 8 "$file" | tr -s ' ')
  echo "$file: placementValid$valid window$window"
  [ "$valid" = " 1" ] || fail "placement not marked valid in $file"
  [ "$window" = "$2" ] || fail "placement $window in $file"
}
placement "$work/first.ini" " 4 4 792 592"
placement "$work/zeko.ini" " 100 60 600 400"
echo "PASS"
