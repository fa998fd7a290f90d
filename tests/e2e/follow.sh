#!/usr/bin/env bash
# The real zeko binary under Xvfb following a table as a user would:
# `zeko --follow run.csv` while the script appends rows, then replaces the
# file by a rename, then deletes it; and a window without --follow, whose
# chart changes only when F5 is pressed. Each step is checked on the
# screen: the chart changes when the file's points do, and stays when they
# do not.
set -euo pipefail
source "$(dirname "$0")/lib/harness.sh"
zeko=$build/zeko

# A digest of the screen's pels.
screen_digest() { import -window root rgb:- | md5sum | cut -d' ' -f1; }
# Whether the screen now differs from the digest.
screen_differs() { [ "$(screen_digest)" != "$1" ]; }
# Whether the screen is the same twice, a third of a second apart: the
# window has painted.
screen_settled() {
  local first
  first=$(screen_digest)
  sleep 0.3
  [ "$(screen_digest)" = "$first" ]
}
# Waits for the chart's pale grey background: the client has been painted
# at least once (an unpainted window shows none of it).
chart_painted() { poll 30 screenshot_shows painted.png "#CCCCCC" || fail "the chart was never painted"; }
# Whether the screen stays as the digest for half a second.
screen_stays() {
  sleep 0.5
  [ "$(screen_digest)" = "$1" ]
}

follow_a_table() {
  printf 'time,volts\n0,0\n1,1\n2,4\n' > run.csv
  "$zeko" --follow run.csv &
  main=$(find_window "^ZEKO 1.2$") || fail "no main window"
  chart_painted
  poll 10 screen_settled || fail "the window keeps changing"
  before=$(screen_digest)
  screen_stays "$before" || fail "the chart changes while its file does not"

  printf '3,9\n4,16\n5,' >> run.csv
  poll 5 screen_differs "$before" || fail "rows appended to the file are not drawn"
  appended=$(screen_digest)
  printf '25\n' >> run.csv
  poll 5 screen_differs "$appended" || fail "the end of a half-written row is not drawn"

  printf 'time,volts\n0,5\n1,0\n2,5\n' > new.csv
  replaced_before=$(screen_digest)
  mv new.csv run.csv
  poll 5 screen_differs "$replaced_before" || fail "a file replaced by a rename is not read again"

  kept=$(screen_digest)
  rm run.csv
  screen_stays "$kept" || fail "a deleted file took its graph away"
  kill %1
  wait || true
}

reload_with_f5() {
  printf '0 0\n1 1\n2 4\n' > data.zko
  "$zeko" data.zko &
  main=$(find_window "^ZEKO 1.2$") || fail "no main window"
  xdotool windowfocus --sync "$main"
  chart_painted
  poll 10 screen_settled || fail "the window keeps changing"
  before=$(screen_digest)
  printf '3 20\n' >> data.zko
  screen_stays "$before" || fail "without --follow the chart changed with its file"
  xdotool key --clearmodifiers F5
  poll 5 screen_differs "$before" || fail "F5 did not read the file again"
  kill %1
  wait || true
}

start_x_server 800x600x24
drive follow_a_table
drive reload_with_f5
echo "PASS"
