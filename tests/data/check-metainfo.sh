#!/bin/sh
# The AppStream metadata passes appstreamcli's own checks, announces this version and keeps the
# desktop file's categories.
set -eu
file=$1 version=$2 desktop=$3
if ! command -v appstreamcli >/dev/null; then
  echo "appstreamcli is not installed (scripts/deps.sh installs appstream); skipping"
  exit 77
fi
appstreamcli validate --no-net --explain "$file"
grep -q "<release version=\"$version\"" "$file" || { echo "$file has no release $version" >&2; exit 1; }
# Software centres file the app where the launcher's menu does.
for category in $(sed -n 's/^Categories=//p' "$desktop" | tr ';' ' '); do
  grep -q "<category>$category</category>" "$file" || { echo "$file lacks the desktop file's category $category" >&2; exit 1; }
done
