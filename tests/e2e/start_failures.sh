#!/usr/bin/env bash
# The window's start-up when it cannot get what it needs: no display named,
# a display that cannot be reached, too few file descriptors, a window
# system that does not load. Each is told in one line of zeko's own on
# standard error, with exit status 1: no abort, no text of Qt's. The command line's export needs no display.
set -euo pipefail
source "$(dirname "$0")/lib/harness.sh"
cd "$work"
printf '0 1\n1 3\n2 2\n' > rise.zko

# Runs zeko on rise.zko under `env` with the given settings (after the
# limit of open files, "-" for none) and checks its end: status 1 and one
# line on standard error that holds the expected words.
expect_start_failure() {
  local what=$1 files=$2 words=$3 status=0
  shift 3
  (
    # Only the standard streams stay open, whatever the caller left open,
    # so that the limit counts the program's own descriptors.
    for fd in /proc/$BASHPID/fd/*; do
      fd=${fd##*/}
      [ "$fd" -le 2 ] || eval "exec $fd>&-"
    done
    [ "$files" = - ] || ulimit -n "$files"
    exec env "$@" "$build/zeko" rise.zko
  ) > out 2> err < /dev/null || status=$?
  [ "$status" -eq 1 ] || fail "$what: exit status $status, not 1: $(cat err)"
  [ "$(wc -l < err)" -eq 1 ] || fail "$what: not one line on standard error: $(cat err)"
  grep -q "^zeko: cannot open the window: .*$words" err || fail "$what: $(cat err)"
  ! grep -qi 'qt\|plugin' err || fail "$what: Qt's text on standard error: $(cat err)"
  [ ! -s out ] || fail "$what: standard output: $(cat out)"
  echo "$what: $(cat err)"
}

no_display=(-u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM)
expect_start_failure "no display" - "no display" "${no_display[@]}"
expect_start_failure "an empty DISPLAY" - "no display" -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=

# A display number that no server holds.
number=90
while [ -e "/tmp/.X11-unix/X$number" ] || [ -e "/tmp/.X$number-lock" ]; do number=$((number + 1)); done
expect_start_failure "an unreachable display" - ":$number cannot be reached" -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM \
  DISPLAY=":$number"

# Without a display, the command line still exports.
env "${no_display[@]}" "$build/zeko" --export rise.png rise.zko || fail "the export needs a display"
[ -s rise.png ] || fail "no rise.png"

start_x_server 800x600x24
for files in 4 8 12; do
  expect_start_failure "ulimit -n $files" "$files" "too many open files" -u QT_QPA_PLATFORM
done
expect_start_failure "a window system that does not load" - "cannot be set up" QT_QPA_PLATFORM=none-such
echo PASS
