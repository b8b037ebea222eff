#!/bin/sh
# emberpot --help and the man page name the same options, and the page renders cleanly.
set -eu
emberpot=$1 page=$2
help_options=$("$emberpot" --help | grep -oE '^ +(-[a-z], )?--?[a-z-]*' | grep -oE '\-\-?[a-z-]*' | sort -u)
page_options=$(grep -A1 '^\.TP' "$page" | grep -E '^\.B' | grep -oE '\\-(\\-)?[a-z\\-]*' | sed 's/\\//g' | sort -u)
if [ "$help_options" != "$page_options" ]; then
  echo "--help and $page disagree:" >&2
  echo "$help_options" > "${TMPDIR:-/tmp}/emberpot-help.$$"
  echo "$page_options" | diff "${TMPDIR:-/tmp}/emberpot-help.$$" - >&2 || true
  rm -f "${TMPDIR:-/tmp}/emberpot-help.$$"
  exit 1
fi
for action in show put-back-last test-flames quit; do
  grep -q "^\.B $action\$" "$page" || { echo "$page does not describe the action $action" >&2; exit 1; }
done
if command -v man >/dev/null; then
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null || true)
  [ -z "$warnings" ] || { echo "$warnings" >&2; exit 1; }
fi
