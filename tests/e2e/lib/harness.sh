# The harness of the end-to-end scripts, sourced by each of them (under
# set -euo pipefail) with the script's own arguments, the build folder first.
# It sets build (that folder) and work (a folder of the script's own,
# removed when the script exits), and brings the helpers of windows.sh. A
# script starts its X server with start_x_server and drives the windows
# with drive; it waits only through poll, for a condition and up to a
# deadline.

build=$(cd "${1:?build folder}" && pwd)
source "$(dirname "${BASH_SOURCE[0]}")/windows.sh"

# Says why the run failed and exits 1.
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# Runs the command until it succeeds, every 0.05 s for up to the given
# number of seconds; returns 1 when it never did.
poll() {
  local deadline=$((${EPOCHREALTIME//[!0-9]/} + $1 * 1000000))
  shift
  until "$@"; do
    [ "${EPOCHREALTIME//[!0-9]/}" -lt "$deadline" ] || return 1
    sleep 0.05
  done
}

# Registers a command (a string) to run when the script exits, before those
# registered earlier; it runs whatever the script's end, and its failure
# stops none of the others.
at_exit() { exit_commands=("$1" "${exit_commands[@]}"); }
exit_commands=()
run_exit_commands() {
  end_jobs
  local command
  for command in "${exit_commands[@]}"; do
    eval "$command" || true
  done
}
trap run_exit_commands EXIT

# Ends the programs that this shell started in the background and are still
# running, and waits until they have gone.
end_jobs() {
  local pids
  pids=$(jobs -p)
  [ -n "$pids" ] || return 0
  kill $pids 2> /dev/null || true
  wait $pids 2> /dev/null || true
}

work=$(mktemp -d)
at_exit 'rm -rf "$work"'

# Starts Xvfb with a screen of the given size (width x height x depth) on a
# display that the server itself picks among the free ones, so that scripts
# running at the same time never share a display, and exports DISPLAY once
# the server takes clients. It listens on its local socket only and asks
# clients for no authorization. It does not reset when its last client
# goes: a client that connects during a reset (a program starting while
# xdotool polls) is cut off. The server is stopped when the script exits,
# after the clean-ups registered later (the print queue's) and before the
# work folder is removed.
start_x_server() {
  local display x_server_fd
  exec {x_server_fd}< <(exec Xvfb -displayfd 3 -screen 0 "$1" -nolisten tcp -noreset 3>&1 > /dev/null 2>&1)
  x_server=$!
  at_exit 'kill "$x_server" 2> /dev/null; wait "$x_server" 2> /dev/null'
  read -r -t 60 display <&"$x_server_fd" || display=""
  exec {x_server_fd}<&-
  [ -n "$display" ] || fail "Xvfb did not start"
  export DISPLAY=":$display"
}

# Starts the window manager that ZEKO_E2E_WM names (none when it is empty)
# and waits until it manages the display: openbox frames, places and
# focuses the windows as on a desktop; icewm also keeps a task bar at the
# bottom of the screen, which takes room from the windows.
start_window_manager() {
  case "${ZEKO_E2E_WM:-}" in
    "") return 0 ;;
    openbox) openbox --sm-disable > /dev/null 2>&1 & ;;
    icewm) icewm > /dev/null 2>&1 & ;;
    *) fail "unknown window manager $ZEKO_E2E_WM" ;;
  esac
  poll 10 managed || fail "$ZEKO_E2E_WM does not manage the display"
}
# Whether a window manager manages the display.
managed() { xprop -root _NET_SUPPORTING_WM_CHECK 2> /dev/null | grep -q "window id"; }

# Runs the command (a function of the script, with its arguments) in a
# subshell in the work folder, under the window manager that
# start_window_manager starts: the drive part of a script, on the display of
# start_x_server. When the command ends, or fails, the programs it left
# running in the background (the window manager among them) are ended. Call
# it as a command of its own, not in a condition (||, &&, if): bash ignores
# set -e inside a condition, and the drive would go on after a step that
# failed.
drive() {
  (
    trap end_jobs EXIT
    cd "$work"
    start_window_manager
    "$@"
  )
}
