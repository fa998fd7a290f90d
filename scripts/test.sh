#!/usr/bin/env bash
# Installs what Zeko needs, builds it and runs the whole test suite, once as
# it is, once under AddressSanitizer and UndefinedBehaviorSanitizer and once
# under ThreadSanitizer, then runs every fuzz target for a minute
# (ZEKO_FUZZ_SECONDS) with the sanitizers.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/install-deps.sh"
jobs=$(nproc)

# Builds into the folder with the cmake options that follow it, and runs the
# whole suite there.
build_and_test() {
  local folder=$1
  shift
  "$top/scripts/build.sh" "$folder" "$@"
  (cd "$folder" && ctest --output-on-failure -j "$jobs")
}

build_and_test "$top/build"
build_and_test "$top/build-sanitize" -DZEKO_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug
# A race stops the program that has it, and so fails its test (or the build,
# for the programs the build runs); the suppressions are for Qt and xcb only.
TSAN_OPTIONS="halt_on_error=1:suppressions=$top/tests/tsan.supp" build_and_test "$top/build-tsan" -DZEKO_TSAN=ON
for target in datafile options_draw settings_draw dialog_number; do
  "$top/scripts/fuzz.sh" "$target" "${ZEKO_FUZZ_SECONDS:-60}"
done
