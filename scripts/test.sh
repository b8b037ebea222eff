#!/usr/bin/env bash
# Installs what is missing, builds and runs every test. Tests get a virtual display and a
# private session bus; each test process makes its own temporary HOME.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${EMBERPOT_BUILD_DIR:-$top/build}
"$top/scripts/deps.sh" test
"$top/scripts/build.sh"
cd "$build"
exec dbus-run-session -- xvfb-run -a -s "-screen 0 1280x800x24" \
  ctest --output-on-failure --no-tests=error --timeout 300 -j "$(nproc)" "$@"
