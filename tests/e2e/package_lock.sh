#!/usr/bin/env bash
# The install step of scripts/run.sh and scripts/test.sh (install-deps.sh)
# waits while another program holds the package manager's locks, and tries
# again; any other failure of apt-get ends it at once. Run against stand-ins
# for apt-get, dpkg-query, sudo and locale, so that nothing is installed.
set -euo pipefail
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

fake=$work/bin
mkdir "$fake"
# Every package is missing; sudo runs the command as it is; the locale the
# tests need is there.
printf '#!/bin/sh\nexit 1\n' > "$fake/dpkg-query"
printf '#!/bin/sh\nexec "$@"\n' > "$fake/sudo"
printf '#!/bin/sh\necho de_DE.utf8\n' > "$fake/locale"
# apt-get fails as it does while the locks are held, the first `locked`
# calls of each command, then succeeds; or fails otherwise.
cat > "$fake/apt-get" <<'FAKE'
#!/bin/bash
log=$(dirname "$0")/../calls
echo "$*" >> "$log"
for word in "$@"; do [ "$word" = update ] || [ "$word" = install ] && command=$word; done
count=$(grep -c " $command" "$log")
if [ -n "${APT_FAILS:-}" ]; then
  echo "E: Unable to locate package nonesuch" >&2
  exit 100
fi
if [ "$command" = update ] && [ "$count" -le 2 ]; then
  echo "E: Could not get lock /var/lib/apt/lists/lock. It is held by process 4242 (apt-get)" >&2
  echo "E: Unable to lock directory /var/lib/apt/lists/" >&2
  exit 100
fi
if [ "$command" = install ] && [ "$count" -le 1 ]; then
  echo "E: Could not get lock /var/lib/dpkg/lock-frontend. It is held by process 4242 (apt-get)" >&2
  echo "E: Unable to acquire the dpkg frontend lock (/var/lib/dpkg/lock-frontend), is another process using it?" >&2
  exit 100
fi
FAKE
chmod +x "$fake"/*
script=$ZEKO_SOURCE_DIR/scripts/install-deps.sh

PATH=$fake:$PATH bash "$script" > "$work/out" 2> "$work/err" || fail "install-deps.sh failed: $(cat "$work/err")"
[ "$(grep -c ' update' "$work/calls")" -eq 3 ] || fail "update was not tried until the lock was free: $(cat "$work/calls")"
[ "$(grep -c ' install' "$work/calls")" -eq 2 ] || fail "install was not tried until the lock was free: $(cat "$work/calls")"
grep -q 'DPkg::Lock::Timeout=' "$work/calls" || fail "apt-get is not told to wait for dpkg's lock"
[ "$(grep -c 'waiting' "$work/err")" -eq 2 ] || fail "the wait is not told once a command: $(cat "$work/err")"
echo "locked: waited and went on"

rm "$work/calls"
if APT_FAILS=1 PATH=$fake:$PATH bash "$script" > "$work/out" 2> "$work/err"; then fail "a failure of apt-get went unnoticed"; fi
[ "$(wc -l < "$work/calls")" -eq 1 ] || fail "another failure was tried again: $(cat "$work/calls")"
grep -q 'Unable to locate package nonesuch' "$work/err" || fail "the failure is not told: $(cat "$work/err")"
echo "other failures: told at once"
