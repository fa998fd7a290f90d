#!/usr/bin/env bash
# Installs what Zeko needs, builds it and runs the whole test suite, once as
# it is and once under AddressSanitizer and UndefinedBehaviorSanitizer, then
# runs every fuzz target for a minute (ZEKO_FUZZ_SECONDS) with the sanitizers.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/install-deps.sh"
jobs=$(nproc)
"$top/scripts/build.sh" "$top/build"
(cd "$top/build" && ctest --output-on-failure -j "$jobs")
"$top/scripts/build.sh" "$top/build-sanitize" -DZEKO_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug
(cd "$top/build-sanitize" && ctest --output-on-failure -j "$jobs")
for target in datafile options_draw settings_draw dialog_number; do
  "$top/scripts/fuzz.sh" "$target" "${ZEKO_FUZZ_SECONDS:-60}"
done
