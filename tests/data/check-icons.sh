#!/bin/sh
# The drawn theme icons: one square PNG of each size a theme wants, and the scalable one.
set -eu
dir=$1
status=0
size_of() {  # WIDTHxHEIGHT from the PNG header
  set -- $(od -An -tu1 -j16 -N8 "$1")
  echo "$(( ($1 << 24) | ($2 << 16) | ($3 << 8) | $4 ))x$(( ($5 << 24) | ($6 << 16) | ($7 << 8) | $8 ))"
}
for size in 16 22 24 32 48 64 128 256; do
  png=$dir/${size}x${size}/apps/org.emberpot.Emberpot.png
  if [ ! -f "$png" ]; then echo "missing: $png" >&2; status=1; continue; fi
  if [ "$(head -c 8 "$png" | od -An -tx1 | tr -d ' \n')" != 89504e470d0a1a0a ]; then
    echo "not a PNG: $png" >&2; status=1; continue
  fi
  got=$(size_of "$png")
  [ "$got" = "${size}x${size}" ] || { echo "$png is $got, not ${size}x${size}" >&2; status=1; }
done
grep -q '<svg ' "$dir/scalable/apps/org.emberpot.Emberpot.svg" || { echo "no scalable icon" >&2; status=1; }
count=$(find "$dir" -type f | wc -l)
[ "$count" -eq 9 ] || { echo "expected 8 PNGs and 1 SVG in $dir, found $count files" >&2; status=1; }
exit $status
