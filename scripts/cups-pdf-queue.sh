#!/usr/bin/env bash
# A CUPS queue that prints into PDF files, made the default printer while the
# print tests run, and taken down again afterwards.
#
#   scripts/cups-pdf-queue.sh start FOLDER   starts the CUPS scheduler when none runs, adds the
#                                            queue ZekoPDF whose PDF files land in FOLDER and
#                                            makes it the default destination
#   scripts/cups-pdf-queue.sh stop FOLDER    removes the queue, gives the default back to the
#                                            destination that had it and stops the scheduler
#                                            when "start" started it
#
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

start() {
  local started="" previous=""
  if ! scheduler_running; then
    mkdir -p /run/cups
    # In the foreground of its own session, with no inherited output, so that
    # the caller's pipes close and the process id is ours to stop.
    setsid /usr/sbin/cupsd -f < /dev/null > /dev/null 2>&1 &
    started=$!
    wait_for_scheduler up || { kill "$started" 2>/dev/null; echo "the CUPS scheduler did not start" >&2; exit 1; }
  fi
  previous=$(lpstat -d 2>/dev/null | sed -n 's/^system default destination: //p')
  [ "$previous" = "$queue" ] && previous=""
  printf 'started=%s\nprevious=%s\n' "$started" "$previous" > "$state"

  # cups-pdf writes the job as <title>.pdf into the folder, whichever user printed it.
  chmod 0777 "$folder"
  cat > "$config" <<CONF
Out $folder
AnonDirName $folder
Label 0
UserUMask 0000
CONF
  lpadmin -p "$queue" -E -v "cups-pdf:/$instance" -P "$ppd"
  lpadmin -d "$queue"
}

stop() {
  local started="" previous=""
  if [ -f "$state" ]; then
    started=$(sed -n 's/^started=//p' "$state")
    previous=$(sed -n 's/^previous=//p' "$state")
  fi
  if scheduler_running; then
    lpadmin -x "$queue" 2>/dev/null || true
    [ -n "$previous" ] && lpadmin -d "$previous" 2>/dev/null || true
  fi
  rm -f "$config" "$state"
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
