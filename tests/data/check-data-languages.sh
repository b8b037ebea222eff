#!/bin/sh
# Every language the interface is translated into (translations/emberpot_LL.ts, English being the
# sources' own) also names the app in the launcher, its actions, the file managers' menus and the
# software centre. Usage: check-data-languages.sh TRANSLATIONS DATA
set -eu
translations=$1 data=$2
desktop=$data/org.emberpot.Emberpot.desktop
metainfo=$data/org.emberpot.Emberpot.metainfo.xml.in
status=0
missing() { echo "$1 lacks $2 in language $3" >&2; status=1; }
# The number of lines of FILE that are exactly KEY[LANG]=something.
keys() { grep -c "^$2\[$3\]=." "$1" || true; }
for ts in "$translations"/emberpot_*.ts; do
  lang=$(basename "$ts" .ts)
  lang=${lang#emberpot_}
  [ "$lang" = en ] && continue
  for key in GenericName Comment Keywords; do
    [ "$(keys "$desktop" "$key" "$lang")" = 1 ] || missing "$desktop" "$key" "$lang"
  done
  # Each group with a Name has one in this language too; the launcher's own Name stays Emberpot.
  for file in "$desktop" "$data"/file-manager/*; do
    groups=$(awk -v lang="$lang" -v skip="$([ "$file" = "$desktop" ] && echo '[Desktop Entry]')" '
      function done_group() { if (named && !translated && group != skip) print group }
      /^\[/ { done_group(); group = $0; named = 0; translated = 0; next }
      /^Name=/ { named = 1 }
      index($0, "Name[" lang "]=") == 1 { translated = 1 }
      END { done_group() }' "$file")
    [ -z "$groups" ] || missing "$file" "a Name in $(echo $groups)" "$lang"
  done
  for file in "$data"/file-manager/*; do
    for key in Comment Tooltip; do
      if grep -q "^$key=" "$file"; then
        [ "$(keys "$file" "$key" "$lang")" = 1 ] || missing "$file" "$key" "$lang"
      fi
    done
  done
  # Each paragraph, item and caption of the metainfo, and its summary, in this language too.
  for tag in summary p li caption; do
    english=$(grep -c "<$tag>" "$metainfo" || true)
    translated=$(grep -c "<$tag xml:lang=\"$lang\">" "$metainfo" || true)
    # Release notes stay English.
    [ "$tag" = p ] && english=$((english - $(grep -c '<p>The first release' "$metainfo" || true)))
    [ "$translated" = "$english" ] || missing "$metainfo" "every <$tag>" "$lang"
  done
  grep -q "<keyword xml:lang=\"$lang\">" "$metainfo" || missing "$metainfo" "keywords" "$lang"
done
exit $status
