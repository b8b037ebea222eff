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
# Launchers that know D-Bus activation reach the running instance; its actions are the bus's.
grep -qx 'DBusActivatable=true' "$file" || { echo "$file is not D-Bus activatable" >&2; exit 1; }
# Launchers pass their startup id, which brings the window forward, only to programs that ask.
grep -qx 'StartupNotify=true' "$file" || { echo "$file: launchers would pass no startup id" >&2; exit 1; }
grep -qx 'Exec=emberpot %F' "$file" || { echo "$file: Exec is not emberpot %F" >&2; exit 1; }
grep -qx 'Actions=put-back-last;test-flames;show;' "$file" || { echo "$file: unexpected Actions" >&2; exit 1; }
for action in put-back-last test-flames show; do
  # The action's whole group, however many translated names it carries.
  sed -n "/^\[Desktop Action $action\]\$/,/^\[/p" "$file" | grep -qx "Exec=emberpot --action $action" ||
    { echo "$file: action $action does not run emberpot --action $action" >&2; exit 1; }
done
