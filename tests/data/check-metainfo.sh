#!/bin/sh
# The AppStream metadata passes appstreamcli's own checks and announces this version.
set -eu
file=$1 version=$2
if ! command -v appstreamcli >/dev/null; then
  echo "appstreamcli is not installed (scripts/deps.sh installs appstream); skipping"
  exit 77
fi
appstreamcli validate --no-net --explain "$file"
grep -q "<release version=\"$version\"" "$file" || { echo "$file has no release $version" >&2; exit 1; }
