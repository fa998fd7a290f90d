#!/usr/bin/env bash
# Builds the fuzz targets with clang and libFuzzer and runs one of them:
#   scripts/fuzz.sh TARGET SECONDS [libFuzzer options...]
# TARGET is datafile, options_draw, settings_draw or dialog_number (the name
# after fuzz_).
# The seeds in tests/fuzz/corpus/TARGET are read, and what earlier runs
# found in build-fuzz/corpus/TARGET; each run works in a folder of its own,
# build-fuzz/runs/TARGET-XXXXXX (its log, libFuzzer's fuzz-N.log files and
# the inputs it finds), and adds what it found to build-fuzz/corpus/TARGET
# at its end. A crashing input goes to build-fuzz/crashes/. Runs may
# overlap: one that finds another building waits for that build.
# Exits non-zero on any crash, leak, undefined behaviour or input that
# takes longer than the per-input limit (ZEKO_FUZZ_INPUT_SECONDS, 5 by default).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
target=${1:?usage: scripts/fuzz.sh TARGET SECONDS}
seconds=${2:?usage: scripts/fuzz.sh TARGET SECONDS}
shift 2
folder=${ZEKO_FUZZ_BUILD:-$top/build-fuzz}
mkdir -p "$folder"
# The folder's lock, held while this run builds and while it adds to the corpus.
exec 9>"$folder/.lock"
flock 9
CC=clang-14 CXX=clang++-14 cmake -S "$top" -B "$folder" -G Ninja -DZEKO_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  > "$folder/configure.log" 2>&1 || { cat "$folder/configure.log"; exit 1; }
ninja -C "$folder" "fuzz_$target"
mkdir -p "$folder/corpus/$target" "$folder/crashes" "$folder/runs"
flock -u 9
run=$(mktemp -d "$folder/runs/$target-XXXXXX")
mkdir "$run/corpus"
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
# The target's scratch files, on a memory file system where there is one.
ZEKO_FUZZ_SCRATCH=$(mktemp -d /dev/shm/zeko-fuzz-XXXXXX 2>/dev/null || mktemp -d)
export ZEKO_FUZZ_SCRATCH
# With -jobs libFuzzer writes a fuzz-N.log per job into the target's current
# folder, a folder of its own in the scratch folder: they are kept with the run.
trap 'cp "$ZEKO_FUZZ_SCRATCH"/*/fuzz-*.log "$run" 2>/dev/null || true; rm -rf "$ZEKO_FUZZ_SCRATCH"' EXIT
log=$run/fuzz_$target.log
status=0
cd "$run"
"$folder/tests/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout="${ZEKO_FUZZ_INPUT_SECONDS:-5}" -rss_limit_mb=2048 \
  -artifact_prefix="$folder/crashes/$target-" -print_final_stats=1 "$@" \
  "$run/corpus" "$folder/corpus/$target" "$top/tests/fuzz/corpus/$target" 9>&- > "$log" 2>&1 || status=$?
# The inputs are named by their hashes: one found by two runs is one file.
flock 9
find "$run/corpus" -maxdepth 1 -type f -exec cp -n -t "$folder/corpus/$target" {} +
flock -u 9
grep -E '^(Done|stat::number_of_executed_units)' "$log" || true
if [ "$status" -ne 0 ]; then
  tail -n 60 "$log"
  echo "fuzz_$target failed (exit $status); the input is in $folder/crashes/, the log in $log" >&2
fi
exit "$status"
