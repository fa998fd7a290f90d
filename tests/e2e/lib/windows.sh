# Helpers for the end-to-end scripts that drive zeko's windows with xdotool
# under Xvfb: windows are found by title. Sourced by harness.sh; they run in
# the drive part of a script (drive), on the display of start_x_server, and
# wait through poll.

# The work area that the window manager (or the script) states for the
# current desktop, "left top width height"; nothing when none is stated.
work_area() {
  local desktop areas
  desktop=$(xprop -root -notype _NET_CURRENT_DESKTOP 2> /dev/null | sed -n 's/.*= *//p')
  areas=$(xprop -root -notype _NET_WORKAREA 2> /dev/null | sed -n 's/.*= *//p' | tr -d ' ')
  [ -n "$areas" ] || return 0
  IFS=, read -r -a areas <<< "$areas"
  desktop=${desktop:-0}
  echo "${areas[@]:$((4 * desktop)):4}"
}

# Prints the id of a shown window whose title matches the pattern; returns 1
# when there is none.
window_id() {
  local id
  id=$(xdotool search --onlyvisible --name "$1" 2> /dev/null | head -1 || true)
  [ -n "$id" ] && echo "$id"
}

# Waits (up to 60 s) until a shown window whose title matches the pattern
# exists; prints its id.
find_window() { poll 60 window_id "$1"; }

# Waits (up to 30 s) until no shown window whose title matches the pattern is
# left.
gone() { poll 30 no_window "$1"; }
# Whether no shown window's title matches the pattern.
no_window() { ! window_id "$1" > /dev/null; }

# Waits (up to 10 s) until the window has the keyboard focus.
has_focus() { poll 10 focused "$1"; }
# Whether the window has the keyboard focus.
focused() { [ "$(xdotool getwindowfocus 2> /dev/null || true)" = "$1" ]; }

# Waits (up to 30 s) until a window other than the given one has the focus;
# prints its id.
focus_moves_from() { poll 30 focus_other_than "$1"; }
# Prints the id of the window that has the focus unless it is the given one;
# returns 1 when it is, or when no window has the focus.
focus_other_than() {
  local focus
  focus=$(xdotool getwindowfocus 2> /dev/null || true)
  [ -n "$focus" ] && [ "$focus" != "$1" ] && echo "$focus"
}

# Whether a pull-down menu of zeko's menu bar is shown.
menu_shown() {
  local id
  for id in $(xdotool search --onlyvisible --class "^zeko$" 2> /dev/null); do
    xprop -id "$id" _NET_WM_WINDOW_TYPE 2> /dev/null | grep -q _NET_WM_WINDOW_TYPE_DROPDOWN_MENU && return 0
  done
  return 1
}
# Whether no pull-down menu is shown.
no_menu() { ! menu_shown; }

# A message box drops the keys pressed less than 250 ms after the input that
# opened it, as typed ahead of it. keys_opening_box sends the keys that open
# one and notes the time: xdotool ends with a round trip, so the X server had
# them by then. wait_reading_time waits until 300 ms have passed since.
keys_opening_box() {
  xdotool key --clearmodifiers "$@"
  box_keys_sent=${EPOCHREALTIME//[!0-9]/}
}
wait_reading_time() { poll 1 reading_time_over; }
# Whether 300 ms have passed since keys_opening_box.
reading_time_over() { [ "${EPOCHREALTIME//[!0-9]/}" -ge $((box_keys_sent + 300000)) ]; }

# Takes a screenshot of the display into the file; whether it shows a pel of
# the colour.
screenshot_shows() {
  import -window root "$1"
  [ "$(convert "$1" -fill black +opaque "$2" -format "%[fx:maxima]" info:)" != 0 ]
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

# Fails unless the window's outer frame is "left top width height", give or
# take the number of pixels given third (none if not given): on a scaled
# screen Qt places a window only by its own pixels, which a window manager's
# frame of device pixels need not fill. Under a window manager the frame
# must have a title bar, or the check says nothing.
expect_outer_frame() {
  poll 10 has_outer_frame "$1" "$2" "${3:-0}" ||
    fail "the window's outer frame is $(outer_frame "$1"), not $2${3:+ (within $3)}"
  if [ -n "${ZEKO_E2E_WM:-}" ]; then
    xprop -id "$1" -notype _NET_FRAME_EXTENTS | grep -Eq "= [0-9]+, [0-9]+, [1-9]" || fail "the window has no title bar"
  fi
}

# Whether the window's outer frame is "left top width height", give or take
# the number of pixels given third.
has_outer_frame() {
  local actual expected i
  read -r -a actual <<< "$(outer_frame "$1")"
  read -r -a expected <<< "$2"
  for i in 0 1 2 3; do
    [ "${actual[i]}" -ge $((expected[i] - $3)) ] && [ "${actual[i]}" -le $((expected[i] + $3)) ] || return 1
  done
}

# Fails unless the window's names (WM_NAME, _NET_WM_NAME) are empty.
expect_empty_title() {
  local names
  names=$(xprop -id "$1" -notype WM_NAME _NET_WM_NAME)
  ! grep -q '= ".\+"' <<< "$names" || fail "the window's title is not empty: $names"
}

# Options, Save options in the main window (id $1); waits (up to 30 s) for
# zeko.ini in the current folder, and for the menu to be gone.
save_options() {
  xdotool windowfocus --sync "$1"
  xdotool key --clearmodifiers alt+o
  poll 30 menu_shown || fail "Alt+O showed no menu"
  xdotool key s
  poll 30 test -s zeko.ini || fail "Save options wrote no zeko.ini"
  poll 30 no_menu || fail "the menu stayed open"
}

# File, Export (Ctrl+X) in the focused main window: the resolution, width
# and height ($1 to $3) in the Export dialog, the file $4 in Save as, and OK
# on the notice that it is done.
export_through_dialog() {
  local dialog save done value
  xdotool key --clearmodifiers ctrl+x
  dialog=$(find_window "^Export to bitmap file$") || fail "Ctrl+X opened no Export dialog"
  xdotool windowfocus --sync "$dialog"
  # Resolution, width and height, in tab order.
  for value in "$1" "$2" "$3"; do
    xdotool key --clearmodifiers ctrl+a
    xdotool type --delay 30 "$value"
    xdotool key Tab
  done
  xdotool key Return
  save=$(find_window "^Save as$") || fail "no Save as dialog"
  xdotool windowfocus --sync "$save"
  xdotool type --delay 30 "$4"
  keys_opening_box Return
  done=$(find_window "^Done$") || fail "no notice of the saved $4"
  xdotool windowfocus --sync "$done"
  wait_reading_time
  xdotool key Return
}
