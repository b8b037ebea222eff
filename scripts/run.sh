#!/usr/bin/env bash
# Installs what is missing, builds and launches Emberpot; arguments are files to feed it.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/deps.sh"
"$top/scripts/build.sh"
exec "${EMBERPOT_BUILD_DIR:-$top/build}/src/emberpot" "$@"
