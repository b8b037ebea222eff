#!/usr/bin/env bash
# Builds a Release tree in build-release/ (or $EMBERPOT_PACKAGE_DIR) and makes the Debian
# package there: emberpot_VERSION_ARCH.deb. Prints the package's path. The hardening flags come
# from dpkg-buildflags (cmake/DebianBuildFlags.cmake).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${EMBERPOT_PACKAGE_DIR:-$top/build-release}
"$top/scripts/deps.sh" package
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
  -DEMBERPOT_BUILD_TESTS=OFF -DEMBERPOT_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" --parallel "$(nproc)"
(cd "$build" && cpack -G DEB >/dev/null)
ls "$build"/emberpot_*.deb
