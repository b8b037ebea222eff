#!/usr/bin/env bash
# Installs what building and running need, builds the app alone and launches it; arguments
# are files to feed it.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/deps.sh" run
"$top/scripts/build.sh" --app
exec "${EMBERPOT_BUILD_DIR:-$top/build}/src/emberpot" "$@"
