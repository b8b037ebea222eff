#!/usr/bin/env bash
# Times Emberpot's Put Back of one batch beside a floor program that does only what any Put
# Back must (read each .trashinfo, rename the item back without replacing anything, drop the
# .trashinfo), in interleaved runs on the same kind of batch, and prints the ratio:
#   N files in folders of 1,000, trashed by Emberpot, then put back as one batch
# Each program times its own work, so that starting up and reading its list are not counted.
# With STRACE=1 it also counts the system calls per item of each (strace -c -f, the difference
# between a batch of 3,000 and one of 1,000).
# Everything happens in a temporary HOME. Usage: bench/put-back.sh [RUNS] [N…]
#   (default 5 runs of 2000 and 100000)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${EMBERPOT_BUILD_DIR:-$top/build}
runs=${1:-5}
shift || true
sizes=("$@")
[ ${#sizes[@]} -gt 0 ] || sizes=(2000 100000)
io=$build/bench/disposal/emberpot-bench-io
floor=$build/bench/disposal/restore-floor
[ -x "$io" ] && [ -x "$floor" ] || { echo "build first: scripts/build.sh" >&2; exit 1; }

work=$(mktemp -d /tmp/emberpot-putback-XXXXXX)
trap 'rm -rf "$work"' EXIT
export HOME=$work/home
unset XDG_DATA_HOME
trash=$HOME/.local/share/Trash
mkdir -p "$trash/files" "$trash/info"

# Makes N files in folders of 1,000 under a new folder and trashes them as one batch: leaves
# the records in $work/records and the names in files/ in $work/names.
make_trashed() {
  local n=$1 batch
  batch=$(mktemp -d "$work/batch-XXXXXX")
  local tag=${batch##*-}
  seq 0 $((n - 1)) | awk -v b="$batch" -v t="$tag" '{printf "%s/d%d/%sf%d.txt\n", b, int($1 / 1000), t, $1}' \
    >"$work/list"
  for d in $(seq 0 $(((n - 1) / 1000))); do mkdir "$batch/d$d"; done
  xargs touch <"$work/list"
  "$io" trash-list "$work/list" "$work/records"
  cut -f1 "$work/records" | sed 's|.*/||' >"$work/names"
  last_batch=$batch
}
check_back() {  # LABEL N: every file is where it came from again, and the Bin is empty
  local got
  got=$(find "$last_batch" -type f | wc -l)
  [ "$got" -eq "$2" ] || echo "$1 put back $got of $2" >&2
  [ -z "$(ls -A "$trash/files")" ] || echo "$1 left items in the Bin" >&2
  rm -rf "$last_batch"
}
ours_ms() { make_trashed "$1"; "$io" put-back "$work/records"; check_back emberpot "$1"; }
floor_ms() { make_trashed "$1"; "$floor" "$trash" "$work/names"; check_back floor "$1"; }
median() { sort -n | awk '{a[NR]=$1} END {printf "%.1f", a[int((NR+1)/2)]}'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.2f", a/b}'; }

for n in "${sizes[@]}"; do
  echo "== Put Back of $n files (median of $runs interleaved runs) =="
  ours=() floors=()
  for r in $(seq "$runs"); do
    # Alternate which goes first, so that neither always finds the disk the other left.
    if [ $((r % 2)) -eq 1 ]; then
      ours+=("$(ours_ms "$n")") floors+=("$(floor_ms "$n")")
    else
      floors+=("$(floor_ms "$n")") ours+=("$(ours_ms "$n")")
    fi
  done
  o=$(printf '%s\n' "${ours[@]}" | median)
  f=$(printf '%s\n' "${floors[@]}" | median)
  printf '%-36s %9s ms   (runs: %s)\n' "emberpot Put Back" "$o" "${ours[*]}"
  printf '%-36s %9s ms   (runs: %s)\n' "C floor (read, renameat2, unlink)" "$f" "${floors[*]}"
  echo "ratio emberpot/floor: $(ratio "$o" "$f")"
  echo
done

if [ "${STRACE:-0}" = 1 ] && command -v strace >/dev/null; then
  echo "== system calls per item (strace -c -f, batch of 3,000 less batch of 1,000) =="
  calls() {  # LABEL N: total calls of one put-back of N files
    make_trashed "$2"
    if [ "$1" = emberpot ]; then
      strace -c -f -o "$work/strace" "$io" put-back "$work/records" >/dev/null
    else
      strace -c -f -o "$work/strace" "$floor" "$trash" "$work/names" >/dev/null
    fi
    check_back "$1" "$2"
    awk '$NF == "total" {print $4}' "$work/strace"
  }
  for who in emberpot floor; do
    small=$(calls "$who" 1000)
    big=$(calls "$who" 3000)
    printf '%-36s %9s\n' "$who" "$(awk -v a="$small" -v b="$big" 'BEGIN {printf "%.1f", (b - a) / 2000}')"
  done
fi
exit 0
