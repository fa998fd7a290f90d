#!/usr/bin/env bash
# Installs what Zeko needs, builds it and starts it on a data file
# (examples/sine.zko unless another is named), in the file's folder.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/install-deps.sh"
"$top/scripts/build.sh" "$top/build"
file=$(realpath "${1:-$top/examples/sine.zko}")
cd "$(dirname "$file")"
exec "$top/build/zeko" "$file"
