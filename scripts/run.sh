#!/usr/bin/env bash
# Installs what Zeko needs, builds it and starts it on a data file
# (examples/sine.zko unless another is named).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/install-deps.sh"
"$top/scripts/build.sh" "$top/build"
file=${1:-$top/examples/sine.zko}
if [ -x "$top/build/zeko" ]; then
  cd "$(dirname "$file")"
  exec "$top/build/zeko" "$file"
fi
echo "Built; the main window is not part of this build yet."
