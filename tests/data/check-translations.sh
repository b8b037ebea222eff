#!/bin/sh
# Every translation in the folder is up to date with the sources and finished: lupdate, run on a
# copy as the update_translations target runs it, finds no text to add or take away, and no
# entry is left unfinished. Usage: check-translations.sh LUPDATE SOURCES FOLDER [OPTIONS...]
set -eu
lupdate=$1 sources=$2 folder=$3
shift 3
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
status=0
found=0
for ts in "$folder"/*.ts; do
  [ -e "$ts" ] || continue
  found=1
  name=$(basename "$ts")
  copy=$tmp/$name
  cp "$ts" "$copy"
  # English holds only the plural forms of the source texts.
  case $name in *_en.ts) only=-pluralonly ;; *) only= ;; esac
  "$lupdate" "$@" $only "$sources" -ts "$copy" >"$tmp/log" 2>&1 || { cat "$tmp/log" >&2; exit 1; }
  if ! diff -u "$ts" "$copy" >"$tmp/diff"; then
    echo "$name is not up to date with the sources (run the update_translations target):" >&2
    cat "$tmp/diff" >&2
    status=1
  fi
  for kind in unfinished vanished obsolete; do
    if grep -q "type=\"$kind\"" "$ts"; then
      echo "$name has $kind entries:" >&2
      grep -B4 "type=\"$kind\"" "$ts" | grep '<source>' >&2 || true
      status=1
    fi
  done
done
[ $found = 1 ] || { echo "no .ts file in $folder" >&2; exit 1; }
exit $status
