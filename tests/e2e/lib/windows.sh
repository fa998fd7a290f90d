# Helpers for the end-to-end scripts that drive zeko's windows with xdotool
# under Xvfb: windows are found by title. Sourced by the scripts' drive
# parts, which run on the X display of start_x_server (x_server.sh). With
# ZEKO_E2E_WM=openbox the drive part runs under the openbox window manager
# (start_window_manager), which frames, places and focuses the windows as on
# a desktop.

# Says why the run failed, ends the programs this shell started in the
# background, and exits 1.
fail() {
  echo "FAIL: $*" >&2
  kill $(jobs -p) 2>/dev/null || true
  exit 1
}

# Starts the window manager that ZEKO_E2E_WM names (none when it is empty)
# and waits until it manages the display; it is stopped when the drive part
# ends.
start_window_manager() {
  [ -n "${ZEKO_E2E_WM:-}" ] || return 0
  [ "$ZEKO_E2E_WM" = openbox ] || fail "unknown window manager $ZEKO_E2E_WM"
  openbox --sm-disable > /dev/null 2>&1 &
  window_manager=$!
  trap 'kill "$window_manager" 2> /dev/null || true' EXIT
  for _ in $(seq 1 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2> /dev/null | grep -q "window id" && return 0
    sleep 0.1
  done
  fail "openbox does not manage the display"
}

# Waits (up to 60 s) until a shown window whose title matches the pattern
# exists; prints its id.
find_window() {
  for _ in $(seq 1 300); do
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1 || true)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.2
  done
  return 1
}

# Waits (up to 30 s) until no shown window whose title matches the pattern is
# left.
gone() {
  for _ in $(seq 1 150); do
    xdotool search --onlyvisible --name "$1" > /dev/null 2>&1 || return 0
    sleep 0.2
  done
  return 1
}

# Waits (up to 10 s) until the window has the keyboard focus.
has_focus() {
  for _ in $(seq 1 50); do
    [ "$(xdotool getwindowfocus 2> /dev/null || true)" = "$1" ] && return 0
    sleep 0.2
  done
  return 1
}

# Waits (up to 30 s) until a window other than the given one has the focus;
# prints its id.
focus_moves_from() {
  for _ in $(seq 1 150); do
    focus=$(xdotool getwindowfocus 2> /dev/null || true)
    [ -n "$focus" ] && [ "$focus" != "$1" ] && { echo "$focus"; return 0; }
    sleep 0.2
  done
  return 1
}

# Whether the window is shown.
shown() { xwininfo -id "$1" 2> /dev/null | grep -q "IsViewable"; }

# The outer frame of a top-level window, "left top width height" in the
# display's coordinates: its own area and the frame a window manager draws
# around it (_NET_FRAME_EXTENTS: left, right, top, bottom).
outer_frame() {
  local info x y width height extents left=0 right=0 top=0 bottom=0
  info=$(xwininfo -id "$1")
  x=$(sed -n 's/.*Absolute upper-left X: *//p' <<< "$info")
  y=$(sed -n 's/.*Absolute upper-left Y: *//p' <<< "$info")
  width=$(sed -n 's/.*Width: *//p' <<< "$info")
  height=$(sed -n 's/.*Height: *//p' <<< "$info")
  extents=$(xprop -id "$1" -notype _NET_FRAME_EXTENTS 2> /dev/null | sed -n 's/.*= *//p' | tr -d ' ')
  [ -n "$extents" ] && IFS=, read -r left right top bottom <<< "$extents"
  echo "$((x - left)) $((y - top)) $((width + left + right)) $((height + top + bottom))"
}

# Fails unless the window's outer frame is "left top width height"; under a
# window manager the frame must have a title bar, or the check says nothing.
expect_outer_frame() {
  local frame
  for _ in $(seq 1 50); do
    frame=$(outer_frame "$1")
    [ "$frame" = "$2" ] && break
    sleep 0.2
  done
  [ "$frame" = "$2" ] || fail "the window's outer frame is $frame, not $2"
  if [ -n "${ZEKO_E2E_WM:-}" ]; then
    xprop -id "$1" -notype _NET_FRAME_EXTENTS | grep -Eq "= [0-9]+, [0-9]+, [1-9]" || fail "the window has no title bar"
  fi
}

# Fails unless the window's names (WM_NAME, _NET_WM_NAME) are empty.
expect_empty_title() {
  local names
  names=$(xprop -id "$1" -notype WM_NAME _NET_WM_NAME)
  ! grep -q '= ".\+"' <<< "$names" || fail "the window's title is not empty: $names"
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
