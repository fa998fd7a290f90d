# Helpers for the end-to-end scripts that drive zeko's windows with xdotool
# under Xvfb, where no window manager runs: windows are found by title.
# Sourced by the scripts' drive parts, which run inside xvfb-run.

# Says why the run failed, ends the programs this shell started in the
# background, and exits 1.
fail() {
  echo "FAIL: $*" >&2
  kill $(jobs -p) 2>/dev/null || true
  exit 1
}

# Waits (up to 60 s) until a window whose title matches the pattern exists;
# prints its id.
find_window() {
  for _ in $(seq 1 300); do
    id=$(xdotool search --name "$1" 2>/dev/null | head -1 || true)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.2
  done
  return 1
}

# Waits (up to 30 s) until no window whose title matches the pattern is left.
gone() {
  for _ in $(seq 1 150); do
    xdotool search --name "$1" > /dev/null 2>&1 || return 0
    sleep 0.2
  done
  return 1
}

# Options, Save options in the main window (id $1); waits (up to 30 s) for
# zeko.ini in the current folder.
save_options() {
  xdotool windowfocus --sync "$1"
  sleep 0.8
  xdotool key --clearmodifiers alt+o
  sleep 1
  xdotool key s
  for _ in $(seq 1 150); do
    [ -s zeko.ini ] && return 0
    sleep 0.2
  done
  fail "Save options wrote no zeko.ini"
}
