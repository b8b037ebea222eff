#!/usr/bin/env bash
# Configures and builds into build/ (or $EMBERPOT_BUILD_DIR). With --app, only the application
# and emberpot-render, without the tests and benchmarks (which need more packages).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${EMBERPOT_BUILD_DIR:-$top/build}
if [ "${1:-}" = --app ]; then
  options=(-DEMBERPOT_BUILD_TESTS=OFF -DEMBERPOT_BUILD_BENCH=OFF)
  targets=(--target emberpot emberpot-render)
else
  options=(-DEMBERPOT_BUILD_TESTS=ON -DEMBERPOT_BUILD_BENCH=ON)
  targets=()
fi
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=${CMAKE_BUILD_TYPE:-RelWithDebInfo} "${options[@]}" >/dev/null
# Ninja does not notice a newly added Q_OBJECT header; let moc look again on every build.
find "$build" -path '*_autogen/timestamp' -delete 2>/dev/null || true
cmake --build "$build" --parallel "$(nproc)" "${targets[@]}"
