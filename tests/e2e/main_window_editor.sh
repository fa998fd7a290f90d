#!/usr/bin/env bash
# Edit data file (Ctrl+E) with no E.EXE on the PATH starts the platform's own
# editor beside zeko; Zeko goes on at once. In the editor a new data file is
# typed, saved under a name and the editor quits; the file holds the text.
# Then the editor alone opens that file, appends a line, saves and quits;
# and does the same to a file with CR LF line ends and a byte that is no
# UTF-8 (a degree sign of code page 850), which keeps both. The editor
# started without a file opens one by File, Open (Ctrl+O), after its box
# "Save the changes?" has taken D for Discard; the box takes S for Save as
# the editor quits.
set -euo pipefail
source "$(dirname "$0")/lib/harness.sh"

edit_files() {
  # A PATH without any E.EXE.
  PATH=/usr/bin:/bin "$build/zeko" &
  zeko=$!
  main=$(find_window "^ZEKO 1.2$") || fail "no main window"
  xdotool windowfocus --sync "$main"
  xdotool key --clearmodifiers ctrl+e
  editor=$(find_window "Untitled - zeko-edit") || fail "Ctrl+E started no editor"
  kill -0 "$zeko" || fail "zeko ended"
  xdotool windowfocus --sync "$editor"
  xdotool type --delay 20 "1 2"
  xdotool key Return
  xdotool type --delay 20 "3 4"
  xdotool key --clearmodifiers ctrl+s
  save=$(find_window "^Save as$") || fail "no Save as dialog"
  xdotool windowfocus --sync "$save"
  xdotool type --delay 20 "$PWD/typed.zko"
  xdotool key Return
  poll 30 test -s typed.zko || fail "Save as wrote no typed.zko"
  xdotool windowfocus --sync "$editor"
  xdotool key --clearmodifiers ctrl+q
  gone "zeko-edit" || fail "the editor did not quit"
  kill -0 "$zeko" || fail "zeko ended with the editor"
  xdotool windowfocus --sync "$main"
  xdotool key --clearmodifiers alt+F4
  wait "$zeko" || true

  # Opens the file in the editor alone, appends a line, saves and quits. The
  # editor takes the keys in turn: the save is done when the quit comes.
  append_line() {
    "$build/zeko-edit" "$1" &
    editor_pid=$!
    editor=$(find_window "^$1 - zeko-edit$") || fail "the editor did not open $1"
    xdotool windowfocus --sync "$editor"
    xdotool key --clearmodifiers ctrl+End Return
    xdotool type --delay 20 "$2"
    xdotool key --clearmodifiers ctrl+s
    xdotool key --clearmodifiers ctrl+q
    wait "$editor_pid" || true
  }
  append_line typed.zko "5 6"
  "$build/zeko-edit" &
  editor_pid=$!
  editor=$(find_window "^Untitled - zeko-edit$") || fail "the editor did not start"
  xdotool windowfocus --sync "$editor"
  xdotool type --delay 20 "left out"
  xdotool key --clearmodifiers ctrl+o
  box=$(find_window "^zeko-edit$") || fail "Ctrl+O asked nothing about the changes"
  xdotool windowfocus --sync "$box"
  xdotool key d
  open=$(find_window "^Open$") || fail "Ctrl+O showed no Open dialog"
  xdotool windowfocus --sync "$open"
  xdotool type --delay 20 "$PWD/typed.zko"
  xdotool key Return
  editor=$(find_window "^typed.zko - zeko-edit$") || fail "Open did not open typed.zko"
  xdotool windowfocus --sync "$editor"
  xdotool key --clearmodifiers ctrl+End Return
  xdotool type --delay 20 "7 8"
  xdotool key --clearmodifiers ctrl+q
  box=$(find_window "^zeko-edit$") || fail "quitting asked nothing about the changes"
  xdotool windowfocus --sync "$box"
  xdotool key s
  wait "$editor_pid" || true
  printf '; 20\xf8C\r\n1 2' > bytes.zko
  append_line bytes.zko "3 4"
}

start_x_server 800x600x24
drive edit_files
expected=$'1 2\n3 4\n5 6\n7 8'
actual=$(cat "$work/typed.zko")
[ "$actual" = "$expected" ] || fail "typed.zko holds: $actual"
printf '; 20\xf8C\r\n1 2\r\n3 4' > "$work/bytes.expected"
cmp "$work/bytes.zko" "$work/bytes.expected" || fail "bytes.zko holds: $(od -c "$work/bytes.zko")"
echo "PASS"
