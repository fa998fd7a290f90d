#!/usr/bin/env bash
# A CUPS queue that prints into PDF files, made the default printer while the
# print tests run, and taken down again afterwards.
#
#   scripts/cups-pdf-queue.sh start FOLDER   starts the CUPS scheduler when none runs, adds the
#                                            queue ZekoPDF whose PDF files land in FOLDER and
#                                            makes it the default destination
#   scripts/cups-pdf-queue.sh stop FOLDER    undoes what "start" did there, and only that: removes
#                                            the queue and its cups-pdf settings if it made them,
#                                            gives the default back if it changed it (and nobody
#                                            changed it since), stops the scheduler if it started it
#
# "start" does not take over a queue ZekoPDF or a cups-pdf setting of that name that it
# did not make: it stops with an error and leaves them alone.
# Needs root (or lpadmin rights and a running scheduler), cups and printer-driver-cups-pdf.
set -euo pipefail

queue=ZekoPDF
instance=zeko                                 # cups-pdf reads cups-pdf-<instance>.conf
config=/etc/cups/cups-pdf-$instance.conf
ppd=/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd

action=${1:-}
folder=${2:-}
if [ -z "$action" ] || [ -z "$folder" ]; then
  echo "usage: $0 start|stop FOLDER" >&2
  exit 2
fi
mkdir -p "$folder"
folder=$(cd "$folder" && pwd)
state=$folder/.queue-state

scheduler_running() { lpstat -r 2>/dev/null | grep -q "is running"; }
default_destination() { lpstat -d 2>/dev/null | sed -n 's/^system default destination: //p'; }
queue_exists() { lpstat -v "$queue" > /dev/null 2>&1; }

# Waits up to about ten seconds for the scheduler to answer (or to be gone).
wait_for_scheduler() {
  local want=$1 tries
  for tries in $(seq 50); do
    if [ "$want" = up ] && scheduler_running; then return 0; fi
    if [ "$want" = down ] && ! scheduler_running; then return 0; fi
    sleep 0.2
  done
  return 1
}

# Notes one thing that "start" did, so that "stop" undoes it even when a
# later step of "start" fails.
note() { printf '%s=%s\n' "$1" "$2" >> "$state"; }
noted() { [ -f "$state" ] && sed -n "s/^$1=//p" "$state" | tail -n 1; }

start() {
  if [ -e "$state" ]; then
    echo "$state exists: \"start\" ran for this folder already; run \"stop\" first" >&2
    exit 1
  fi
  : > "$state"
  if ! scheduler_running; then
    mkdir -p /run/cups
    # In the foreground of its own session, with no inherited output, so that
    # the caller's pipes close and the process id is ours to stop.
    setsid /usr/sbin/cupsd -f < /dev/null > /dev/null 2>&1 &
    note started $!
    wait_for_scheduler up || { echo "the CUPS scheduler did not start" >&2; exit 1; }
  fi
  if queue_exists; then
    echo "a CUPS queue $queue exists already; it is not this script's to change" >&2
    exit 1
  fi
  if [ -e "$config" ]; then
    echo "$config exists already; it is not this script's to change" >&2
    exit 1
  fi

  # cups-pdf writes the job as <title>.pdf into the folder, whichever user printed it.
  chmod 0777 "$folder"
  note config "$config"
  cat > "$config" <<CONF
Out $folder
AnonDirName $folder
Label 0
UserUMask 0000
CONF
  note queue "$queue"
  lpadmin -p "$queue" -E -v "cups-pdf:/$instance" -P "$ppd"
  local previous
  previous=$(default_destination)
  note previous "$previous"
  note default "$queue"
  lpadmin -d "$queue"
}

stop() {
  local started previous made_default made_queue made_config
  started=$(noted started)
  previous=$(noted previous)
  made_default=$(noted default)
  made_queue=$(noted queue)
  made_config=$(noted config)
  if [ -n "$made_queue" ] && scheduler_running; then
    # The default goes back only while it is still the one "start" set.
    local restore=""
    [ -n "$made_default" ] && [ "$(default_destination)" = "$made_default" ] && restore=$previous
    lpadmin -x "$made_queue" 2>/dev/null || true
    if [ -n "$restore" ]; then lpadmin -d "$restore" 2>/dev/null || true; fi
  fi
  if [ -n "$made_config" ]; then rm -f "$made_config"; fi
  rm -f "$state"
  if [ -n "$started" ] && kill -0 "$started" 2>/dev/null; then
    kill "$started"
    wait_for_scheduler down || { echo "the CUPS scheduler did not stop" >&2; exit 1; }
  fi
}

case $action in
  start) start ;;
  stop) stop ;;
  *) echo "usage: $0 start|stop FOLDER" >&2; exit 2 ;;
esac
