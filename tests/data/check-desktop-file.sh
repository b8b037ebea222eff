#!/bin/sh
# The desktop file is valid and makes Emberpot the opener of nothing: a folder or file opened
# "with the default application" must never land in the cauldron.
set -eu
file=$1
desktop-file-validate "$file"
if grep -q '^MimeType=' "$file"; then
  echo "$file claims MIME types: $(grep '^MimeType=' "$file")" >&2
  exit 1
fi
grep -qx 'StartupWMClass=Emberpot' "$file" || { echo "$file: StartupWMClass does not match the windows' class" >&2; exit 1; }
