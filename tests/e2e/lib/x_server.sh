# The X server of an end-to-end script. Sourced by the scripts that drive
# windows, before they start any X client.

# Starts Xvfb with the given arguments (its -screen) on a display that the
# server itself picks among the free ones, so that scripts running at the
# same time never share a display, and exports DISPLAY once the server takes
# clients. It listens on its local socket only and asks clients for no
# authorization. It does not reset when its last client goes: a client that
# connects during a reset (a program starting while xdotool polls) is cut
# off. The server is stopped when the script exits, before the EXIT trap that
# the script set up to then runs.
start_x_server() {
  local display x_server_fd
  exec {x_server_fd}< <(exec Xvfb -displayfd 3 "$@" -nolisten tcp -noreset 3>&1 > /dev/null 2>&1)
  x_server=$!
  read -r -t 60 display <&"$x_server_fd" || display=""
  exec {x_server_fd}<&-
  eval "set -- $(trap -p EXIT)"
  trap "kill $x_server 2> /dev/null || true; wait $x_server 2> /dev/null || true; ${3:-}" EXIT
  [ -n "$display" ] || { echo "FAIL: Xvfb did not start" >&2; exit 1; }
  export DISPLAY=":$display"
}
